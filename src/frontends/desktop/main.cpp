// sumvale: the desktop game in an SDL window.
#include <cstdio>
#include <string>

#include "frontends/desktop/desktop_game.hpp"
#include "frontends/desktop/desktop_options.hpp"

#ifndef SUMVALE_VERSION
// Stands in when the build defines no version, so --version still prints a line.
#define SUMVALE_VERSION "unknown"
#endif

int main(int argc, char** argv) {
    using corvane::Sumvale::Desktop::DesktopOptions;
    DesktopOptions options;
    const DesktopOptions::Action action = DesktopOptions::Parse(argc, argv, options);
    // Every action but Play returns from inside the switch, so the window code below runs for Play
    // alone.
    switch (action) {
        case DesktopOptions::Action::Help: (void)std::fputs(DesktopOptions::Usage(), stdout); return 0;
        case DesktopOptions::Action::Version: std::printf("sumvale %s\n", SUMVALE_VERSION); return 0;
        case DesktopOptions::Action::Error:
            (void)std::fprintf(stderr, "sumvale: %s\n%s", options.error.c_str(), DesktopOptions::Usage());
            // Status 2 marks a command line that could not be used; a failed export gives 1.
            return 2;
        case DesktopOptions::Action::Play: break;
        case DesktopOptions::Action::ExportCsv:
        case DesktopOptions::Action::Report: {
            // No window: this runs where there is no display.
            using corvane::Sumvale::Scene::GameApp;
            // Carries the reason when the export fails, and on success the place written to, as
            // the two prints below use it.
            std::string message;
            // Both actions share this branch; the flag picks the exporter here and the wording of
            // the success line later.
            const bool csv = action == DesktopOptions::Action::ExportCsv;
            const bool ok = csv ? GameApp::ExportCsv(options.game, options.exportPath, message)
                                : GameApp::ExportReport(options.game, options.exportPath, message);
            if (!ok) {
                (void)std::fprintf(stderr, "sumvale: %s\n", message.c_str());
                return 1;
            }
            // Standard output may be the file itself: the word on it goes to standard error.
            std::FILE* said = options.exportPath == "-" ? stderr : stdout;
            (void)std::fprintf(said, "sumvale: wrote %s to %s\n", csv ? "the records" : "the report", message.c_str());
            return 0;
        }
    }
    // The options are moved into the game, so nothing may read them after this line; the game's
    // result becomes the exit status.
    corvane::Sumvale::Desktop::DesktopGame game(std::move(options));
    return game.run();
}
