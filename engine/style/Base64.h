#pragma once

#include <string>
#include <vector>

namespace MapSymbol {

// Decodes standard Base64, skipping every character outside the alphabet and "=". Decoding
// ends at a pad or at the end of the text; an unfinished group gives nothing. Never fails.
std::vector<char> base64_decode(const std::string& text);

} // namespace MapSymbol
