// Writes the seed corpus of fuzz_lzma: a few small files packed by the wrapper itself.
#include "data/lzma/LzmaFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string dir = argv[1];
    const std::string texts[] = {"", "a", "city guide city guide city guide city guide",
                                 std::string(3000, 'x') + "tail", std::string(200, '\x01')};
    int index = 0;
    for (const std::string& text : texts) {
        const std::string plain = dir + "/plain.tmp";
        std::FILE* file = std::fopen(plain.c_str(), "wb");
        if (!file)
            return 1;
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        LZMA::ProgressContext context = LZMA::ProgressContext();
        context.level = index % 2 ? 9 : 0;
        const std::string seed = dir + "/seed" + std::to_string(index++) + ".lzma";
        if (!LZMA::CompressFile(plain.c_str(), seed.c_str(), context, nullptr))
            return 1;
        std::remove(plain.c_str());
    }
    return 0;
}
