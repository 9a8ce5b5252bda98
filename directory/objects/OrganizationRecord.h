#pragma once

#include <vector>

namespace Directory {

// One organization of a rubric's organization list, with its filials.
struct OrganizationRecord
{
    int organizationId = 0;
    std::vector<int> filialIds;
};

} // namespace Directory
