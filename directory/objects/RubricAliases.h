#pragma once

#include "core/datafiles/AliasActiveObject.h"
#include "data/tables/directory/tbl_extra_attr_alias.h"
#include "data/tables/directory/tbl_rub3_alias.h"

namespace Directory {

// An alternative name of a third-level rubric ("inf:rub3_alias").
class Rubric3Alias : public Core::AliasActiveObject<VortData::tbl_rub3_alias>
{
public:
    using AliasActiveObject::AliasActiveObject;
};

// An alternative name of a rubric extra attribute ("inf:extra_attr_alias").
class Rubric3ExtraAttrAlias : public Core::AliasActiveObject<VortData::tbl_extra_attr_alias>
{
public:
    using AliasActiveObject::AliasActiveObject;
};

} // namespace Directory
