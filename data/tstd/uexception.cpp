#include "data/tstd/uexception.h"

#include "data/tstd/umsgexception.h"
#include "data/unicore/text.h"

namespace tstd {

uexception::~uexception() = default;

const char* uexception::what() const noexcept
{
    try {
        what_ = unicore::utf32_to_utf8(message().c_str());
    } catch (...) {
        what_.clear();
    }
    return what_.c_str();
}

umsgexception::~umsgexception() = default;

} // namespace tstd
