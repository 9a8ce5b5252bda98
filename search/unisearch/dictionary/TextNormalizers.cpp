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

SystemUppercaser::SystemUppercaser(const boost::shared_ptr<LangService::LangServiceOp>& language) : language(language) {}

void SystemUppercaser::PreNormalize(std::wstring& text) const
{
    if (language)
        text = language->ToUpper(text);
    const auto end = text.find(L'\0');
    if (end != std::wstring::npos)
        text.resize(end);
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
            const auto found = automaton.FindTransitions(state, int32_t(text[i]));
            if (found.first == found.second)
                break;
            state = automaton.transitionTargets[found.first];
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
    std::wstring working = word;
    for (const auto& step : normalizers)
        step->PreNormalize(working);
    std::wstring result(working.begin(), working.end());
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
