#pragma once

#include "tools/datafile_builder/style_writer.h"

namespace StyleTest {

// An RLE greyscale TGA file of the given packets, with switches that damage its header.
using TgaWriter = datafile_builder::tga_writer;

} // namespace StyleTest
