#pragma once

namespace Directory {

// An organization of the directory, as other parts tell it from other objects.
class IOrganization
{
public:
    virtual ~IOrganization() = default;
};

// A branch (filial) of an organization, as other parts tell it from other objects.
class IOrganizationFilial
{
public:
    virtual ~IOrganizationFilial() = default;
};

} // namespace Directory
