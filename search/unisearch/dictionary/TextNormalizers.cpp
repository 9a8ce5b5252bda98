#include "search/unisearch/dictionary/TextNormalizers.h"

#include "data/langservice/LangServiceOp.h"
#include "data/unicore/exception.h"
#include "search/unisearch/dictionary/AutomatonBuilder.h"

#include <boost/make_shared.hpp>

namespace UniSearch { namespace Dictionary { namespace Impl {
namespace {

[[noreturn]] void ThrowCorruptedTable()
{
    throw unicore::exception("Corrupted dictionary");
}

// The little-endian word at `pos`, which must lie wholly inside the section.
uint32_t RuleWord(const uint8_t* section, uint32_t size, uint64_t pos)
{
    if (pos > size || size - pos < 4)
        ThrowCorruptedTable();
    const uint8_t* p = section + pos;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// One wide string of a rule table: UTF-32 units up to a 0 unit; `pos` moves past the 0.
std::wstring ReadRuleString(const uint8_t* section, uint32_t size, uint64_t& pos)
{
    std::wstring text;
    for (;;) {
        const uint32_t unit = RuleWord(section, size, pos);
        pos += 4;
        if (unit == 0)
            return text;
        text.push_back(wchar_t(unit));
    }
}

} // namespace

std::vector<std::pair<std::wstring, std::wstring>> ReadRulePairs(const uint8_t* section, uint32_t size, uint64_t pos,
                                                                 uint64_t count)
{
    std::vector<std::pair<std::wstring, std::wstring>> rules;
    // Each rule holds two 0 units at least.
    if (pos > size || count * 8 > size - pos)
        ThrowCorruptedTable();
    rules.reserve(std::size_t(count));
    for (uint64_t i = 0; i < count; ++i) {
        std::wstring source = ReadRuleString(section, size, pos);
        std::wstring target = ReadRuleString(section, size, pos);
        rules.emplace_back(std::move(source), std::move(target));
    }
    return rules;
}

uint32_t ReadRuleWord(const uint8_t* section, uint32_t size, uint64_t pos)
{
    return RuleWord(section, size, pos);
}

std::vector<std::pair<std::wstring, std::wstring>> ReadRuleTable(const uint8_t* section, uint32_t size, uint32_t pos)
{
    if (pos == 0)
        return {};
    return ReadRulePairs(section, size, uint64_t(pos) + 4, RuleWord(section, size, pos));
}

SystemUppercaser::SystemUppercaser(const boost::shared_ptr<LangService::LangServiceOp>& language) : language(language)
{
    if (!language)
        return;
    // The language's own mapping of each small code point that maps to exactly one unit.
    simple_upper.assign(kSimpleUpperLimit, 0);
    for (wchar_t c = 1; c < wchar_t(kSimpleUpperLimit); ++c) {
        const std::wstring upper = language->ToUpper(std::wstring(1, c));
        if (upper.size() == 1 && upper[0] != 0)
            simple_upper[std::size_t(c)] = upper[0];
    }
}

void SystemUppercaser::PreNormalize(std::wstring& text) const
{
    const auto end = text.find(L'\0');
    if (end != std::wstring::npos)
        text.resize(end);
    if (!language)
        return;
    // The case mapping is per character: a word of small code points with one-unit mappings is
    // mapped from the table, any other through the language.
    std::wstring upper(text.size(), L'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        const wchar_t mapped = std::size_t(c) < simple_upper.size() ? simple_upper[std::size_t(c)] : 0;
        if (mapped == 0) {
            text = language->ToUpper(text);
            return;
        }
        upper[i] = mapped;
    }
    text.swap(upper);
}

SimpleNormalizer::SimpleNormalizer(const std::vector<std::pair<std::wstring, std::wstring>>& rules)
{
    AutomatonBuilder builder(AutomatonBuilder::Use::RuleTable);
    AutomatonBuilder::Handle start = builder.NewState();
    for (const auto& rule : rules) {
        if (rule.first.empty())
            continue;
        AutomatonBuilder::State* state = start.get();
        for (wchar_t c : rule.first) {
            AutomatonBuilder::Transition* next = AutomatonBuilder::FindTransition(state, int32_t(c));
            if (next == nullptr) {
                AutomatonBuilder::Handle fresh = builder.NewState();
                next = builder.AddTransition(state, int32_t(c), fresh.get());
            }
            state = next->target;
        }
        if (AutomatonBuilder::FindTransition(state, 0) != nullptr)
            continue;
        AutomatonBuilder::Handle leaf = builder.NewLeaf(uint32_t(replacements.size()));
        builder.AddTransition(state, 0, leaf.get());
        replacements.push_back(rule.second);
    }
    automaton = builder.Pack();
    root = start.get()->number;
    first_step.assign(kFirstStepLimit, kNoState);
    const auto range = automaton.TransitionRange(root);
    for (uint32_t t = range.first; t < range.second; ++t) {
        const int32_t label = int32_t(automaton.transitionLabels[t]);
        if (label > 0 && label < int32_t(kFirstStepLimit))
            first_step[std::size_t(label)] = automaton.transitionTargets[t];
    }
}

uint32_t SimpleNormalizer::Step(uint32_t state, wchar_t c) const
{
    if (state == root && std::size_t(c) < first_step.size() && c > 0)
        return first_step[std::size_t(c)];
    const auto found = automaton.FindTransitions(state, int32_t(c));
    return found.first == found.second ? kNoState : automaton.transitionTargets[found.first];
}

void SimpleNormalizer::PostNormalize(std::wstring& text) const
{
    if (root >= automaton.StateCount())
        return;
    std::size_t pos = 0;
    while (pos < text.size()) {
        uint32_t state = root;
        std::size_t match_end = 0;
        uint32_t rule = 0;
        for (std::size_t i = pos; i < text.size(); ++i) {
            state = Step(state, text[i]);
            if (state == kNoState)
                break;
            const auto range = automaton.TransitionRange(state);
            if (range.first < range.second && automaton.transitionLabels[range.first] == 0) {
                match_end = i + 1;
                rule = automaton.transitionTargets[range.first];
            }
        }
        if (match_end == 0) {
            ++pos;
            continue;
        }
        const std::wstring& target = replacements.at(rule);
        text.replace(pos, match_end - pos, target);
        pos += target.size();
    }
}

std::wstring TextNormalizerImpl::Normalize(const std::wstring& word) const
{
    std::wstring result = word;
    for (const auto& step : normalizers)
        step->PreNormalize(result);
    for (const auto& step : normalizers)
        step->PostNormalize(result);
    return result;
}

boost::shared_ptr<SimpleNormalizer> MakeSimpleNormalizer(const uint8_t* section, uint32_t size, uint32_t table)
{
    return boost::make_shared<SimpleNormalizer>(ReadRuleTable(section, size, table));
}

boost::shared_ptr<SystemUppercaser> MakeSystemUppercaser(const boost::shared_ptr<LangService::LangServiceOp>& language)
{
    return boost::make_shared<SystemUppercaser>(language);
}

boost::shared_ptr<TextNormalizerImpl> MakeTextNormalizer()
{
    return boost::make_shared<TextNormalizerImpl>();
}

}}} // namespace UniSearch::Dictionary::Impl
