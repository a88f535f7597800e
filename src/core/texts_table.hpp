#pragma once
// The catalogues as scripts/catalogues writes them from po/*.po into the build folder: the
// texts that some language translates, sorted by key for a binary search, and for each language
// where its translation of each of them starts in one block of its texts.
#include <cstddef>
#include <cstdint>

#include "core/texts.hpp"

namespace Texts::Table {

// Each the English text; "context\x04text" for a text with a context.
extern const char* const kKeys[];
extern const size_t kKeyCount;

struct Catalogue {
    Language language;
    unsigned long (*plural)(unsigned long n);
    // Key i's translation is forms[at[i]] up to forms[at[i + 1]]: for a counted text its forms
    // with a '\0' between each two; nothing when the language leaves it in English. Both are
    // null for a language that translates nothing.
    const char* forms;
    const uint16_t* at;
};

extern const Catalogue kCatalogues[];
extern const size_t kCatalogueCount;

}  // namespace Texts::Table
