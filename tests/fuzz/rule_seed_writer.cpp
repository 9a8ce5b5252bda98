// Writes the seeds of fuzz_rule_tables into the directory given as the only argument: small
// replacement and transliteration tables at byte 4.
#include "tests/search/unisearch/dictionary/RuleTableBytes.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: rule_seed_writer DIR\n");
        return 2;
    }
    const std::vector<TestSupport::RuleList> tables = {
        {},
        {{L"A", L"X"}, {L"AB", L"Y"}},
        {{L"\u0401", L"\u0415"}, {L"A", L"AA"}, {L"", L"Q"}},
        {{L"A", L"X"}, {L"A", L"Y"}, {L"B", L""}},
    };
    int index = 0;
    for (const auto& rules : tables) {
        std::vector<uint8_t> bytes(4, 0);
        // Read as a replacement table the first word is the count; read as a transliteration
        // table it is the one-way count and the second word the two-way count.
        TestSupport::PutWord(bytes, uint32_t(rules.size()));
        TestSupport::PutWord(bytes, 0);
        TestSupport::PutRules(bytes, rules);
        const std::string path = std::string(argv[1]) + "/seed" + std::to_string(index++);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0)
            return 1;
    }
    return 0;
}
