/*
 * Recognises a lone "--version" argument, two entries in argv with the program name, and prints
 * the answer.
 */
#include "platform/ui/commandline.h"

#include <cstdio>
#include <cstring>

namespace platform::ui {

bool answerVersionRequest(int argc, const char* const* argv, const char* program, const char* version)
{
    if (argc != 2 || std::strcmp(argv[1], "--version") != 0)
        return false;
    std::printf("%s %s\n", program, version);
    return true;
}

} // namespace platform::ui
