#pragma once
// Every text a child or a grown-up reads goes through Tr, TrC or TrN. The English text written
// in the code is the key into the catalogue of the language in use: po/<language>.po, checked
// and compiled into the game at build time by scripts/catalogues (every frontend reads the same
// table; no catalogue file is opened at run time). A text not yet translated shows in English.
//
// Never through here: keys the game stores or sends (grade names of the tables, analytics
// events), log and error lines, the feedback mail, the CSV's header, and texts made only of
// numbers and signs ("3 + 4", "5/5").
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The saved codes are fixed for good: LANGUAGE in a child's preferences holds them.
enum class Language {
    System = 0,  // follow the system's language (the saved value when none was chosen)
    En = 1,
    Es = 2,
    Fr = 3,
    De = 4,
    It = 5,
    PtBr = 6,
    Nl = 7,
    Pl = 8,
    Ar = 9,
    ZhHans = 10,
    // Brackets round every text, 40 % longer: shows texts that miss the catalogue and boxes
    // too small for a longer language. Never offered, never saved.
    Qps = 100,
};

namespace Texts {

struct LanguageInfo {
    Language language;
    const char* code;     // "pt-BR", as the command line and the driver's state write it
    const char* ownName;  // in its own script, the same in every language
    bool rightToLeft;
};

// The ten languages a child can choose, in the order of their saved codes.
const std::vector<LanguageInfo>& Choosable();
// The code's language ("de", "pt-BR", "qps"; case and '_' for '-' aside); System when unknown.
Language FromCode(std::string_view code);
const char* Code(Language language);  // "en" for System
// A saved LANGUAGE value; System for 0 and for anything not a saved code.
Language FromSaved(int value);
// The first of the system's language names ("de_DE.UTF-8", "pt-BR", "zh-CN") the game has;
// System when none of them.
Language FromSystem(const std::vector<std::string>& names);

// The language every later text is looked up in (System means English).
void Use(Language language);
Language InUse();
bool RightToLeft();

// The form of a counted text the language uses for n (0 .. its number of forms - 1).
int PluralForm(Language language, unsigned long n);

// `pattern` with "{0}", "{1}" ... replaced by the values in order.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// A name the game shows as it is in every language (a language's own name): bracketed in qps.
std::string Verbatim(std::string_view text);

// A sum set inside a sentence ("Missed most: 12 - 5"). In a right-to-left language it is
// isolated so that it reads "12 - 5" there too: alone, its numbers would each stand on their
// own and the line would show "5 - 12".
std::string KeepLeftToRight(std::string_view sum);

}  // namespace Texts

// A catalogue text kept to be shown later, and shown again whenever the language changes
// (the scene's labels keep theirs in a UI::CatalogueText).
struct TextKey {
    const char* context = nullptr;
    const char* english = nullptr;
    std::string text() const;  // in the language in use
};
constexpr TextKey TrKey(const char* english) { return {nullptr, english}; }
constexpr TextKey TrKeyC(const char* context, const char* english) { return {context, english}; }

// The text in the language in use.
std::string Tr(const char* english);
// The same, for an English text that reads differently in two places (`context` tells them
// apart for translators, e.g. TrC("button", "Back")).
std::string TrC(const char* context, const char* english);
// The form for n of a counted text; "{0}" in it is not filled here: Texts::Fill does that.
std::string TrN(const char* one, const char* many, unsigned long n);
