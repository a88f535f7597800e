/*
 * Asks fontconfig which installed files hold the faces the game writes with. Find builds a
 * configuration of its own and hands each preference list to FirstOf, which tries the entries in
 * order through FileOf until one gives a file. A list with no installed face leaves an empty
 * string, which callers read as "none".
 */
#include "frontends/desktop/font_files.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <vector>

namespace corvane::Sumvale::Desktop {

namespace {

struct Face {
    const char* family;
    int weight;
};

// In the order the game prefers them.
const Face kBold[] = {{"Comic Neue", FC_WEIGHT_BOLD}, {"Quicksand", FC_WEIGHT_BOLD}, {"DejaVu Sans", FC_WEIGHT_BOLD}};
// Ends with a bold face so that a machine holding only DejaVu Sans Bold still fills both names
// that found() asks for.
const Face kRegular[] = {{"Comic Neue", FC_WEIGHT_REGULAR},
                         {"Quicksand", FC_WEIGHT_REGULAR},
                         {"DejaVu Sans", FC_WEIGHT_REGULAR},
                         {"DejaVu Sans", FC_WEIGHT_BOLD}};
const Face kArabicBold[] = {{"Noto Sans Arabic", FC_WEIGHT_BOLD}, {"Noto Naskh Arabic", FC_WEIGHT_BOLD}};
const Face kArabicRegular[] = {{"Noto Sans Arabic", FC_WEIGHT_REGULAR},
                               {"Noto Naskh Arabic", FC_WEIGHT_REGULAR},
                               {"Noto Sans Arabic", FC_WEIGHT_BOLD}};
// One weight is enough: bold Chinese is drawn emboldened.
const Face kHan[] = {{"Droid Sans Fallback", FC_WEIGHT_REGULAR}};

// The file of an upright, normal-width face of exactly this family and weight; fontconfig's
// own matching would hand back some other font rather than none.
std::string FileOf(FcConfig* config, const Face& face) {
    // Pattern, object set and font set belong to this function and are destroyed below.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family));
    FcPatternAddInteger(pattern, FC_WEIGHT, face.weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* set = FcFontList(config, pattern, wanted);
    std::vector<std::string> files;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        // The string belongs to the font set, so it is copied before the set is destroyed.
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
            files.emplace_back(reinterpret_cast<const char*>(file));
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    // The same face in two folders: the same pick every run.
    return files.empty() ? "" : *std::min_element(files.begin(), files.end());
}

template <size_t N>
std::string FirstOf(FcConfig* config, const Face (&faces)[N]) {
    // Order in the list outranks everything else: a Quicksand file is looked for only when Comic
    // Neue gave none.
    for (const Face& face : faces)
        if (std::string file = FileOf(config, face); !file.empty()) return file;
    return "";
}

}  // namespace

FontFiles FontFiles::Find(const std::string& onlyFolder) {
    FontFiles files;
    FcConfig* config = nullptr;
    if (onlyFolder.empty()) {
        config = FcInitLoadConfigAndFonts();
    } else {
        // A new configuration starts without the system's fonts, so only the folder's can match.
        config = FcConfigCreate();
        if (config && !FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(onlyFolder.c_str()))) {
            FcConfigDestroy(config);
            return files;
        }
    }
    if (!config) return files;
    files.bold = FirstOf(config, kBold);
    files.regular = FirstOf(config, kRegular);
    files.arabicBold = FirstOf(config, kArabicBold);
    files.arabicRegular = FirstOf(config, kArabicRegular);
    // Only the regular weight is installed: it serves for bold too. The opposite case is covered
    // by the bold entry that ends kArabicRegular.
    if (files.arabicBold.empty()) files.arabicBold = files.arabicRegular;
    files.han = FirstOf(config, kHan);
    FcConfigDestroy(config);
    return files;
}

}  // namespace corvane::Sumvale::Desktop
