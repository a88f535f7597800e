#pragma once
// A line cut into runs for drawing: pieces of one direction and one script, in the order
// they stand on screen from left to right. Arabic words in a right-to-left line come out as
// right-to-left runs, while its numbers and a sum kept apart as a left-to-right piece stay
// runs of their own that read left to right.
#include <string>
#include <vector>

namespace corvane::Sumvale::Desktop {

// The face family a run needs.
enum class Script : uint8_t { Latin, Arabic, Han };

struct TextRun {
    std::string text;  // UTF-8, in reading order; direction marks left out
    bool rightToLeft = false;
    Script script = Script::Latin;
    bool operator==(const TextRun&) const = default;
};

// The runs of `utf8` in a paragraph of the given direction (Unicode's bidirectional algorithm
// through libfribidi). A left-to-right line of Latin letters alone is one run.
std::vector<TextRun> LayOutRuns(const std::string& utf8, bool rightToLeft);

}  // namespace corvane::Sumvale::Desktop
