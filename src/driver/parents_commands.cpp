/*
 * Turns the current child's stored answers into the JSON that the driver's `records`, `report` and
 * `facts` commands print, and names the child for the `state` reply. Each function reads the child
 * and the records afresh when called and hands back an ordered JSON value, so keys print in the
 * order written here; the caller makes the line of text. The report's figures come ready from the
 * parents' popup and are only laid out, while the facts are worked out here from the answer
 * records and the child's fluency setting.
 */
#include "driver/parents_commands.hpp"

#include <algorithm>

#include "core/game_base.hpp"
#include "driver/json_number.hpp"
#include "engine/prefs.hpp"
#include "questions/practice_facts.hpp"
#include "services/child_records.hpp"
#include "ui/popup_parents.hpp"

namespace corvane::Sumvale::Driver {

using Json = nlohmann::ordered_json;

Json RecordsJson() {
    // An explicit array, because a default Json is null: a child with no answers prints [] and not
    // null.
    Json list = Json::array();
    for (const Utils::AnswerRecord& r : Utils::ChildRecords::Answers(Utils::ChildRecords::Current().id)) {
        // `tapped` is optional and prints null when the record holds none. Both arms are wrapped
        // in Json since a conditional needs one common type.
        list.push_back({{"time", Utils::IsoUtc(r.timeMs)},
                        {"profile", r.profile},
                        {"grade", r.grade},
                        {"level", r.level},
                        {"mode", ToString(r.mode)},
                        {"question", r.question()},
                        {"result", r.result},
                        {"tapped", r.tapped ? Json(*r.tapped) : Json(nullptr)},
                        {"right", r.right},
                        {"seconds", ShortNumber(r.seconds)},
                        {"boss", r.boss},
                        {"kind", ToString(r.kind)},
                        {"practice", r.practice}});
    }
    return list;
}

Json ReportJson(const Utils::ProgressReport& r) {
    Json perDay = Json::array(), operations = Json::array(), missed = Json::array(), levels = Json::array();
    for (const auto& d : r.perDay)
        perDay.push_back({{"date", d.date},
                          {"minutes", ShortNumber(d.minutes)},
                          {"practiceMinutes", ShortNumber(d.practiceMinutes)},
                          {"answers", d.answers},
                          {"right", d.right}});
    for (const auto& o : r.operations) {
        Json byDay = Json::array();
        // A day without an accuracy becomes null and keeps its place, so positions in
        // `accuracyByDay` still match the source list.
        for (const auto& a : o.accuracyByDay) byDay.push_back(a ? ShortNumber(*a) : Json(nullptr));
        operations.push_back({{"operation", ToString(o.operation)},
                              {"name", Utils::ProgressReport::OperationKey(o.operation)},
                              {"answers", o.answers},
                              {"right", o.right},
                              {"wrong", o.wrong},
                              {"timedOut", o.timedOut},
                              {"accuracy", ShortNumber(o.accuracy)},
                              {"medianSeconds", ShortNumber(o.medianSeconds)},
                              {"accuracyByDay", byDay}});
    }
    for (const auto& m : r.mostMissed) missed.push_back({{"question", m.question}, {"missed", m.missed}});
    for (const auto& l : r.levelsPassed)
        levels.push_back({{"grade", l.grade}, {"mode", ToString(l.mode)}, {"passed", l.passed}});
    // A period of 0 days stands for the whole history and prints as null, so a script cannot take
    // it for a length.
    return {{"profile", r.child},
            {"days", r.days == 0 ? Json(nullptr) : Json(r.days)},
            {"from", r.from},
            {"to", r.to},
            {"answers", r.answers},
            {"right", r.right},
            {"wrong", r.wrong},
            {"timedOut", r.timedOut},
            {"accuracy", ShortNumber(r.accuracy)},
            {"minutes", ShortNumber(r.minutes)},
            {"perDay", perDay},
            {"operations", operations},
            {"mostMissed", missed},
            {"levelsPassed", levels},
            {"summary", r.summary}};
}

// `days` is 0 when `report` comes without a word; a typed 0 never gets here, as the command's
// reader starts at 1.
Json CurrentReportJson(int days) { return ReportJson(UI::PopupParents::ShownReport(days)); }

Json ProfileJson() {
    const Utils::ChildProfile child = Utils::ChildRecords::Current();
    return {{"id", child.id}, {"name", child.name}};
}

// Rebuilds the fact memory from all the child's answers on each call, picks which facts to list,
// then prints them with one shared clock reading.
Json FactsJson() {
    const engine::PreferenceStore* prefs = Core::GameBase::Store();
    // Without a preference store the fluency setting falls back to 0.
    const int fluency = prefs ? prefs->getInt(Core::kFluencySecondsKey) : 0;
    const Core::FactMemory memory =
        Core::FactMemory::FromRecords(Utils::ChildRecords::Answers(Utils::ChildRecords::Current().id), fluency);
    // The set of the grade last practised, in its own order; before any practice, every fact
    // answered so far, in the order first met.
    static const Core::FactRecord kNeverMet;
    // The pointers lead into `memory` or to kNeverMet, so `memory` must stay alive and unchanged
    // until the last loop is done.
    std::vector<std::pair<std::string, const Core::FactRecord*>> listed;
    const int grade = Core::GameBase::LastPracticeGrade();
    if (grade != Core::GameBase::kNeverPractised) {
        for (const Core::Fact& fact : Core::PracticeFacts(grade)) {
            const Core::FactRecord* r = memory.find(fact);
            // A fact of the grade that was never answered is still listed, through the empty
            // record: its `due` is then null.
            listed.emplace_back(fact.text(), r ? r : &kNeverMet);
        }
    } else {
        for (const auto& [fact, record] : memory.all()) listed.emplace_back(fact.text(), &record);
        // Facts first met at the same millisecond are ordered by their text, so the same records
        // print in the same order every time.
        std::sort(listed.begin(), listed.end(), [](const auto& x, const auto& y) {
            return x.second->firstMs != y.second->firstMs ? x.second->firstMs < y.second->firstMs : x.first < y.first;
        });
    }
    // Read once, so every fact's state is judged at the same moment.
    const int64_t now = Utils::ChildRecords::NowMs();
    Json list = Json::array();
    for (const auto& [text, r] : listed) {
        list.push_back({{"fact", text},
                        {"state", ToString(r->state(now))},
                        {"seen", r->seen},
                        {"right", r->right},
                        {"fluentDays", r->fastDays.size()},
                        {"due", r->seen > 0 ? Json(Utils::IsoUtc(r->dueMs())) : Json(nullptr)}});
    }
    return list;
}

}  // namespace corvane::Sumvale::Driver
