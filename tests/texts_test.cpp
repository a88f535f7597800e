// The catalogue call: which form a counted text takes in each language, the pseudo-language
// that shows texts missing the catalogue, the system's language names, placeholders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/texts.hpp"

namespace {

// Runs tables of inputs and expected answers through the static calls of Texts. The chosen
// language is state shared by the whole process: Texts::Use sets it, and Tr and Verbatim answer by
// it, so the fixture puts English back after each test. The checks of plural forms, system names,
// codes and placeholders pass everything as arguments and leave that choice alone.
class TextsTest : public ::testing::Test {
protected:
    void TearDown() override { Texts::Use(Language::En); }
};

TEST_F(TextsTest, EachLanguageCountsWithItsOwnForms) {
    struct Case {
        Language language;
        std::vector<int> formsFor0To5And11And12And22And101;
    };
    // Position i here belongs to position i of a case's form list, so the two must change
    // together. The larger numbers show that the last digits count: in Polish 22 takes form 1 like
    // 2, but 12 takes form 2 like 5, and in Arabic 22 takes form 4 while 101 takes form 5.
    const std::vector<unsigned long> ns = {0, 1, 2, 3, 4, 5, 11, 12, 22, 101};
    const std::vector<Case> cases = {
        {Language::En, {1, 0, 1, 1, 1, 1, 1, 1, 1, 1}},     {Language::De, {1, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {Language::Fr, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},     {Language::PtBr, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {Language::Pl, {2, 0, 1, 1, 1, 2, 2, 2, 1, 2}},     {Language::Ar, {0, 1, 2, 3, 3, 3, 4, 4, 4, 5}},
        {Language::ZhHans, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        for (size_t i = 0; i < ns.size(); ++i)
            EXPECT_EQ(Texts::PluralForm(c.language, ns[i]), c.formsFor0To5And11And12And22And101[i])
                << Texts::Code(c.language) << " n=" << ns[i];
}

TEST_F(TextsTest, PseudoLanguageBracketsEveryTextAndMakesItLonger) {
    Texts::Use(Language::Qps);
    for (const char* english : {"Settings", "Shoot the saucer with the answer!", "OK"}) {
        const std::string shown = Tr(english);
        EXPECT_EQ(shown.front(), '[') << shown;
        EXPECT_EQ(shown.back(), ']') << shown;
        EXPECT_NE(shown.find(english), std::string::npos) << shown;
        // Both sides are multiplied by ten to compare in whole numbers: the shown text needs at
        // least 1.4 times the bytes of the English, so the 8 of "Settings" must become 12 or more.
        EXPECT_GE(shown.size() * 10, std::string(english).size() * 14) << shown;
    }
    // The placeholder must come through the pseudo-language intact to be filled afterwards;
    // position 1 is right behind the opening bracket.
    EXPECT_EQ(Texts::Fill(TrN("{0} star", "{0} stars", 3), {"3"}).find("3 stars"), 1u);
    EXPECT_EQ(Texts::Verbatim("Deutsch").front(), '[');
    Texts::Use(Language::De);
    EXPECT_EQ(Texts::Verbatim("Deutsch"), "Deutsch");
}

TEST_F(TextsTest, TheSystemsNamesPickTheGamesLanguage) {
    struct Case {
        std::vector<std::string> names;
        Language expected;
    };
    // The first name with a matching language wins: "C", "POSIX" and "ru_RU" are passed over for
    // "fr-CA", and "en-US" beats "de-DE". Another region still finds its language, as "pt-PT"
    // gives PtBr. With no match, or no names, the answer is System.
    const std::vector<Case> cases = {
        {{"de_DE.UTF-8"}, Language::De},
        {{"pt_BR.UTF-8"}, Language::PtBr},
        {{"pt-PT"}, Language::PtBr},
        {{"zh-CN"}, Language::ZhHans},
        {{"zh_TW.UTF-8"}, Language::ZhHans},
        {{"ar_EG.UTF-8@latin"}, Language::Ar},
        {{"C", "POSIX", "ru_RU", "fr-CA"}, Language::Fr},
        {{"en-US", "de-DE"}, Language::En},
        {{"C.UTF-8"}, Language::System},
        {{"qps"}, Language::System},
        {{}, Language::System},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts::FromSystem(c.names), c.expected) << (c.names.empty() ? "" : c.names.front());
}

TEST_F(TextsTest, CodesAndSavedValuesReadBack) {
    for (const Texts::LanguageInfo& info : Texts::Choosable()) {
        EXPECT_EQ(Texts::FromCode(info.code), info.language);
        EXPECT_EQ(Texts::FromSaved(static_cast<int>(info.language)), info.language);
    }
    EXPECT_EQ(Texts::FromCode("PT_br"), Language::PtBr);
    // Asked for by its code the pseudo-language is found, while the same name coming from the
    // system is not accepted.
    EXPECT_EQ(Texts::FromCode("qps"), Language::Qps);
    EXPECT_EQ(Texts::FromCode("xx"), Language::System);
    // These numbers must read back as System instead of being cast to a language unchecked.
    for (int saved : {0, -1, 11, 100}) EXPECT_EQ(Texts::FromSaved(saved), Language::System) << saved;
}

TEST_F(TextsTest, PlaceholdersAreFilledInOrderAndOthersKept) {
    EXPECT_EQ(Texts::Fill("Loading... {0}%", {"90"}), "Loading... 90%");
    // The number in the braces picks the value, wherever it stands in the text.
    EXPECT_EQ(Texts::Fill("{1} of {0}", {"10", "3"}), "3 of 10");
    // With one value only {0} could be filled, so {2} stays, as do braces without a number.
    EXPECT_EQ(Texts::Fill("{2} {x} {}", {"a"}), "{2} {x} {}");
}

}  // namespace
