#pragma once

#include "search/unisearch/PatternMatcher.h"
#include "search/unisearch/dictionary/TextNormalizers.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace UniSearch { namespace Dictionary { namespace Impl {

// Builds the pattern of a query word: the word's own spelling, one state per character.
// The transliteration table is kept for the rule reader.
class TranslitPatternBuilder
{
public:
    explicit TranslitPatternBuilder(const uint8_t* table = nullptr) : table_(table) {}
    virtual ~TranslitPatternBuilder() = default;
    // `option` 1 asks for alternative word ends where the rules give them.
    virtual void Build(TranslitPattern& pattern, const std::wstring& word, int option) const;

private:
    const uint8_t* table_;
};

}}} // namespace UniSearch::Dictionary::Impl
