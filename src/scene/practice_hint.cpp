/*
 * Turns a practice question into a written fact and, for small enough numbers, a layout of dots,
 * then draws both in a box. HintPicture::Of does the arithmetic and picks TenFrames or Array,
 * which fill a plain HintPicture with positions around the hint's own origin. PracticeHint::draw
 * builds that picture afresh from the level's lastQuest on each call that shows the hint, so
 * nothing is kept between frames, and the node's world matrix is applied only there.
 */
#include "scene/practice_hint.hpp"

#include <algorithm>

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "engine/node.hpp"

namespace corvane::Sumvale::Scene {

namespace {

using engine::Color;
using engine::Vec2;

const Color kBox = Color::hex(0x30358f, 0.94f);
const Color kEdge = Color::hex(0x5f66d9);
const Color kCell = Color::hex(0x4a50b0);
const Color kFirst = Color::hex(0xffc93c);
const Color kSecond = Color::hex(0x8fe3ff);
const Color kTaken = Color::hex(0xff5d8f);
const Color kText = Color::hex(0xffffff);
constexpr float kLineY = -1.45f;  // the written fact, under the picture
// With kSize.y of 2.3 the picture spans -0.95 to 1.35, which keeps it clear of the line at -1.45.
constexpr float kPictureY = 0.2f;

// Sums and differences: the first number's dots then the second's, ten to a frame.
void TenFrames(HintPicture& p, int first, int second, bool takeAway) {
    // A difference draws only the first number's dots, since the second number is a part of them.
    // Callers keep the count to 20 at most, because two frames have no cell for more.
    const int count = takeAway ? first : first + second;
    const int frames = count > 10 ? 2 : 1;
    // Two frames need the smaller cell: 10 * 0.5 plus the 0.4 gap is 5.4, exactly kSize.x.
    p.cellSize = frames == 1 ? 0.62f : 0.5f;
    p.dotRadius = p.cellSize * 0.36f;
    const float frameWidth = 5 * p.cellSize, gap = 0.4f;
    const auto frameCount = static_cast<float>(frames);
    const float left = -(frameCount * frameWidth + (frameCount - 1) * gap) / 2;
    for (int i = 0; i < frames * 10; ++i) {
        // Cell 13 falls in frame 1, row 0, column 3.
        const int frameIndex = i / 10, rowIndex = i % 10 / 5;  // whole frames, whole rows
        const auto frame = static_cast<float>(frameIndex);
        const auto row = static_cast<float>(rowIndex);
        const auto column = static_cast<float>(i % 5);
        const Vec2 at{left + frame * (frameWidth + gap) + (column + 0.5f) * p.cellSize,
                      kPictureY + (0.5f - row) * p.cellSize};
        p.frameCells.push_back(at);
        if (i >= count) continue;
        HintPicture::Dot kind = i < first ? HintPicture::Dot::FIRST : HintPicture::Dot::SECOND;
        // The dots crossed out are the last ones: for 15 - 8, dots 0 to 6 stay FIRST and 7 to 14
        // become TAKEN.
        if (takeAway && i >= first - second) kind = HintPicture::Dot::TAKEN;
        p.dots.push_back({at, kind});
    }
}

// `rows` rows of `columns` dots; with `groups`, the columns part into that many equal groups,
// each in a box of its own.
void Array(HintPicture& p, int rows, int columns, int groups) {
    // Zero groups means one undivided block. The column count must be above zero, as the spacing
    // below divides by it.
    const int perGroup = groups > 0 ? columns / groups : columns;
    const int gaps = std::max(groups - 1, 0);
    const float gap = groups > 1 ? 0.22f : 0;
    // The tightest limit wins. Ten rows of ten columns in ten groups allow 0.19 by height and
    // 0.322 by width, so the spacing is 0.19.
    const float spacing =
        std::min({0.34f, 1.9f / static_cast<float>(std::max(rows, 1)),
                  (HintPicture::kSize.x - 0.2f - gap * static_cast<float>(gaps)) / static_cast<float>(columns)});
    p.dotRadius = spacing * 0.36f;
    const float width = static_cast<float>(columns) * spacing + gap * static_cast<float>(gaps);
    const float left = -width / 2;
    for (int g = 0; g < groups; ++g) {
        const float x = left + (static_cast<float>(g * perGroup) + static_cast<float>(perGroup) / 2) * spacing +
                        static_cast<float>(g) * gap;
        // With no rows the box still gets the height of one, so a division whose answer is 0 shows
        // empty groups.
        const float height = static_cast<float>(std::max(rows, 1)) * spacing + 0.08f;
        p.groups.push_back({{x, kPictureY}, {static_cast<float>(perGroup) * spacing + 0.08f, height}});
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int group = perGroup > 0 ? c / perGroup : 0;
            const Vec2 at{left + (static_cast<float>(c) + 0.5f) * spacing + static_cast<float>(group) * gap,
                          kPictureY + (static_cast<float>(rows) / 2.0f - static_cast<float>(r) - 0.5f) * spacing};
            p.dots.push_back({at, group % 2 == 0 ? HintPicture::Dot::FIRST : HintPicture::Dot::SECOND});
        }
}

}  // namespace

HintPicture HintPicture::Of(const Quest& quest) {
    HintPicture p;
    const int a = quest.firstNum, b = quest.secondNum, answer = quest.result();
    const std::string sign = " " + QuestSign(quest.type) + " ";
    // Here secondNum is the product and the result is the missing factor, so 3, 12 and a result of
    // 4 are written as 3 times 4 = 12, with 4 dots in each of 3 groups.
    if (quest.missingFactor) {
        p.line = std::to_string(a) + sign + std::to_string(answer) + " = " + std::to_string(b);
        // b dots in a equal groups: each group holds the missing factor.
        if (a > 0 && a <= 10 && answer <= 10) Array(p, answer, a, a);
        return p;
    }
    p.line = std::to_string(a) + sign + std::to_string(b);
    if (quest.additionQuest) p.line += sign + std::to_string(quest.additionQuest->secondNum);
    p.line += " = " + std::to_string(answer);
    // A question with a third number has its line by now and gets no picture, so it must leave
    // before the switch, which looks at two numbers only.
    if (quest.additionQuest) return p;
    switch (quest.type) {
        case QuestType::CONG:
            if (a >= 0 && b >= 0 && a + b <= 20) TenFrames(p, a, b, false);
            break;
        case QuestType::TRU:
            // Requiring b <= a keeps the index of the first crossed-out dot from going negative.
            if (b >= 0 && b <= a && a <= 20) TenFrames(p, a, b, true);
            break;
        case QuestType::NHAN:
            if (a > 0 && b > 0 && a <= 10 && b <= 10) Array(p, a, b, 0);
            break;
        case QuestType::CHIA:
            // a dots in b groups, one column of the answer's dots per group.
            if (b > 0 && b <= 10 && answer >= 0 && answer <= 10) Array(p, answer, b, b);
            break;
    }
    return p;
}

void PracticeHint::draw(engine::DrawList& list) const {
    auto* game = Core::GameManager::Instance;
    Core::LevelManager* level = game ? game->levelManager : nullptr;
    if (!level || !game->IsPracticing() || !level->HintShown()) return;
    const HintPicture picture = HintPicture::Of(level->lastQuest);
    const engine::Affine2 m = node().worldMatrix();
    // Without a picture the box holds the line alone.
    const Vec2 box =
        picture.empty() ? Vec2{4.2f, 1.0f} : Vec2{HintPicture::kSize.x + 0.4f, HintPicture::kSize.y + 1.1f};
    // The tall box is 3.4 high, so this centre makes it reach from 1.45 down to -1.95, around both
    // picture and line.
    const Vec2 centre = picture.empty() ? Vec2{0, kLineY} : Vec2{0, -0.25f};
    // The edge is a slightly larger rectangle put down before the box, leaving a rim of 0.04 on
    // each side.
    list.rect(m, centre, box + Vec2{0.08f, 0.08f}, kEdge, layer, 0.3f);
    list.rect(m, centre, box, kBox, layer, 0.28f);
    for (const auto& [at, size] : picture.groups) list.rect(m, at, size, kCell, layer + 1, 0.1f);
    for (const Vec2 cell : picture.frameCells)
        list.rect(m, cell, {picture.cellSize * 0.9f, picture.cellSize * 0.9f}, kCell, layer + 1, 0.06f);
    for (const HintPicture::Mark& dot : picture.dots) {
        const float d = 2 * picture.dotRadius;
        const Color colour = dot.kind == HintPicture::Dot::FIRST    ? kFirst
                             : dot.kind == HintPicture::Dot::SECOND ? kSecond
                                                                    : kTaken.withAlpha(0.6f);
        list.ellipse(m, dot.at, {d, d}, colour, layer + 2);
        if (dot.kind != HintPicture::Dot::TAKEN) continue;
        // Taken away: crossed out.
        const float r = picture.dotRadius;
        // The strokes run between corners of the square around the dot, so their ends stick out
        // past the circle.
        list.line(m, dot.at + Vec2{-r, -r}, dot.at + Vec2{r, r}, 0.05f, kTaken, layer + 2);
        list.line(m, dot.at + Vec2{-r, r}, dot.at + Vec2{r, -r}, 0.05f, kTaken, layer + 2);
    }
    list.text(m, {0, kLineY}, picture.line, 0.55f, true, kText, layer + 2);
}

}  // namespace corvane::Sumvale::Scene
