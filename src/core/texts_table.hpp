#pragma once
// The catalogues as scripts/catalogues writes them from po/*.po into the build folder: one
// table per language, only its translated entries, sorted by key for a binary search.
#include <cstddef>
#include <cstdint>

#include "core/texts.hpp"

namespace Texts::Table {

struct Entry {
    const char* key;     // the English text; "context\x04text" for a text with a context
    const char* forms;   // the translation: for a counted text each form, '\0' after each
    uint16_t formsSize;  // bytes of `forms` with every '\0'
};

struct Catalogue {
    Language language;
    unsigned long (*plural)(unsigned long n);
    const Entry* entries;
    size_t count;
};

extern const Catalogue kCatalogues[];
extern const size_t kCatalogueCount;

}  // namespace Texts::Table
