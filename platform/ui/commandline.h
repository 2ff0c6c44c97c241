#pragma once

namespace platform::ui {

// Answers a program started only to tell its version: "--version" alone on its command line. The
// answer, "<program> <version>" on standard output, is given before the application object exists,
// so that it needs no display and starts nothing of the program. False for any other command line.
bool answerVersionRequest(int argc, const char* const* argv, const char* program, const char* version);

} // namespace platform::ui
