/*
 * Finds the text for an English key in the language in use and formats it for display. Tr, TrC and
 * TrN hand a key to Lookup, which finds the catalogue, then the key by binary search, then the
 * form for the count, and falls back to English when the catalogue or the translation is lacking.
 * Use sets the one shared language that later lookups read; the code, saved-value and system-name
 * functions turn outside values into a Language.
 */
#include "core/texts.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>

#include "core/texts_table.hpp"

namespace Texts {

namespace {

// Relaxed order is enough because no other data is published through this value. Use stores
// English in place of System, so System is never held here.
std::atomic<Language> g_inUse{Language::En};

const Table::Catalogue* CatalogueOf(Language language) {
    for (size_t i = 0; i < Table::kCatalogueCount; ++i)
        if (Table::kCatalogues[i].language == language) return &Table::kCatalogues[i];
    return nullptr;
}

// The catalogue's translation of the key (its forms), empty when it has none.
std::string_view Find(const Table::Catalogue& catalogue, std::string_view key) {
    if (!catalogue.at) return {};
    const char* const* end = Table::kKeys + Table::kKeyCount;
    const char* const* at = std::lower_bound(Table::kKeys, end, key,
                                             [](const char* e, std::string_view k) { return std::string_view(e) < k; });
    if (at == end || std::string_view(*at) != key) return {};
    const size_t index = static_cast<size_t>(at - Table::kKeys);
    // A translation runs up to the next key's start, so `at` needs one entry more than there are
    // keys. Two equal offsets give the empty view that means untranslated.
    return {catalogue.forms + catalogue.at[index], static_cast<size_t>(catalogue.at[index + 1] - catalogue.at[index])};
}

// Form `index` of a translation's forms, or its first when it has fewer.
std::string_view Form(std::string_view forms, int index) {
    // Each turn takes one form and cuts it off with its '\0': for forms a, b and c, index 2
    // returns c, while index 5 runs out and returns a.
    std::string_view first;
    for (int i = 0; !forms.empty(); ++i) {
        const size_t end = forms.find('\0');
        const std::string_view form = forms.substr(0, end);
        if (i == 0) first = form;
        if (i == index) return form;
        if (end == std::string_view::npos) break;
        forms.remove_prefix(end + 1);
    }
    return first;
}

// UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "Español" counts 7 although
// it has 8 bytes.
size_t CodePoints(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The qps form: brackets round the text, padded to 40 % more letters than it has.
std::string Stretched(std::string_view text) {
    const size_t letters = CodePoints(text);
    const size_t target = static_cast<size_t>(std::ceil(static_cast<double>(letters) * 1.4));
    // The brackets count towards the target: 9 letters give a target of 13 and so 2 tildes. For 1
    // letter the target is 2, and the test keeps the unsigned subtraction from wrapping.
    const size_t padding = target > letters + 2 ? target - letters - 2 : 0;
    std::string out = "[";
    out.append(text);
    out.append(padding, '~');
    out += ']';
    return out;
}

std::string Lookup(std::string_view key, std::string_view one, std::string_view many, unsigned long n, bool counted) {
    const Language language = g_inUse.load(std::memory_order_relaxed);
    // The English rule picks between the two source texts; a translation is picked further down by
    // its own catalogue's rule, which may have more forms.
    const bool useMany = counted && PluralForm(Language::En, n) == 1;
    const std::string_view english = useMany ? many : one;
    if (language == Language::Qps) return Stretched(english);
    const Table::Catalogue* catalogue = CatalogueOf(language);
    const std::string_view forms = catalogue ? Find(*catalogue, key) : std::string_view();
    if (!catalogue || forms.empty()) return std::string(english);
    return std::string(Form(forms, counted ? static_cast<int>(catalogue->plural(n)) : 0));
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters because tolower is undefined for negative values other than EOF, which a
    // signed char from UTF-8 text can hold.
    for (char& c : out) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const std::vector<LanguageInfo>& Choosable() {
    static const std::vector<LanguageInfo> languages = {
        {Language::En, "en", "English", false},    {Language::Es, "es", "Español", false},
        {Language::Fr, "fr", "Français", false},   {Language::De, "de", "Deutsch", false},
        {Language::It, "it", "Italiano", false},   {Language::PtBr, "pt-BR", "Português (Brasil)", false},
        {Language::Nl, "nl", "Nederlands", false}, {Language::Pl, "pl", "Polski", false},
        {Language::Ar, "ar", "العربية", true},     {Language::ZhHans, "zh-Hans", "中文（简体）", false},
    };
    return languages;
}

Language FromCode(std::string_view code) {
    // Both sides are lowered before comparing, so "PT_br" and "pt-BR" meet as "pt-br".
    const std::string wanted = Lower(code);
    if (wanted == "qps") return Language::Qps;
    for (const LanguageInfo& info : Choosable())
        if (Lower(info.code) == wanted) return info.language;
    return Language::System;
}

const char* Code(Language language) {
    if (language == Language::Qps) return "qps";
    for (const LanguageInfo& info : Choosable())
        if (info.language == language) return info.code;
    return "en";
}

Language FromSaved(int value) {
    // Searching the offered languages instead of casting turns 100 (Qps) or a stray number into
    // System.
    for (const LanguageInfo& info : Choosable())
        if (static_cast<int>(info.language) == value) return info.language;
    return Language::System;
}

Language FromSystem(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // "pt_BR.UTF-8@euro" -> "pt-br"; the language is what comes before the region.
        const std::string full = Lower(name.substr(0, name.find_first_of(".@")));
        const std::string base = full.substr(0, full.find('-'));
        // Portuguese and Chinese are settled before FromCode, which knows "pt-BR" and "zh-Hans"
        // but not the bare "pt" or "zh".
        if (base == "pt") return Language::PtBr;    // the one Portuguese the game has
        if (base == "zh") return Language::ZhHans;  // the one Chinese the game has
        if (const Language language = FromCode(base); language != Language::System && language != Language::Qps)
            return language;
    }
    return Language::System;
}

void Use(Language language) {
    g_inUse.store(language == Language::System ? Language::En : language, std::memory_order_relaxed);
}

Language InUse() { return g_inUse.load(std::memory_order_relaxed); }

bool RightToLeft() {
    const Language language = InUse();
    for (const LanguageInfo& info : Choosable())
        if (info.language == language) return info.rightToLeft;
    return false;
}

int PluralForm(Language language, unsigned long n) {
    const Table::Catalogue* catalogue = CatalogueOf(language);
    if (!catalogue) return n == 1 ? 0 : 1;
    return static_cast<int>(catalogue->plural(n));
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(pattern.size());
    // A value is appended whole and not scanned again, so braces inside it stay as they are.
    // Fill("{1} of {0}", {"5", "3"}) gives "3 of 5"; "{}", "{x}" and an index without a value are
    // copied as written.
    for (size_t i = 0; i < pattern.size(); ++i) {
        const size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
        if (close != std::string_view::npos && close > i + 1) {
            const std::string_view digits = pattern.substr(i + 1, close - i - 1);
            if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                digits.size() <= 2) {
                const size_t index = static_cast<size_t>(std::stoi(std::string(digits)));
                if (index < values.size()) {
                    out.append(*(values.begin() + index));
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string Verbatim(std::string_view text) { return InUse() == Language::Qps ? Stretched(text) : std::string(text); }

std::string KeepLeftToRight(std::string_view sum) {
    if (!RightToLeft()) return std::string(sum);
    // U+2066 opens a left-to-right isolate and U+2069 closes it, so the text after the sum keeps
    // its own direction.
    return "\u2066" + std::string(sum) + "\u2069";
}

}  // namespace Texts

std::string Tr(const char* english) { return Texts::Lookup(english, english, english, 1, false); }

std::string TrC(const char* context, const char* english) {
    // The joined key has to match the table's form. The plain English goes along separately, so
    // the context does not show when the fallback is used.
    const std::string key = std::string(context) + '\x04' + english;
    return Texts::Lookup(key, english, english, 1, false);
}

std::string TrN(const char* one, const char* many, unsigned long n) { return Texts::Lookup(one, one, many, n, true); }

std::string TextKey::text() const {
    // A default TextKey has no English text and gives an empty string without a lookup.
    if (!english) return {};
    return context ? TrC(context, english) : Tr(english);
}
