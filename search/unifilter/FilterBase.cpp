#include "search/unifilter/FilterBase.h"

#include "search/unifilter/FiltersFactory.h"

namespace UniFilter {
namespace Impl {

std::string FilterBase::GetId() const
{
    return GetDescriptor()->GetId();
}

int FilterBase::GetType() const
{
    return GetDescriptor()->GetType();
}

} // namespace Impl
} // namespace UniFilter
