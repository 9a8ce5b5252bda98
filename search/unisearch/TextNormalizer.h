#pragma once

#include "search/unisearch/PatternMatcher.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace LangService {
class LangServiceOp;
}

namespace UniSearch { namespace Dictionary { namespace Impl {

// One member of a normaliser chain: a first and a second step over a word.
class StringNormalizer
{
public:
    virtual ~StringNormalizer() = default;
    virtual void First(std::wstring& word) const = 0;
    virtual void Second(std::wstring& word) const = 0;
};

// Upper-cases by the language's case mapping.
class SystemUppercaser : public StringNormalizer
{
public:
    explicit SystemUppercaser(boost::shared_ptr<LangService::LangServiceOp> language);
    void First(std::wstring& word) const override;
    void Second(std::wstring&) const override {}

private:
    boost::shared_ptr<LangService::LangServiceOp> language_;
};

// Maps characters by the dictionary's replacement rules. The rule table is kept for the rule
// reader; without one, and until rules are read, words pass unchanged.
class SimpleNormalizer : public StringNormalizer
{
public:
    explicit SimpleNormalizer(const uint8_t* table) : table_(table) {}
    void First(std::wstring&) const override {}
    void Second(std::wstring&) const override {}

private:
    const uint8_t* table_;
};

class TextNormalizer
{
public:
    virtual ~TextNormalizer() = default;
    virtual std::wstring Normalize(const std::wstring& word) const = 0;
};

// Runs every member's first step in chain order, then every member's second step.
class TextNormalizerImpl : public TextNormalizer
{
public:
    std::wstring Normalize(const std::wstring& word) const override;
    std::vector<boost::shared_ptr<StringNormalizer>> chain;
};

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
