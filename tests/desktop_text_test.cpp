// Lines of the desktop's text: cut into runs by direction and script, and drawn so that a
// right-to-left line reads from its right end while its numbers and sums read left to right.
#include <gtest/gtest.h>

#ifdef SUMVALE_DESKTOP_PATH

#include <optional>
#include <string>
#include <vector>

#include "frontends/desktop/font_files.hpp"
#include "frontends/desktop/text_faces.hpp"
#include "frontends/desktop/text_runs.hpp"

namespace {

using corvane::Sumvale::Desktop::FontFiles;
using corvane::Sumvale::Desktop::LayOutRuns;
using corvane::Sumvale::Desktop::Script;
using corvane::Sumvale::Desktop::TextFaces;
using corvane::Sumvale::Desktop::TextRun;
using corvane::Sumvale::Desktop::TextSpot;

// Left-to-right and right-to-left isolates round a sum, as the game writes one inside a line.
const std::string kLri = "\u2066", kPdi = "\u2069";

// Each case lists its runs as they stand on the screen, leftmost first. In a right-to-left line
// the part read last therefore comes first: "الجواب 12" gives 12, then the word together with its
// space.
TEST(DesktopTextRuns, RunsStandFromLeftToRightInTheirOwnDirection) {
    struct Case {
        std::string text;
        bool rightToLeft;
        std::vector<TextRun> runs;
    };
    // Digits and a closing "!" count as Latin even beside Arabic, but the "!" takes the line's
    // direction and so lands left of the 12. The spaces round a 3 between Han characters go with
    // the 3. Isolates steer the order and are left out of the run's text.
    const Case cases[] = {
        {"Level 3", false, {{"Level 3", false, Script::Latin}}},
        {"Level 3", true, {{"Level 3", false, Script::Latin}}},
        {"العربية", false, {{"العربية", true, Script::Arabic}}},
        {"الجواب 12", true, {{"12", false, Script::Latin}, {"الجواب ", true, Script::Arabic}}},
        {"الجواب 12!",
         true,
         {{"!", true, Script::Latin}, {"12", false, Script::Latin}, {"الجواب ", true, Script::Arabic}}},
        {"السؤال " + kLri + "3 + 4" + kPdi, true, {{"3 + 4", false, Script::Latin}, {"السؤال ", true, Script::Arabic}}},
        {"第 3 关", false, {{"第", false, Script::Han}, {" 3 ", false, Script::Latin}, {"关", false, Script::Han}}},
        {"一年级 - 1", false, {{"一年级", false, Script::Han}, {" - 1", false, Script::Latin}}},
        {"", true, {}},
    };
    for (const Case& c : cases) {
        const std::vector<TextRun> runs = LayOutRuns(c.text, c.rightToLeft);
        // The counts must agree before the loop, which reads c.runs with an index bounded by runs.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (size_t i = 0; i < runs.size(); ++i)
            EXPECT_TRUE(runs[i] == c.runs[i])
                << c.text << " run " << i << ": \"" << runs[i].text << "\" " << (runs[i].rightToLeft ? "rtl" : "ltr")
                << " script " << static_cast<int>(runs[i].script);
    }
}

// A rendered line's coverage, one byte a pixel.
struct Coverage {
    // Both stay zero, with no pixels, when there was no surface to read.
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    // Takes the surface over and frees it, so the caller must not touch it afterwards.
    explicit Coverage(SDL_Surface* s) {
        if (!s) return;
        // In ARGB8888 the alpha is the top byte of a 32-bit pixel, whatever format the surface
        // came in.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        width = argb->w;
        height = argb->h;
        for (int y = 0; y < height; ++y) {
            // The pitch counts bytes and may be more than width * 4, so the row's start is found
            // on a byte pointer before the cast.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < width; ++x) alpha.push_back(static_cast<uint8_t>(row[x] >> 24));
        }
        SDL_FreeSurface(argb);
    }
    // Rows lie one after another without padding. There is no range check; the bounds in find keep
    // x and y inside both pictures.
    uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y * width + x)]; }
    // Where `part` stands in this line, pixel for pixel; nothing when it does not.
    std::optional<int> find(const Coverage& part) const {
        // Offsets are tried row by row from the top, and the first full match wins. The <= lets a
        // part as large as the line be tried once.
        for (int oy = 0; oy + part.height <= height; ++oy)
            for (int ox = 0; ox + part.width <= width; ++ox) {
                bool same = true;
                for (int y = 0; y < part.height && same; ++y)
                    for (int x = 0; x < part.width && same; ++x) same = at(ox + x, oy + y) == part.at(x, y);
                if (same) return ox;
            }
        return std::nullopt;
    }
};

TEST(DesktopTextPicture, NumbersAndSumsReadLeftToRightInsideARightToLeftLine) {
    const FontFiles files = FontFiles::Find();
    if (files.arabicRegular.empty()) GTEST_SKIP() << "fonts-noto-core missing (scripts/install-deps installs it)";
    TextFaces faces;
    std::string error;
    ASSERT_TRUE(faces.open(files, error)) << error;
    TextSpot spot;
    spot.pixelHeight = 40;
    spot.color = SDL_Color{255, 255, 255, 255};
    // Sets the direction in the shared spot on each call, so no drawing inherits the one before
    // it.
    auto draw = [&](const std::string& text, bool rightToLeft) {
        spot.rightToLeft = rightToLeft;
        return Coverage(faces.render(text, spot));
    };
    struct Case {
        std::string line, inside, turned;  // `inside` must stand at the line's left end, never `turned`
    };
    for (const Case& c : {Case{"الجواب 12", "12", "21"}, Case{"السؤال " + kLri + "3 + 4" + kPdi, "3 + 4", "4 + 3"}}) {
        const Coverage line = draw(c.line, true), inside = draw(c.inside, false), turned = draw(c.turned, false);
        // A line no wider than its sum would have lost the Arabic word, and the search below would
        // prove nothing.
        ASSERT_GT(line.width, inside.width) << c.line;
        const std::optional<int> at = line.find(inside);
        ASSERT_TRUE(at.has_value()) << c.inside << " is not drawn as it reads in " << c.line;
        EXPECT_LT(*at, line.width / 4) << c.inside << " stands at the left end of the right-to-left line " << c.line;
        // Finding "21" would mean that the digits were laid out in the line's direction.
        EXPECT_FALSE(line.find(turned).has_value()) << c.line;
    }
}

}  // namespace

#endif
