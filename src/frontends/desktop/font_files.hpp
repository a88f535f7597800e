#pragma once
// Which font files the game writes with, asked of fontconfig, so fonts in the user's and
// local folders and under other names count too: the rounded children's face first, a
// plain sans as the fallback; Noto Sans Arabic for Arabic and a Chinese face for Chinese.
#include <string>

namespace corvane::Sumvale::Desktop {

struct FontFiles {
    std::string bold, regular;  // empty when no face of the list is installed
    // Empty when none is installed: those letters are then drawn in the faces above.
    std::string arabicBold, arabicRegular, han;

    // From the system's font configuration, or with `onlyFolder` from the fonts in that
    // folder alone.
    static FontFiles Find(const std::string& onlyFolder = "");
    bool found() const { return !bold.empty() && !regular.empty(); }
};

}  // namespace corvane::Sumvale::Desktop
