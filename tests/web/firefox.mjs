// Drives Debian's Firefox through puppeteer-core over WebDriver BiDi for engines.py: one browser
// on the display of DISPLAY, with a fresh profile, answering one JSON request a line on stdin
// with one JSON line on stdout.
//   node firefox.mjs NODE_MODULES PROFILE_FOLDER WIDTH HEIGHT
// Requests, each an array: ["goto", URL], ["script", BODY, ARGUMENT...] (BODY runs as a
// function's, its arguments as `arguments`, and its return value is awaited), ["press", KEY],
// ["down", KEY] (again while held: a repeat), ["up", KEY], ["shot", SELECTOR] (a PNG, base64),
// ["console"] (the entries since the last ask), ["close"]. Answers: {"value": ...} or
// {"error": MESSAGE}.
import {createRequire} from 'node:module';
import path from 'node:path';
import readline from 'node:readline';

const [modules, profile, width, height] = process.argv.slice(2);
// puppeteer-core lies in the build tree, out of the reach of an import from here.
const puppeteer = createRequire(path.join(path.resolve(modules), 'index.js'))('puppeteer-core');
// Headless Firefox has no WebGL: the window stays on the virtual display.
const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    protocol: 'webDriverBiDi',
    headless: false,
    userDataDir: profile,
});
// The first tab is the browser's own, made before any viewport of ours.
const page = (await browser.pages())[0];
await page.setViewport({width: Number(width), height: Number(height)});
let logged = [];
page.on('console', message => logged.push({type: message.type(), text: message.text()}));
page.on('pageerror', error => logged.push({type: 'error', text: String(error)}));
// WebDriver BiDi reports what the page's scripts log, but not the warnings of its WebGL: Firefox
// writes those, and every error and warning of the page's scripts, to its error output, among its own
// code's (from resource:// and chrome:// sources).
let origin = null;
readline.createInterface({input: browser.process().stderr}).on('line', line => {
    const found = /^JavaScript (error|warning): (\S*), line \d+: (.*)$/.exec(line);
    if (found && (found[2] === '' || (origin && found[2].startsWith(origin)))) {
        logged.push({type: found[1] === 'error' ? 'error' : 'warn', text: found[3]});
    }
});

const requests = {
    goto: url => {
        origin = new URL(url).origin;
        return page.goto(url).then(() => null);
    },
    script: (body, ...values) => page.evaluate((body, values) => Function(body).apply(window, values), body, values),
    press: key => page.keyboard.press(key),
    down: key => page.keyboard.down(key),
    up: key => page.keyboard.up(key),
    shot: async selector => (await page.$(selector)).screenshot({encoding: 'base64'}),
    console: () => {
        const entries = logged;
        logged = [];
        return entries;
    },
};

const lines = readline.createInterface({input: process.stdin});
for await (const line of lines) {
    const [name, ...values] = JSON.parse(line);
    if (name === 'close') {
        break;
    }
    let answer;
    try {
        answer = {value: (await requests[name](...values)) ?? null};
    } catch (error) {
        answer = {error: String(error)};
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
}
await browser.close();
