// Writes the seed corpus of fuzz_datafile: builder files, whole and slightly damaged.
#include "tools/datafile_builder/column_writer.h"
#include "tools/datafile_builder/datafile_builder.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed directory>\n", argv[0]);
        return 2;
    }
    namespace b = datafile_builder;
    const std::string dir = argv[1];
    try {
        const b::bytes sample = b::sample_file().build();
        b::write_file(dir + "/sample.vdf", sample);

        b::data_file plain;
        plain.main.add("map", b::bytes{1, 2});
        b::write_file(dir + "/plain.vdf", plain.build());

        b::data_file options = b::sample_file();
        b::options_block opt;
        opt.set_uint("wwformat", 1).set_text("rotr", "l").set_bounding_box({1, 2, 3, 4})
            .set_pairs("dphsb", {{L"\u0416", L"x"}}).set_uint("ssact", 0xFFFFFFFFu);
        options.main.add("opt2", opt.to_directory());
        options.meta.minfo = L"\u041c\u0438\u043d\u0441\u043a info";
        b::write_file(dir + "/options.vdf", options.build());

        b::write_file(dir + "/truncated.vdf", b::truncated(sample, sample.size() / 2));
        b::write_file(dir + "/flipped.vdf", b::bit_flipped(sample, sample.size() * 4));
        b::data_file wrong_crc = b::sample_file();
        wrong_crc.crc_override[1] = 7;
        b::write_file(dir + "/wrong_crc.vdf", wrong_crc.build());
        b::write_file(dir + "/table.vdf", b::sample_table_file().build());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
