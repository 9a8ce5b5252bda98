#include "data/query/srv_or_free_filter.h"

namespace VortData {

srv_or_free_filter::srv_or_free_filter() : children_(new boost::ptr_vector<i_ff>) {}

bool srv_or_free_filter::seek(std::uint32_t row)
{
    bool any = false;
    for (i_ff& child : *children_) {
        child.result = child.seek(row);
        any = any || child.result;
    }
    current_ = any ? row : 0;
    return any;
}

int srv_or_free_filter::distance() const
{
    if (current_ == 0)
        return -1;
    bool considered = false;
    int result = -1;
    for (i_ff& child : *children_) {
        if (!child.result)
            continue;
        const int step = child.distance();
        if (step == 0)
            return 0;
        if (!considered || result == -1 || unsigned(step) < unsigned(result))
            result = step;
        considered = true;
    }
    return result;
}

} // namespace VortData
