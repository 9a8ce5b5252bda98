#pragma once

// Rule tables as the dictionary section stores them: little-endian 32-bit words, each string
// its UTF-32 units and a 0 unit.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

using RuleList = std::vector<std::pair<std::wstring, std::wstring>>;

inline void PutWord(std::vector<uint8_t>& bytes, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(word >> (8 * i)));
}

inline void PutRules(std::vector<uint8_t>& bytes, const RuleList& rules)
{
    for (const auto& rule : rules) {
        for (const std::wstring* text : {&rule.first, &rule.second}) {
            for (wchar_t c : *text)
                PutWord(bytes, uint32_t(c));
            PutWord(bytes, 0);
        }
    }
}

} // namespace TestSupport
