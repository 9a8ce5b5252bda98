#pragma once

#include "search/unisearch/dictionary/PackedAutomaton.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace LangService {
class LangServiceOp;
}

namespace UniSearch { namespace Dictionary { namespace Impl {

// One step of a normalisation: a first pass over the word, then a second once every step's
// first pass has run. Immutable after construction; any thread may use it.
class StringNormalizer
{
public:
    virtual ~StringNormalizer() = default;
    virtual void PreNormalize(std::wstring& text) const = 0;
    virtual void PostNormalize(std::wstring& text) const = 0;
};

// Upper-cases the word by the language's case mapping (first pass); the text ends at a 0 unit.
class SystemUppercaser : public StringNormalizer
{
public:
    explicit SystemUppercaser(const boost::shared_ptr<LangService::LangServiceOp>& language);
    void PreNormalize(std::wstring& text) const override;
    void PostNormalize(std::wstring&) const override {}

private:
    static constexpr std::size_t kSimpleUpperLimit = 0x800;

    boost::shared_ptr<LangService::LangServiceOp> language;
    // The one-unit upper case of each code point below the limit; 0 where the language maps it
    // otherwise (or not at all).
    std::vector<wchar_t> simple_upper;
};

// Rewrites the word by the dictionary's replacement rules (second pass): left to right, at each
// position the longest rule source that starts there is replaced by its target and scanning
// goes on after the inserted text. For a source given twice the first rule holds; empty sources
// never apply.
class SimpleNormalizer : public StringNormalizer
{
public:
    // The rules as (source, target) pairs, in table order.
    explicit SimpleNormalizer(const std::vector<std::pair<std::wstring, std::wstring>>& rules);
    void PreNormalize(std::wstring&) const override {}
    void PostNormalize(std::wstring& text) const override;

private:
    static constexpr uint32_t kNoState = 0xFFFFFFFFu;
    static constexpr std::size_t kFirstStepLimit = 0x800;

    // The state after `c` from `state`; kNoState when there is no such transition.
    uint32_t Step(uint32_t state, wchar_t c) const;

    PackedAutomaton automaton;
    std::vector<std::wstring> replacements;
    uint32_t root = 0;
    // The root's target for each small character, so that most positions need no search.
    std::vector<uint32_t> first_step;
};

class TextNormalizer
{
public:
    virtual ~TextNormalizer() = default;
    virtual std::wstring Normalize(const std::wstring& word) const = 0;
};

// Runs every step's first pass in chain order, then every step's second pass.
class TextNormalizerImpl : public TextNormalizer
{
public:
    std::wstring Normalize(const std::wstring& word) const override;

    std::vector<boost::shared_ptr<StringNormalizer>> normalizers;
};

// The rules of the replacement table at byte `table` of the dictionary section of `size` bytes
// (0: none, so no rule): a count, then per rule a source and a target, each little-endian UTF-32
// units up to a 0 unit. Throws unicore::exception "Corrupted dictionary" when the table does not
// lie wholly within the section.
boost::shared_ptr<SimpleNormalizer> MakeSimpleNormalizer(const uint8_t* section, uint32_t size, uint32_t table);
boost::shared_ptr<SystemUppercaser> MakeSystemUppercaser(const boost::shared_ptr<LangService::LangServiceOp>& language);
// An empty chain; the caller appends the steps.
boost::shared_ptr<TextNormalizerImpl> MakeTextNormalizer();

// The (source, target) pairs of a rule table at byte `pos` of the section, in table order; none
// for position 0. Throws "Corrupted dictionary" when a string or the count runs past the section.
std::vector<std::pair<std::wstring, std::wstring>> ReadRuleTable(const uint8_t* section, uint32_t size, uint32_t pos);
// `count` (source, target) pairs from byte `pos` of the section, with the same checks.
std::vector<std::pair<std::wstring, std::wstring>> ReadRulePairs(const uint8_t* section, uint32_t size, uint64_t pos,
                                                                 uint64_t count);
// The little-endian word at byte `pos`; "Corrupted dictionary" when it is not wholly inside.
uint32_t ReadRuleWord(const uint8_t* section, uint32_t size, uint64_t pos);

}}} // namespace UniSearch::Dictionary::Impl
