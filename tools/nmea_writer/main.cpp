// Writes an NMEA log of a trip through the demo city.
// Usage: nmea_writer --trip drive|walk --out FILE [--start SECONDS_SINCE_1970]
#include "tools/nmea_writer/nmea_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    std::string trip = "drive";
    std::string out;
    nmea_writer::trip_options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--trip"))
            trip = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out"))
            out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--start"))
            options.start = std::strtoll(argv[i + 1], nullptr, 10);
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (out.empty() || (trip != "drive" && trip != "walk")) {
        std::fprintf(stderr, "usage: nmea_writer --trip drive|walk --out FILE [--start SECONDS]\n");
        return 2;
    }
    const auto samples = trip == "drive" ? nmea_writer::drive(options) : nmea_writer::walk(options);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << nmea_writer::log(samples);
    file.close();
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
