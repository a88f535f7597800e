// sumvale: the desktop game in an SDL window.
#include <cstdio>

#include "frontends/desktop/desktop_game.hpp"
#include "frontends/desktop/desktop_options.hpp"

#ifndef SUMVALE_VERSION
// Used when the build defines no version, so --version still prints something.
#define SUMVALE_VERSION "unknown"
#endif

// Help and version text go to stdout and exit with 0; a bad command line prints its error and the
// usage to stderr and exits with 2.
int main(int argc, char** argv) {
    using corvane::Sumvale::Desktop::DesktopOptions;
    DesktopOptions options;
    switch (DesktopOptions::Parse(argc, argv, options)) {
        case DesktopOptions::Action::Help: std::fputs(DesktopOptions::Usage(), stdout); return 0;
        case DesktopOptions::Action::Version: std::printf("sumvale %s\n", SUMVALE_VERSION); return 0;
        case DesktopOptions::Action::Error:
            std::fprintf(stderr, "sumvale: %s\n%s", options.error.c_str(), DesktopOptions::Usage());
            return 2;
        case DesktopOptions::Action::Play: break;
    }
    // The window is opened by run(), not here, and its result becomes the exit status.
    corvane::Sumvale::Desktop::DesktopGame game(std::move(options));
    return game.run();
}
