// The process's standard output and error as the host has them: whether
// they reach a terminal, how bytes pass through them, and how a process ends
// whose output lost its reader. One implementation per host.
#pragma once

namespace nelkor {

enum class StandardStream { Output, Error };

// Whether the stream goes to a terminal (on Windows, a console).
bool IsTerminal(StandardStream stream);

// Has both streams pass every byte as written: no line feed becomes a
// carriage return and line feed, no byte is translated. Called once, before
// anything is written.
void PassStandardStreamsAsBytes();

// The status of a process ended by writing to a pipe whose reader has gone,
// as a POSIX shell reports it: 128 + SIGPIPE.
constexpr int LostReaderStatus = 128 + 13;

// Whether a write to standard output that failed with the C library's error
// number error failed because the output is a pipe whose reader has gone.
// Asked straight after the failure, before anything else is written.
bool ReaderHasGone(int error);

// Ends the process, quietly, as a write to a pipe whose reader has gone ends
// it on a POSIX host (status LostReaderStatus in a shell).
[[noreturn]] void EndForLostReader();

}  // namespace nelkor
