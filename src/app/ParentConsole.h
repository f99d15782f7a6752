#pragma once

// The Windows game is a window program: started from Explorer or a shortcut it opens no console.
// Started from a console (cmd.exe, PowerShell), it still answers there: this points the standard
// output and error that go nowhere at the console of the process that started it, if it has one.
// Output already sent to a file or a pipe stays there.
void attachParentConsole();
