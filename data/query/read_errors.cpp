#include "data/query/read_errors.h"

#include "data/unicore/cursor_reader.h"

#include <stdexcept>

namespace VortData {

void throw_read_beyond_end()
{
    throw std::runtime_error(unicore::kReadBeyondEnd);
}

void throw_invalid_wide_string()
{
    throw std::runtime_error(unicore::kInvalidWideString);
}

} // namespace VortData
