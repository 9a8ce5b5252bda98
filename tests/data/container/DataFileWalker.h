#pragma once

#include "data/unicore/file_view.h"

#include <cstddef>

// Opens a data file and reads everything the container offers: meta header, sections, options,
// databases, map blocks, and every block of every directory read as a directory in turn.
// Answers the number of blocks visited; the container's exceptions are caught and end the walk.
std::size_t walk_data_file(const unicore::data_file& file, bool verify);
