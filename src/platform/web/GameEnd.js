// How the game ends in a page: exit() stops the game's loop and leaves the page, with the last
// frame on the canvas, to say so. No timer, animation frame or key reaches the game after it.
mergeInto(LibraryManager.library, {
  // The browser's GLUT calls the key callbacks straight from the page's key events; through
  // callUserCallback they end quietly when the game exits in them, and stop with the game.
  $pelloriaKeysStopWithTheGame__deps: ['$GLUT', '$callUserCallback'],
  $pelloriaKeysStopWithTheGame__postset: [
    'var pelloriaKeyDown = GLUT.onKeydown;',
    'GLUT.onKeydown = function(event) { callUserCallback(function() { pelloriaKeyDown(event); }); };',
    'var pelloriaKeyUp = GLUT.onKeyup;',
    'GLUT.onKeyup = function(event) { callUserCallback(function() { pelloriaKeyUp(event); }); };',
  ].join('\n'),
  $pelloriaKeysStopWithTheGame: {},

  // exit(), and the _Exit under it.
  exit__deps: ['$pelloriaKeysStopWithTheGame'],
  exit: function(code) {
    EXITSTATUS = code;
    // Every timer, animation frame and key callback of the runtime returns at once from now on.
    ABORT = true;
    if (Module['onExit']) Module['onExit'](code);
    throw 'unwind';
  },
  proc_exit: 'exit',
});
