#pragma once

#include "core/datafiles/VortDataActiveObject.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_org.h"
#include "system/objects/IActiveObject.h"
#include "system/objects/IActiveObjectGroup.h"

#include <QString>

namespace Directory {

// An organization of the directory: a group whose members are its filials.
class IOrganization : public System::IActiveObjectGroup, public virtual Core::VortDataObjectType<VortData::tbl_org, true>
{
};

// A filial (branch) of an organization.
class IOrganizationFilial : public System::IActiveObject, public virtual Core::VortDataObjectType<VortData::tbl_fil, true>
{
public:
    // The building name and the address with the waymark, office and title line.
    virtual QString GetFullAddress() const = 0;
    virtual QString GetPostIndex() const = 0;
};

} // namespace Directory
