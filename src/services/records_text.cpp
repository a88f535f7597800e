/*
 * Writes answer records as CSV and progress reports as one self-contained HTML page with inline
 * SVG charts. ReportHtml puts each child's section together from the chart and table helpers,
 * which return finished markup and do their own escaping, so their results must not be escaped
 * again. The numbers come ready from ProgressReport and FactsReport; here they are only scaled and
 * formatted.
 */
#include "services/records_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/texts.hpp"

namespace corvane::Sumvale::Utils {

namespace {

// The number of decimals fills the * in the format. snprintf cuts longer text to 47 characters
// rather than run past the buffer.
std::string Fixed(double v, int decimals) {
    char text[48];
    (void)std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// Indexed by the operation's enum value, so the order here follows that enum.
const char* const kOperationColours[] = {"#5fae2e", "#1d9bb0", "#e0607e", "#d99a00"};

// A catalogue text written into the page.
std::string Html(const char* english) { return HtmlEscape(Tr(english)); }

std::string ModeName(GameMode mode) {
    switch (mode) {
        case GameMode::EASY: return TrC("mode", "EASY");
        case GameMode::NORMAL: return TrC("mode", "NORMAL");
        case GameMode::HARD: return TrC("mode", "HARD");
        case GameMode::PRACTICE: return TrC("mode", "PRACTICE");
    }
    // Reached only by a value that is none of the modes above.
    return ToString(mode);
}

// Bars of one value a day, 560 x 150 user units.
// What a bar chart counts each day.
enum class Bars { Minutes, Answers, PracticeMinutes };

double BarValue(const ReportDay& d, Bars bars) {
    return bars == Bars::Minutes ? d.minutes : bars == Bars::PracticeMinutes ? d.practiceMinutes : d.answers;
}

// The plot runs from y 15 at the top to y 130 at the base line, in a view 170 units high that
// leaves room for the dates below. The id must be unique in the page, which is why the callers add
// the child's id to it.
std::string BarChart(const std::string& id, const std::string& title, const ProgressReport& r, Bars bars) {
    const bool minutes = bars != Bars::Answers;
    constexpr double kWidth = 560, kHeight = 150, kLeft = 40, kBottom = 130, kTop = 15;
    // Starting at 1 avoids dividing by zero when every day is empty, and keeps a tiny value from
    // filling the chart: with a best day of 0.5 minutes the bar is half height, 57.5 units.
    double top = 1;
    for (const auto& d : r.perDay) top = std::max(top, BarValue(d, bars));
    // The width is shared among the days: 30 days get 17 units each, of which the bar takes 70 %,
    // or 11.9, with 15 % free on either side. The max covers a report with no days.
    const double slot = (kWidth - kLeft - 10) / static_cast<double>(std::max<size_t>(1, r.perDay.size()));
    std::string svg = "<h3>" + HtmlEscape(title) + "</h3>\n<svg id=\"" + id +
                      "\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Fixed(kWidth, 0) + " " +
                      Fixed(kHeight + 20, 0) + "\" width=\"" + Fixed(kWidth, 0) + "\" height=\"" +
                      Fixed(kHeight + 20, 0) + "\" role=\"img\">\n";
    svg += "<title>" + HtmlEscape(title) + "</title>\n";
    svg += "<line x1=\"" + Fixed(kLeft, 0) + "\" y1=\"" + Fixed(kBottom, 0) + "\" x2=\"" + Fixed(kWidth - 10, 0) +
           "\" y2=\"" + Fixed(kBottom, 0) + "\" stroke=\"#888\"/>\n";
    svg +=
        "<text x=\"4\" y=\"" + Fixed(kTop + 5, 0) + "\" font-size=\"11\">" + Fixed(top, minutes ? 1 : 0) + "</text>\n";
    for (size_t i = 0; i < r.perDay.size(); ++i) {
        const double v = BarValue(r.perDay[i], bars);
        // SVG's y grows downwards, so the bar's top edge below is the base line less this height.
        const double h = v / top * (kBottom - kTop);
        svg += "<rect x=\"" + Fixed(kLeft + slot * static_cast<double>(i) + slot * 0.15, 1) + "\" y=\"" +
               Fixed(kBottom - h, 1) + "\" width=\"" + Fixed(slot * 0.7, 1) + "\" height=\"" + Fixed(h, 1) +
               "\" fill=\"#f2a900\"><title>" + r.perDay[i].date + ": " + Fixed(v, minutes ? 1 : 0) +
               "</title></rect>\n";
    }
    if (!r.perDay.empty())
        svg += "<text x=\"" + Fixed(kLeft, 0) + "\" y=\"" + Fixed(kHeight + 12, 0) + "\" font-size=\"11\">" + r.from +
               "</text><text x=\"" + Fixed(kWidth - 80, 0) + "\" y=\"" + Fixed(kHeight + 12, 0) +
               "\" font-size=\"11\">" + r.to + "</text>\n";
    return svg + "</svg>\n";
}

// A table a grid: each cell's state by its class (a colour) and its symbol, the fact in its title.
std::string FactTables(const std::string& id, const FactsReport& f) {
    // Both arrays, and the counts after them, are indexed by the value of FactState, so they must
    // keep its order of new, learning, fluent. The class names are also the ones the style sheet
    // in ReportHtml colours.
    static constexpr const char* kClasses[] = {"new", "learning", "fluent"};
    static constexpr const char* kSymbols[] = {"&#9675;", "&#9680;", "&#9733;"};
    const TextKey kCounts[] = {TrKey("new: {0}"), TrKey("learning: {0}"), TrKey("fluent: {0}")};
    std::string html = "<h3>" + Html("Facts") + "</h3>\n<p class=\"fluency\">" +
                       HtmlEscape(FactsReport::FluencyLine(f.fluencySetting)) + "</p>\n<p class=\"learning-now\">";
    std::string learning;
    for (const std::string& fact : f.learning) learning += (learning.empty() ? "" : ", ") + fact;
    // Escaped once, after the facts are filled in, so sentence and facts are both covered.
    html += HtmlEscape(learning.empty() ? Tr("No fact is being learned now")
                                        : Texts::Fill(Tr("Learning now: {0}"), {learning}));
    html += "</p>\n";
    for (const FactGrid& grid : f.grids) {
        if (grid.cells.empty()) continue;  // a report made without the records
        // The number is the kind's value plus one: for child 2 the sums are facts-2-1 and the
        // missing factors facts-2-5.
        html += "<table class=\"facts\" id=\"facts-" + id + "-" + std::to_string(static_cast<int>(grid.kind) + 1) +
                "\"><caption>" + HtmlEscape(FactGrid::Title(grid.kind));
        for (int s = 0; s < 3; ++s)
            html += std::string(s == 0 ? " (" : ", ") + kSymbols[s] + " " +
                    HtmlEscape(
                        Texts::Fill(kCounts[s].text(), {std::to_string(grid.count(static_cast<Core::FactState>(s)))}));
        html += ")</caption>\n<tr><th></th>";
        for (int c = 0; c < FactGrid::kColumns; ++c) html += "<th>" + std::to_string(c) + "</th>";
        html += "</tr>\n";
        for (int row = 0; row < grid.rows(); ++row) {
            // Row headings start at firstRow(), so division and missing factor tables begin at 1
            // while the others begin at 0.
            html += "<tr><th>" + std::to_string(grid.firstRow() + row) + "</th>";
            for (int c = 0; c < FactGrid::kColumns; ++c) {
                const int s = static_cast<int>(grid.at(row, c));
                html += std::string("<td class=\"") + kClasses[s] + "\" title=\"" +
                        HtmlEscape(grid.factAt(row, c).text()) + "\">" + kSymbols[s] + "</td>";
            }
            html += "</tr>\n";
        }
        html += "</table>\n";
    }
    return html;
}

// Draws one line per operation, with the same frame and day width as the bar charts, so a day sits
// at the same x in each. The share right runs from 0 at the base line to 1 at the top.
std::string LineChart(const std::string& id, const ProgressReport& r) {
    constexpr double kWidth = 560, kHeight = 150, kLeft = 40, kBottom = 130, kTop = 15;
    const double slot = (kWidth - kLeft - 10) / static_cast<double>(std::max<size_t>(1, r.perDay.size()));
    std::string svg = "<h3>" + Html("Right answers (%) by operation") + "</h3>\n<svg id=\"" + id +
                      "\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 560 170\" width=\"560\" height=\"170\" "
                      "role=\"img\">\n<title>" +
                      Html("Right answers by operation") + "</title>\n";
    for (int level : {0, 50, 100}) {
        // Level 50 lands at 130 - 115 x 0.5 = 72.5, halfway up the plot.
        const double y = kBottom - (kBottom - kTop) * level / 100.0;
        svg += "<line x1=\"" + Fixed(kLeft, 0) + "\" y1=\"" + Fixed(y, 1) + "\" x2=\"550\" y2=\"" + Fixed(y, 1) +
               "\" stroke=\"#ccc\"/><text x=\"4\" y=\"" + Fixed(y + 4, 1) + "\" font-size=\"11\">" +
               std::to_string(level) + "</text>\n";
    }
    double legendX = kLeft;
    for (const auto& op : r.operations) {
        const char* colour = kOperationColours[std::clamp(static_cast<int>(op.operation), 0, 3)];
        std::string points;
        for (size_t d = 0; d < op.accuracyByDay.size(); ++d) {
            // A day without answers gets no point, so the line runs straight between the days
            // around it instead of dropping to 0.
            if (!op.accuracyByDay[d]) continue;
            // The half puts the point in the middle of the day's slot, where the centre of a bar
            // would be.
            const double x = kLeft + slot * (static_cast<double>(d) + 0.5),
                         y = kBottom - (kBottom - kTop) * *op.accuracyByDay[d];
            points += Fixed(x, 1) + "," + Fixed(y, 1) + " ";
            svg += "<circle cx=\"" + Fixed(x, 1) + "\" cy=\"" + Fixed(y, 1) + "\" r=\"3\" fill=\"" + colour + "\"/>\n";
        }
        svg += "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" + std::string(colour) + "\" points=\"" + points +
               "\"/>\n";
        const std::string name = ProgressReport::OperationName(op.operation);
        svg += "<text x=\"" + Fixed(legendX, 0) + "\" y=\"" + Fixed(kHeight + 12, 0) + "\" font-size=\"12\" fill=\"" +
               colour + "\">" + name + "</text>\n";
        // An estimate of the label's width, 8 units a byte and a gap of 12: "adding" moves the
        // next label 60 units on. Letters of several bytes only widen the gap.
        legendX += 12.0 + 8.0 * static_cast<double>(name.size());
    }
    return svg + "</svg>\n";
}

std::string Tables(const ProgressReport& r) {
    // Answers given (right and wrong) apart from the questions that ran out of time; the
    // share right and the seconds are of the answers given.
    std::string html = "<h3>" + Html("Answers by operation") + "</h3>\n<table class=\"seconds\"><tr>";
    for (const TextKey& head :
         {TrKeyC("table", "Operation"), TrKeyC("table", "Right"), TrKeyC("table", "Wrong"),
          TrKeyC("table", "Ran out of time"), TrKeyC("table", "Right (%)"), TrKeyC("table", "Seconds (median)")})
        html += "<th>" + HtmlEscape(head.text()) + "</th>";
    html += "</tr>\n";
    for (const auto& op : r.operations) {
        // An operation that only ran out of time shows "-" for the share and the seconds, as its
        // stored zeros would read as real results.
        const bool given = op.answers > 0;
        html += "<tr><td>" + HtmlEscape(ProgressReport::OperationName(op.operation)) + "</td><td>" +
                std::to_string(op.right) + "</td><td>" + std::to_string(op.wrong) + "</td><td>" +
                std::to_string(op.timedOut) + "</td><td>" + (given ? Fixed(op.accuracy * 100, 0) + " %" : "-") +
                "</td><td>" + (given ? Fixed(op.medianSeconds, 1) : "-") + "</td></tr>\n";
    }
    html += "</table>\n<h3>" + Html("Missed most often") + "</h3>\n<ol class=\"missed\">\n";
    // Already sorted and cut to length by Build, so the list's numbering is the ranking.
    for (const auto& m : r.mostMissed)
        html += "<li>" + HtmlEscape(m.question) + " (" + std::to_string(m.missed) + ")</li>\n";
    html += "</ol>\n<h3>" + Html("Levels passed") + "</h3>\n<table class=\"levels\"><tr>";
    for (const TextKey& head : {TrKeyC("table", "Grade"), TrKeyC("table", "Mode"), TrKeyC("table", "Levels")})
        html += "<th>" + HtmlEscape(head.text()) + "</th>";
    html += "</tr>\n";
    for (const auto& l : r.levelsPassed)
        html += "<tr><td>" + HtmlEscape(ProgressReport::GradeName(l.grade)) + "</td><td>" +
                HtmlEscape(ModeName(l.mode)) + "</td><td>" + std::to_string(l.passed) + "</td></tr>\n";
    return html + "</table>\n";
}

}  // namespace

// With typed set, text that a spreadsheet would take for a formula gets an apostrophe in front:
// =1+1 becomes '=1+1. It is off by default for text made by the program, where a leading sign may
// be meant.
std::string CsvField(const std::string& text, bool typed) {
    std::string field = text;
    // A spreadsheet reads " =1+1" as a formula too: what counts is the first character after
    // any spaces.
    const size_t first = field.find_first_not_of(' ');
    // Empty text or nothing but spaces has no first character to test and is left as it is.
    if (typed && first != std::string::npos && std::string("=+-@\t\r").find(field[first]) != std::string::npos)
        field.insert(0, "'");
    // Tested after the apostrophe is in, so the quotes go around it too. Only a comma, a quote or
    // a line break calls for quotes, and a quote inside is doubled: a "b" becomes "a ""b""".
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Goes through the input once, so the & of an entity it has just written is not escaped again.
// Calling it twice on the same text would do that: < would end up as &amp;lt;. Both kinds of quote
// are covered, so the result also fits inside an attribute.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// One row per answer, in the order given. The values must stay in step with the heading line, as
// nothing else ties them together. Lines end in CR LF, the usual form for CSV.
std::string RecordsCsv(const std::vector<AnswerRecord>& answers, const std::vector<ChildProfile>& children) {
    std::string csv = "time,profile,child,grade,level,mode,question,result,tapped,right,seconds,boss,kind,practice\r\n";
    for (const AnswerRecord& a : answers) {
        // Stays empty when no profile has the answer's id, for instance after the child was
        // removed; the id column still tells the rows apart.
        std::string name;
        for (const auto& c : children)
            if (c.id == a.profile) name = ChildNameInFiles(c);
        // Only the name goes through CsvField as typed text. A missing tapped value leaves its
        // column empty, so it cannot be mistaken for 0.
        csv += IsoUtc(a.timeMs) + "," + std::to_string(a.profile) + "," + CsvField(name, true) + "," +
               std::to_string(a.grade) + "," + std::to_string(a.level) + "," + ToString(a.mode) + "," +
               CsvField(a.question()) + "," + std::to_string(a.result) + "," +
               (a.tapped ? std::to_string(*a.tapped) : std::string()) + "," + (a.right ? "true" : "false") + "," +
               Fixed(a.seconds, 2) + "," + (a.boss ? "true" : "false") + "," + ToString(a.kind) + "," +
               (a.practice ? "true" : "false") + "\r\n";
    }
    return csv;
}

std::string ReportHtml(const std::vector<ChildReports>& reports, int64_t nowMs) {
    // The content policy allows inline styles and nothing else, so the charts have to be inline
    // SVG, and a script, picture or outside style sheet added to the page would not load.
    // Right-to-left languages need the dir attribute; the tables follow it through
    // text-align:start.
    std::string html =
        std::string("<!DOCTYPE html>\n<html lang=\"") + Texts::Code(Texts::InUse()) + "\"" +
        (Texts::RightToLeft() ? " dir=\"rtl\"" : "") +
        ">\n<head>\n<meta charset=\"utf-8\"/>\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\"/>\n"
        "<title>" +
        Html("Sumvale: how the children are doing") +
        "</title>\n<style>body{font-family:sans-serif;max-width:640px;"
        "margin:auto;color:#223}h2{border-bottom:2px solid #ccd}table{border-collapse:collapse}td,th{padding:2px 10px;"
        "text-align:start}table.facts td,table.facts th{padding:1px 4px;text-align:center}td.new{background:#e4e6fa}"
        "td.learning{background:#ffc93c}td.fluent{background:#8bd450}</style>\n</head>\n<body>\n<h1>" +
        Html("How the children are doing") + "</h1>\n<p>" +
        HtmlEscape(Texts::Fill(Tr("Made {0}. Everything here stays on this computer."), {IsoUtc(nowMs)})) + "</p>\n";
    for (const ChildReports& c : reports) {
        // Added to the section, chart and table ids, which keeps them apart when the page holds
        // several children.
        const std::string id = std::to_string(c.child.id);
        html += "<section id=\"child-" + id + "\">\n<h2>" + HtmlEscape(ChildName(c.child)) +
                "</h2>\n<ul class=\"summary\">\n";
        // The sentences cover week, month and everything, while the charts and tables below use
        // the month alone.
        for (const ProgressReport* r : {&c.week, &c.month, &c.all}) html += "<li>" + HtmlEscape(r->summary) + "</li>\n";
        html += "</ul>\n<p>" + Html("The charts and tables cover the last 30 days.") + "</p>\n";
        html += BarChart("minutes-" + id, Tr("Minutes played a day"), c.month, Bars::Minutes);
        html += BarChart("answers-" + id, Tr("Answers a day"), c.month, Bars::Answers);
        html += LineChart("accuracy-" + id, c.month);
        html += Tables(c.month);
        html += BarChart("practice-" + id, Tr("Practice minutes a day"), c.month, Bars::PracticeMinutes);
        html += FactTables(id, c.facts) + "</section>\n";
    }
    return html + "</body>\n</html>\n";
}

}  // namespace corvane::Sumvale::Utils
