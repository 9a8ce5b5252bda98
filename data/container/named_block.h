#pragma once

#include "data/unicore/file_view.h"

#include <string>

namespace VortData {

// One entry of a block directory: its name and the view of its bytes.
struct named_block
{
    std::string name;
    unicore::data_view view;
};

} // namespace VortData
