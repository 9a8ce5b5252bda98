#include "data/query/for_each_value.h"

#include "data/query/qit_index_lookup.h"

namespace VortData {

unsigned int for_each_value(qit_index_lookup& lookup, std::uint32_t key,
                            const boost::function<bool(unsigned int)>& function)
{
    if (function.empty())
        boost::throw_exception(boost::bad_function_call());
    if (!lookup.find(key))
        return 0;
    unsigned int calls = 0;
    do {
        ++calls;
        if (!function(lookup.value()))
            break;
    } while (lookup.next());
    return calls;
}

} // namespace VortData
