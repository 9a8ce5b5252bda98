// The extra-attribute and result-filter description readers over arbitrary ".meta" texts: the
// first never throws, the second only unicore::exception; what they accept feeds the slice
// factory and the extra-attribute text reader.
#include "data/extra/field_extra_attribute_reader.h"
#include "data/extra/field_xfilters_slice.h"
#include "data/unicore/exception.h"

#include <boost/make_shared.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace VortData::Extra;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto extra = field_extra_parser::parse(text);
    try {
        group_attributes(text, extra);
    } catch (const unicore::exception&) {
    }

    try {
        const field_xfilters_slice_factory factory(boost::make_shared<field_xfilters_metadata>(text));
        const auto all = factory.create(text.c_str());
        const auto head = factory.create(text.substr(size / 2).c_str());
        all.matches(head);
        (all | head).matches(all - head);
    } catch (const unicore::exception&) {
    }
    return 0;
}
