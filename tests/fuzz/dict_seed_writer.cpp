// Writes the seeds of fuzz_dictdata into the directory given as the only argument: the test
// city's dictionary in every automaton width, with and without symbols and morphology.
#include "tests/search/unisearch/DictFixture.h"

#include <cstdio>
#include <string>

namespace {

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    namespace dd = datafile_builder::dict_data;
    if (argc != 2) {
        std::fprintf(stderr, "usage: dict_seed_writer DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    int index = 0;
    for (dd::width width : {dd::width::w8_24, dd::width::w16_16, dd::width::w32_32}) {
        for (std::uint32_t version : {0u, 3u}) {
            dd::model m = dictfixture::City();
            m.automaton_width = width;
            m.symbol_table = version != 0;
            m.word_info_version = version;
            m.hash_page_words = 4;
            m.paradigms = {{L"CAFE", L"CAFES"}};
            m.properties = {{L"Letters", L"ABC"}};
            m.pairs = {{L"a", L"b"}};
            if (!WriteFile(dir + "/seed" + std::to_string(index++) + ".dict", dd::write(m).data))
                return 1;
        }
    }
    return 0;
}
