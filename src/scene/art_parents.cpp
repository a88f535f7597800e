// The parents' corner's pictures: each child's animal or shape, and the report's charts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/texts.hpp"
#include "engine/node.hpp"
#include "engine/ui.hpp"
#include "scene/art.hpp"
#include "scene/art_kit.hpp"
#include "ui/facts_page.hpp"
#include "ui/parents_pictures.hpp"

namespace corvane::Sumvale::Scene::Art {

namespace {

// Paints the pictures of the parents' corner: children's badges, report charts and the states of
// facts. Each Add function puts an ActorArt with one painter on a node, and at each draw that
// painter looks up a UI component on the same node for what to show. If the component is missing
// it draws nothing. Charts pass through PaintChart, which deals with missing or empty reports
// before PaintBars or PaintLines runs, and those two rely on it. The grid and the single symbol
// share PaintStateSymbol, so a state looks alike in both.
const Color kInk = Color::hex(0x2b2f77);
const Color kWhite = Color::hex(0xffffff);
const Color kGold = Color::hex(0xffc93c);
const Color kGrid = Color::hex(0x4a52b8);
const Color kLabel = Color::hex(0xc9cdf5);
// PaintChildPicture clamps its index to 0 to 5, so a change in the number of colours has to change
// that limit too.
const Color kChildColours[] = {Color::hex(0xff7a59), Color::hex(0x3ec1d3), Color::hex(0x8bd450),
                               Color::hex(0xb47cff), Color::hex(0xff5d8f), Color::hex(0xffb000)};
// One colour for each kind of question, in QuestType order.
const Color kOperationColours[] = {Color::hex(0x8bd450), Color::hex(0x3ec1d3), Color::hex(0xff9eb5),
                                   Color::hex(0xffc93c)};

// ------------------------------------------------------------------ children

void Eyes(const Pen& pen, float y, float apart) {
    for (float side : {-1.0f, 1.0f}) {
        pen.circle({side * apart, y}, 0.07f, kInk);
        // The glint is shifted to the right in both eyes, not mirrored, so both seem lit from the
        // same side.
        pen.circle({side * apart + 0.02f, y + 0.025f}, 0.02f, kWhite);
    }
}

void PaintChildPicture(const ActorArt& art, const Pen& pen) {
    const auto* badge = art.node().getComponent<UI::ChildBadge>();
    if (!badge) return;
    const Color c = kChildColours[std::clamp(badge->colour, 0, 5)];
    // The gold disc lies under the white one and shows as a ring 0.06 wide, the difference between
    // the radii 0.56 and 0.5.
    if (badge->selected) pen.circle({0, 0}, 0.56f, kGold);
    pen.circle({0, 0}, 0.5f, kWhite);
    switch (std::clamp(badge->picture, 0, 5)) {
        case 0:  // a cat
            // The ears go first so that the head covers their lower corners.
            pen.poly({{-0.36f, 0.05f}, {-0.3f, 0.42f}, {-0.08f, 0.22f}}, c);
            pen.poly({{0.36f, 0.05f}, {0.3f, 0.42f}, {0.08f, 0.22f}}, c);
            pen.ellipse({0, -0.03f}, {0.72f, 0.6f}, c);
            Eyes(pen, 0.03f, 0.14f);
            pen.poly({{-0.04f, -0.08f}, {0.04f, -0.08f}, {0, -0.13f}}, kInk);
            break;
        case 1:  // a bear
            pen.circle({-0.26f, 0.26f}, 0.12f, c);
            pen.circle({0.26f, 0.26f}, 0.12f, c);
            pen.circle({0, -0.02f}, 0.35f, c);
            pen.ellipse({0, -0.12f}, {0.26f, 0.18f}, Mix(c, kWhite, 0.55f));
            Eyes(pen, 0.06f, 0.13f);
            pen.circle({0, -0.09f}, 0.045f, kInk);
            break;
        case 2:  // a rabbit
            pen.ellipse({-0.12f, 0.27f}, {0.13f, 0.42f}, c);
            pen.ellipse({0.12f, 0.27f}, {0.13f, 0.42f}, c);
            pen.circle({0, -0.1f}, 0.3f, c);
            Eyes(pen, -0.05f, 0.11f);
            pen.circle({0, -0.17f}, 0.04f, Color::hex(0xff5d8f));
            break;
        case 3: pen.star({0, -0.02f}, 5, 0.42f, 0.18f, 90, c); break;
        case 4:  // a heart
            pen.circle({-0.15f, 0.08f}, 0.18f, c);
            pen.circle({0.15f, 0.08f}, 0.18f, c);
            // The triangle's upper corners meet the rims of the discs: at y = 0.02 a disc reaches
            // 0.15 + 0.17 = 0.32 from the middle, so the outline runs on without a step.
            pen.poly({{-0.32f, 0.02f}, {0.32f, 0.02f}, {0, -0.36f}}, c);
            break;
        default:  // a flower
            for (int i = 0; i < 6; ++i) {
                const float a = kTau * static_cast<float>(i) / 6;
                pen.circle({0.2f * std::cos(a), 0.2f * std::sin(a)}, 0.15f, c);
            }
            // Drawn last, to cover the small gap the petals leave in the middle, as each stops
            // 0.05 short of it.
            pen.circle({0, 0}, 0.13f, kGold);
            break;
    }
}

// ------------------------------------------------------------------ charts

// Days grouped so that a chart never has more bars than it has room for.
constexpr size_t kMostBars = 31;

// Days per bar or point, rounded up: 31 days give 1, 32 give 2 (16 bars) and 90 give 3 (30 bars).
// It is at least 1 even for no days, so callers can divide by it.
size_t GroupSize(size_t days) { return days <= kMostBars ? 1 : (days + kMostBars - 1) / kMostBars; }

// Every label of a chart: 12 CSS pixels on a small phone, which parents read too.
constexpr float kLabelSize = 0.26f;

// Text goes to the draw list directly, one layer above the pen's, so that bars and lines do not
// cover it.
void Label(const Pen& pen, Vec2 at, const std::string& text, float size = kLabelSize, Color color = kLabel) {
    pen.list.text(pen.m, at, text, size, true, color, pen.layer + 1);
}

// Cuts the year and its dash from YYYY-MM-DD, leaving MM-DD. Text shorter than ten characters
// comes back whole.
std::string ShortDate(const std::string& isoDate) { return isoDate.size() >= 10 ? isoDate.substr(5) : isoDate; }

// Shows a decimal for fractions below 10 alone: 2.5 stays "2.5", 3 becomes "3" and 12.4 becomes
// "12".
std::string Amount(double v) {
    char text[32];
    (void)std::snprintf(text, sizeof text, v >= 10 || v == std::floor(v) ? "%.0f" : "%.1f", v);
    return text;
}

// Needs a report with at least one day, which PaintChart checks: with none, the maximum below
// would be read from an empty vector.
void PaintBars(const UI::ReportChart& chart, const Pen& pen) {
    const auto& days = chart.report->perDay;
    const size_t group = GroupSize(days.size());
    // Rounded up so that leftover days get a bar: 33 days in twos make 17 bars, the last holding
    // one day.
    std::vector<double> values((days.size() + group - 1) / group, 0.0);
    for (size_t i = 0; i < days.size(); ++i)
        values[i / group] += chart.kind == UI::ChartKind::MinutesPerDay           ? days[i].minutes
                             : chart.kind == UI::ChartKind::PracticeMinutesPerDay ? days[i].practiceMinutes
                                                                                  : days[i].answers;
    // At least 1, so that a chart of zeros does not divide by zero and a tiny total does not fill
    // the height: 0.4 minutes as the best bar reaches 40 percent.
    const double top = std::max(1.0, *std::max_element(values.begin(), values.end()));
    // The plot leaves 0.5 on the left for the scale, 0.1 on the right, 0.22 below for the dates
    // and 0.08 above.
    const float w = chart.size.x - 0.6f, h = chart.size.y - 0.3f, left = -chart.size.x / 2 + 0.5f;
    const float bottom = -chart.size.y / 2 + 0.22f;
    const float slot = w / static_cast<float>(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const float bar = static_cast<float>(values[i] / top) * h;
        if (bar <= 0) continue;
        const float x = left + slot * (static_cast<float>(i) + 0.5f);
        // A bar takes 70 percent of its slot, the rest being the gap, but is at least 0.05 wide so
        // that it can still be seen when slots are narrow.
        pen.rect({x, bottom + bar / 2}, {std::max(0.05f, slot * 0.7f), bar}, kGold, std::min(0.06f, slot * 0.3f));
    }
    pen.line({left, bottom}, {left + w, bottom}, 0.025f, kGrid);
    Label(pen, {left - 0.3f, bottom + h}, Amount(top));
    Label(pen, {left - 0.3f, bottom}, "0");
    Label(pen, {left + 0.35f, bottom - 0.19f}, ShortDate(chart.report->from));
    Label(pen, {left + w - 0.35f, bottom - 0.19f}, ShortDate(chart.report->to));
}

// Draws one line per operation, on a fixed scale where an accuracy of 1 reaches the top, labelled
// 100. It reads accuracyByDay at each day's index in perDay, so each operation needs as many
// entries there as the report has days.
void PaintLines(const UI::ReportChart& chart, const Pen& pen) {
    const size_t dayCount = chart.report->perDay.size();
    const size_t group = GroupSize(dayCount);
    const size_t points = (dayCount + group - 1) / group;
    // The same margins as in PaintBars, so that both kinds of chart have their axes in the same
    // place.
    const float w = chart.size.x - 0.6f, h = chart.size.y - 0.3f, left = -chart.size.x / 2 + 0.5f;
    const float bottom = -chart.size.y / 2 + 0.22f;
    const float slot = w / static_cast<float>(points);
    for (float level : {0.5f, 1.0f})
        pen.line({left, bottom + h * level}, {left + w, bottom + h * level}, 0.015f, kGrid);
    pen.line({left, bottom}, {left + w, bottom}, 0.025f, kGrid);
    Label(pen, {left - 0.3f, bottom + h}, "100");
    Label(pen, {left - 0.3f, bottom}, "0");
    int keyIndex = 0;
    for (const auto& op : chart.report->operations) {
        const Color c = kOperationColours[std::clamp(static_cast<int>(op.operation), 0, 3)];
        // Starts afresh for each operation, or its first point would be joined to the last point
        // of the one before.
        bool havePrevious = false;
        Vec2 previous{};
        for (size_t p = 0; p < points; ++p) {
            double sum = 0;
            int count = 0;
            // The last group may be short, so its end is cut at the number of days. Days without a
            // value are left out of the average rather than counted as 0: 1.0, none and 0.5 give
            // 0.75.
            for (size_t d = p * group; d < std::min(dayCount, (p + 1) * group); ++d)
                if (op.accuracyByDay[d]) sum += *op.accuracyByDay[d], ++count;
            // A group without values gets no dot, but previous is kept, so the line runs straight
            // across the gap to the next point.
            if (count == 0) continue;
            const Vec2 at{left + slot * (static_cast<float>(p) + 0.5f), bottom + h * static_cast<float>(sum / count)};
            if (havePrevious) pen.line(previous, at, 0.05f, c);
            pen.circle(at, 0.06f, c);
            previous = at;
            havePrevious = true;
        }
        // The key, under the chart: a dot and the kind's name in its colour, two to a row
        // (four names at a readable size are wider than the chart).
        const std::string name = Utils::ProgressReport::OperationName(op.operation);
        // Even places go to the left half and odd ones to the right, so the third name starts the
        // second row. The first row is centred 0.03 above the chart's lower edge and later ones go
        // lower, so a chart needs free room beneath it.
        const float keyX = left + 0.35f + static_cast<float>(keyIndex % 2) * w / 2;
        const auto keyRow = keyIndex / 2;
        const float keyY = bottom - 0.19f - kKeyRowHeight * static_cast<float>(keyRow);
        pen.circle({keyX - 0.15f, keyY}, 0.06f, c);
        // The name is centred on its place: half its measured width right of the dot.
        Label(pen, {keyX + engine::TextWidthEstimate(name) * kLabelSize / 2, keyY}, name, kLabelSize, c);
        // Counted for operations without a single point too, so their names still appear in the
        // key.
        ++keyIndex;
    }
}

// The order of the checks matters: a report without days is turned away first, then messages stand
// in for charts that would be blank.
void PaintChart(const ActorArt& art, const Pen& pen) {
    const auto* chart = art.node().getComponent<UI::ReportChart>();
    if (!chart || !chart->report || chart->report->perDay.empty()) return;
    if (chart->report->answers == 0 && chart->report->minutes == 0) {
        Label(pen, {0, 0}, Tr("Nothing played in this time yet"));
        return;
    }
    // Asked for this kind alone, because a report can hold answers or minutes and still have no
    // practice, which would leave bare axes.
    if (chart->kind == UI::ChartKind::PracticeMinutesPerDay &&
        std::none_of(chart->report->perDay.begin(), chart->report->perDay.end(),
                     [](const Utils::ReportDay& d) { return d.practiceMinutes > 0; })) {
        Label(pen, {0, 0}, Tr("No practice in this time yet"));
        return;
    }
    if (chart->kind == UI::ChartKind::AccuracyByOperation) PaintLines(*chart, pen);
    else PaintBars(*chart, pen);
}

// ------------------------------------------------------------------ facts

// A fact's state shows twice: in its cell's colour and in its symbol (a ring for new, a
// half-filled ring for learning, a star for fluent), so it reads without telling colours apart.
const Color kStateFills[] = {Color::hex(0xc9cdf5), Color::hex(0xffc93c), Color::hex(0x8bd450)};

// The hole of a ring is not cut out but painted over with fill, so fill must be the colour already
// behind the symbol.
void PaintStateSymbol(const Pen& pen, Vec2 at, float radius, Core::FactState state, Color fill) {
    switch (state) {
        case Core::FactState::NEW:
            pen.circle(at, radius, kInk);
            pen.circle(at, radius * 0.62f, fill);
            break;
        case Core::FactState::LEARNING: {
            pen.circle(at, radius, kInk);
            pen.circle(at, radius * 0.62f, fill);
            std::vector<Vec2> half;
            for (int i = 0; i <= 12; ++i) {
                // Thirteen points run from 90 to 270 degrees, the left half of the circle, and the
                // polygon's closing edge is the straight line down the middle.
                const float a = kPi / 2 + kPi * static_cast<float>(i) / 12;
                half.push_back({at.x + radius * std::cos(a), at.y + radius * std::sin(a)});
            }
            pen.poly(std::move(half), kInk);
            break;
        }
        case Core::FactState::FLUENT: pen.star(at, 5, radius * 1.15f, radius * 0.5f, 90, kInk); break;
    }
}

void PaintFactGrid(const ActorArt& art, const Pen& pen) {
    const auto* view = art.node().getComponent<UI::FactGridView>();
    if (!view || !view->grid) return;
    const Utils::FactGrid& grid = *view->grid;
    // The star, the largest symbol, reaches 1.15 * 0.36, about 0.41 of the cell's shorter side, so
    // it stays within the half that is free around the centre.
    const float radius = std::min(view->cell.x, view->cell.y) * 0.36f;
    for (int row = 0; row < grid.rows(); ++row)
        for (int column = 0; column < Utils::FactGrid::kColumns; ++column) {
            const Core::FactState state = grid.at(row, column);
            // The state's number is the index here, so the order of kStateFills must follow the
            // values of FactState.
            const Color fill = kStateFills[static_cast<int>(state)];
            const Vec2 at = view->centre(row, column);
            pen.rect(at, view->cell, fill, 0.05f);
            PaintStateSymbol(pen, at, radius, state, fill);
        }
}

void PaintFactSymbol(const ActorArt& art, const Pen& pen) {
    const auto* symbol = art.node().getComponent<UI::FactSymbol>();
    if (!symbol) return;
    const Color fill = kStateFills[static_cast<int>(symbol->state)];
    pen.rect({0, 0}, {0.43f, 0.32f}, fill, 0.05f);
    // The radius keeps the grid's proportion, 0.36 of the shorter side: 0.36 * 0.32 is about
    // 0.115.
    PaintStateSymbol(pen, {0, 0}, 0.115f, symbol->state, fill);
}

}  // namespace

// The view is looked up at each draw, so it can be added to the node or given its grid after this
// call.
void AddFactGrid(engine::Node& grid, int layer) { grid.addComponent<ActorArt>(PaintFactGrid, layer); }
void AddFactSymbol(engine::Node& symbol, int layer) { symbol.addComponent<ActorArt>(PaintFactSymbol, layer); }
void AddChildPicture(engine::Node& picture, int layer) { picture.addComponent<ActorArt>(PaintChildPicture, layer); }
// The chart's labels are drawn on layer + 1, so whatever should cover the whole chart has to lie
// above that.
void AddReportChart(engine::Node& chart, int layer) { chart.addComponent<ActorArt>(PaintChart, layer); }

}  // namespace corvane::Sumvale::Scene::Art
