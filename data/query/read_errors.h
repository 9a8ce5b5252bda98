#pragma once

namespace VortData {

// Throw the data layer's fixed read failures (std::runtime_error with the format's messages).
[[noreturn]] void throw_read_beyond_end();
[[noreturn]] void throw_invalid_wide_string();

} // namespace VortData
