// The program from start to end.
#pragma once

namespace nelkor {

// Starts the application with the main window, runs it until the window
// closes, and gives the program's exit code: 0. An exception on the way is
// shown by the application's exception display.
int StartUp();

}  // namespace nelkor
