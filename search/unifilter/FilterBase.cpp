#include "search/unifilter/FilterBase.h"

#include "search/unifilter/FiltersFactory.h"

namespace UniFilter {
namespace Impl {

std::string FilterBase::GetId() const
{
    return descriptor->GetId();
}

int FilterBase::GetType() const
{
    return descriptor->GetType();
}

} // namespace Impl
} // namespace UniFilter
