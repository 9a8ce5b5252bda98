// Feeds arbitrary text to the plural-forms reader: it either fails with its own exception or
// returns forms that are none of them empty.
#include "data/langservice/PluralForms.h"
#include "data/unicore/exception.h"
#include "data/unicore/text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::wstring text = unicore::utf8_string_to_utf32(std::string(reinterpret_cast<const char*>(data), size));
    try {
        for (const auto& form : LangService::Impl::ReadPluralForms(text))
            if (form.second.empty() || form.first < LangService::Impl::zero || form.first > LangService::Impl::other)
                std::abort();
    } catch (const unicore::exception&) {
    }
    return 0;
}
