/*
 * Turns records, names, kinds, outcomes and times into text, and reads answer kinds and UTC times
 * back. IsoUtc and ParseIsoUtc work through one pair of day-count helpers that undo each other,
 * and the parser relies on that to recognise dates that do not exist. Nothing here keeps state,
 * and both parse functions write their output only on success.
 */
#include "services/answer_records.hpp"

#include <algorithm>
#include <cstdio>

#include "core/texts.hpp"
#include "engine/number_text.hpp"
#include "questions/quest.hpp"

namespace corvane::Sumvale::Utils {

namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years start in March here, so January and February count with the year before and a leap day
    // comes last, where it shifts no other month.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, 0 for 1 March. For 1970-01-01 the month index is 10, so this
    // gives (1530 + 2) / 5 = 306; the full sum is then 719468, which the last line subtracts to
    // reach day 0.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing, so the last day of a 400-year era stays in its
    // year: (146096 - 100 + 4 - 1) / 365 = 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

// Rounds down where C++ division rounds towards zero, so times before 1970 work: -1 ms is second
// -1, day -1, and prints as 1969-12-31T23:59:59Z.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::string AnswerRecord::question() const {
    const std::string op = " " + QuestSign(operation) + " ";
    if (missingFactor) return std::to_string(firstNum) + op + "? = " + std::to_string(secondNum);
    std::string line = std::to_string(firstNum) + op + std::to_string(secondNum);
    if (thirdNum) line += op + std::to_string(*thirdNum);
    return line;
}

std::string ChildName(const ChildProfile& child) {
    return child.name.empty() ? Texts::Fill(Tr("Child {0}"), {std::to_string(child.id)}) : child.name;
}

std::string ChildNameInFiles(const ChildProfile& child) {
    return child.name.empty() ? "Child " + std::to_string(child.id) : child.name;
}

void PutChild(std::vector<ChildProfile>& children, const ChildProfile& child) {
    // The old entry goes first so that an id appears once. The insert needs a list already in id
    // order, and `child` must not be an element of it, because this erase could move or destroy
    // it.
    std::erase_if(children, [&](const ChildProfile& kept) { return kept.id == child.id; });
    children.insert(std::upper_bound(children.begin(), children.end(), child,
                                     [](const ChildProfile& a, const ChildProfile& b) { return a.id < b.id; }),
                    child);
}

const char* ToString(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::WON: return "WON";
        case LevelOutcome::LOST: return "LOST";
        case LevelOutcome::LEFT: return "LEFT";
    }
    return "LEFT";
}

const char* ToString(AnswerKind kind) {
    switch (kind) {
        case AnswerKind::TAP: return "tap";
        case AnswerKind::TYPED: return "typed";
        case AnswerKind::TIMEOUT: return "timeout";
    }
    return "tap";
}

bool ParseAnswerKind(const std::string& text, AnswerKind& kind) {
    for (AnswerKind k : {AnswerKind::TAP, AnswerKind::TYPED, AnswerKind::TIMEOUT}) {
        // Compares with ToString, so the spellings live in one place; the match is exact, capitals
        // included.
        if (text == ToString(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

std::string IsoUtc(int64_t timeMs) {
    const int64_t seconds = FloorDiv(timeMs, 1000);
    const int64_t days = FloorDiv(seconds, 86400);
    const int64_t inDay = seconds - days * 86400;
    int64_t y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    char text[40];
    (void)std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02d:%02d:%02dZ", static_cast<long long>(y), m, d,
                        static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60),
                        static_cast<int>(inDay % 60));
    return text;
}

bool ParseIsoUtc(const std::string& text, int64_t& timeMs) {
    // YYYY-MM-DDTHH:MM:SSZ exactly.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return false;
    auto field = [&](size_t at, size_t length, int& out) {
        long long v = 0;
        // Digits only, which refuses a sign or space inside a field.
        for (size_t i = at; i < at + length; ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        if (!engine::ParseWholeNumber(text.substr(at, length), v)) return false;
        out = static_cast<int>(v);
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!field(0, 4, y) || !field(5, 2, mo) || !field(8, 2, d) || !field(11, 2, h) || !field(14, 2, mi) ||
        !field(17, 2, s))
        return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return false;
    // The day count runs on past a month's end: 2026-02-31 lands on 2026-03-03.
    const int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    // 2026-02-31 and its kind do not come back as themselves.
    int64_t backY = 0;
    unsigned backM = 0, backD = 0;
    CivilFromDays(days, backY, backM, backD);
    if (backY != y || static_cast<int>(backM) != mo || static_cast<int>(backD) != d) return false;
    // `days` is 64-bit, so the whole sum is too. 1970-01-02T01:01:01Z gives ((24 + 1) * 60 + 1) *
    // 60000 + 1000 = 90061000.
    timeMs = ((days * 24 + h) * 60 + mi) * 60000 + static_cast<int64_t>(s) * 1000;
    return true;
}

}  // namespace corvane::Sumvale::Utils
