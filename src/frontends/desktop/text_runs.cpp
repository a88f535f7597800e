/*
 * Cuts a line of UTF-8 into runs of one direction and one script, in screen order. The text is
 * decoded to code points, FriBidi gives each of them an embedding level, and each gets a kind that
 * decides its face. Neighbours with equal level and script become pieces, the pieces are reordered
 * by level, and each is encoded back to UTF-8. Even levels read left to right and odd ones right
 * to left.
 */
#include "frontends/desktop/text_runs.hpp"

#include <fribidi.h>

#include <algorithm>

namespace corvane::Sumvale::Desktop {

namespace {

enum class Kind : uint8_t { Neutral, Latin, Arabic, Han, Mark };

// The order of the tests matters: marks lie above 0x00C0 and would count as Latin if that test
// came first. What is left as Neutral is spaces, ASCII signs and the code points from 0x80 to
// 0xBF.
Kind KindOf(FriBidiChar c) {
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return Kind::Arabic;
    if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000)
        return Kind::Han;
    // Direction marks, embeddings and isolates steer the layout but show nothing.
    if (c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) return Kind::Mark;
    // Digits are drawn in the Latin face in every language; so are letters of other scripts.
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x00C0) return Kind::Latin;
    return Kind::Neutral;
}

Script ScriptOf(Kind kind) {
    return kind == Kind::Arabic ? Script::Arabic : kind == Kind::Han ? Script::Han : Script::Latin;
}

// Encodes the half-open range [from, to) and drops marks, so a range of marks alone gives an empty
// string. For example, 0x0645 becomes the two bytes 0xD9 0x85.
std::string Utf8(const std::vector<FriBidiChar>& chars, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) {
        const FriBidiChar c = chars[i];
        if (KindOf(c) == Kind::Mark) continue;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool AllAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}

}  // namespace

std::vector<TextRun> LayOutRuns(const std::string& utf8, bool rightToLeft) {
    if (utf8.empty()) return {};
    if (!rightToLeft && AllAscii(utf8)) return {TextRun{utf8, false, Script::Latin}};

    // One slot per byte is enough, as a code point takes at least one byte in UTF-8. The vector is
    // cut to the real length below.
    std::vector<FriBidiChar> chars(utf8.size() + 1);
    const FriBidiStrIndex length = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                                              static_cast<FriBidiStrIndex>(utf8.size()), chars.data());
    chars.resize(static_cast<size_t>(std::max(length, 0)));
    const size_t n = chars.size();
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // A result of 0 means failure. The whole line then gets the paragraph's own level, so it is
    // still drawn, but without mixed directions.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0)
        std::fill(levels.begin(), levels.end(), static_cast<FriBidiLevel>(rightToLeft ? 1 : 0));

    // Each character's script; spaces and signs take the script of the letters before them in
    // their run (or after them, at its start), so a run breaks only where the face must change.
    std::vector<Kind> kinds(n);
    for (size_t i = 0; i < n; ++i) kinds[i] = KindOf(chars[i]);
    // The Chinese face has no ASCII signs: a " - " beside Chinese stays in the Latin face.
    auto open = [&](size_t i) { return kinds[i] == Kind::Neutral || kinds[i] == Kind::Mark; };
    auto takes = [&](size_t i, size_t from) { return kinds[from] != Kind::Han || chars[i] >= 0x80; };
    // Going forwards lets a kind spread over several signs in a row, as each takes it from the one
    // just settled. Levels must match, so a sign never joins letters of another direction.
    for (size_t i = 1; i < n; ++i)
        if (open(i) && !open(i - 1) && levels[i] == levels[i - 1] && takes(i, i - 1)) kinds[i] = kinds[i - 1];
    // Signs still open, such as those at the start of a run, take the kind of what follows. Any
    // left after this count as Latin in ScriptOf().
    for (size_t i = n; i-- > 1;)
        if (open(i - 1) && !open(i) && levels[i] == levels[i - 1] && takes(i - 1, i)) kinds[i - 1] = kinds[i];

    struct Piece {
        size_t from, to;
        FriBidiLevel level;
        Script script;
    };
    std::vector<Piece> pieces;
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && levels[j] == levels[i] && ScriptOf(kinds[j]) == ScriptOf(kinds[i])) ++j;
        pieces.push_back({i, j, levels[i], ScriptOf(kinds[i])});
        i = j;
    }
    // From the highest level down to the lowest odd one, every stretch of pieces at that
    // level or above turns round.
    int highest = 0, lowestOdd = 127;
    for (const Piece& p : pieces) {
        highest = std::max(highest, static_cast<int>(p.level));
        if (p.level % 2) lowestOdd = std::min(lowestOdd, static_cast<int>(p.level));
    }
    // Pieces P Q R S at levels 1 2 2 1 become P R Q S at level 2, then S Q R P at level 1, so Q
    // and R again stand left to right. With no odd level, lowestOdd stays 127 and nothing moves.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (size_t i = 0; i < pieces.size();) {
            if (pieces[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < pieces.size() && pieces[j].level >= level) ++j;
            std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                         pieces.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    std::vector<TextRun> runs;
    // Only the order of the pieces was changed. The characters inside a right-to-left run keep
    // their reading order, and the flag tells the drawing side to turn them.
    for (const Piece& p : pieces) {
        std::string text = Utf8(chars, p.from, p.to);
        if (!text.empty()) runs.push_back({std::move(text), p.level % 2 == 1, p.script});
    }
    return runs;
}

}  // namespace corvane::Sumvale::Desktop
