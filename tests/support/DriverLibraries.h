#pragma once

// Keeps the GL driver's libraries loaded until the process ends. They are unloaded at exit
// otherwise, and LeakSanitizer could no longer tell that what they keep is theirs; the
// suppressions (tests/support/lsan.supp), built into whatever links this in a sanitized build,
// name them. Call it once the window exists.
void keepDriverLibrariesLoaded();
