// The program from start to end.
#pragma once

namespace nelkor {

// Starts the application with the main window, opens the image that the
// arguments name (if any) as File, Open would, runs the window until it
// closes, and gives the program's exit code: 0; 2 with more than one
// argument or an option of none. --help and --version answer and end the
// program, with exit code 0 and no window; a name of no file is said so
// in a message box, and the window shows empty. argc and argv (the program's
// own, which the toolkit's options may precede) must outlive the call. An
// exception on the way is shown by the application's exception display.
int StartUp(int& argc, char** argv);

}  // namespace nelkor
