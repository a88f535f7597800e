// sumvale-icon: writes the game's icon as a PNG, for installing with the game.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/number_text.hpp"
#include "frontends/common/png_file.hpp"
#include "frontends/desktop/app_icon.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        (void)std::fprintf(stderr, "usage: sumvale-icon SIZE OUT.png\n");
        // Exit status 2 means a wrong command line, 1 below means the icon could not be made.
        return 2;
    }
    int size = 0;
    // Both ends are allowed: 16 and 1024 pass, 15 and 1025 do not.
    if (!engine::ParseWholeNumber(argv[1], size) || size < 16 || size > 1024) {
        (void)std::fprintf(stderr, "sumvale-icon: size must be 16..1024\n");
        return 2;
    }
    auto rgba = corvane::Sumvale::Desktop::AppIcon::Render(size);
    // An empty picture stops the test before Write, so the output path is not touched then.
    if (rgba.empty() || !corvane::Sumvale::Frontend::PngFile::Write(argv[2], size, size, rgba)) {
        (void)std::fprintf(stderr, "sumvale-icon: cannot make %s: %s\n", argv[2], SDL_GetError());
        return 1;
    }
    return 0;
}
