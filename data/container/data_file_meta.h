#pragma once

#include "data/unicore/file_view.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VortData {

// The meta header of a data file (its section 1): dates as OLE automation days, names,
// icons, texts and the alignment of the aligned section. Parsed once, never changed; fields are
// read directly. Construction always checks the inner CRC and throws on any fault
// ("unsupported header version", data_check_exception "CRC verification failed.",
// "unavailable part requested: " + key, the read errors of the file layer).
class data_file_meta
{
public:
    explicit data_file_meta(const unicore::data_view& payload);

    double bd = 0;
    double bvd = 0;
    double mpd = 0;
    std::wstring name;
    std::uint16_t arch = 0;
    double uad = 0;
    double ed = 0;
    double ewd = 0;
    std::vector<unsigned char> ic16;
    std::vector<unsigned char> ic32;
    std::wstring cpt;
    std::wstring fbn;
    std::vector<std::uint32_t> cset;
    std::wstring minfo;
    std::wstring lang;
    std::wstring stat;
    std::uint32_t ada = 0;   // 0: the aligned section uses 4
    std::string nen;
    std::string cntren;
    std::uint16_t sstat = 0;
};

} // namespace VortData
