#pragma once

#include "search/unisearch/dictionary/PackedAutomaton.h"

#include <cstdint>
#include <string>

namespace UniSearch { namespace Dictionary { namespace Impl {

// The end marker of a spelling that transliteration produced; 0 ends the query word itself.
constexpr int32_t TransliteratedEndLabel = int32_t(0x80000001u);

// A search pattern: a packed automaton over the spellings of a query word and its start state
// (0 for an empty pattern). End markers lead to the state numbered the count of states.
struct Pattern
{
    PackedAutomaton automaton;
    uint32_t root = 0;
};

class PatternBuilder
{
public:
    virtual ~PatternBuilder() = default;
    // Replaces `pattern` by the pattern of `word` (already normalised); mode 1 adds the spellings
    // the transliteration rules allow. Throws std::bad_alloc only.
    virtual void BuildPattern(Pattern& pattern, const std::wstring& word, int mode) const = 0;
};

// Builds patterns with the dictionary's transliteration rules: the word, and every string that
// replaces non-overlapping occurrences of rule sources in it by one of their targets (replaced
// text is never replaced again). Immutable after construction; any thread may build patterns.
class TranslitPatternBuilder : public PatternBuilder
{
public:
    // The rule table at byte `table` of the dictionary section of `size` bytes (0: none): a
    // one-way count, a two-way count, then the rules (source, target; the two-way ones last), each
    // string little-endian UTF-32 units up to a 0 unit. Throws unicore::exception "Corrupted
    // dictionary" when the table does not lie wholly within the section.
    TranslitPatternBuilder(const uint8_t* section, uint32_t size, uint32_t table);
    // Without rules: every pattern spells the word alone.
    TranslitPatternBuilder();

    void BuildPattern(Pattern& pattern, const std::wstring& word, int mode) const override;

private:
    void Compile(const std::vector<std::pair<std::wstring, std::wstring>>& pairs);

    // The trie of the rule sources; where a source ends, label 0 names its alternatives' start.
    PackedAutomaton sources;
    // The target strings of each source, minimised; each ends with label 0.
    PackedAutomaton alternatives;
    uint32_t root = 0;
};

}}} // namespace UniSearch::Dictionary::Impl
