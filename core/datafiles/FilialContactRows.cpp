#include "core/datafiles/FilialContactRows.h"

namespace Core {

FilialContactRows::FilialContactRows(const VortData::tbl_fil_contact& table)
    : rows_(*table.fields().fil), grpname_(table.fields().grpname), phExt_(table.fields().ph_ext),
      eaddrName_(table.fields().eaddr_name), eaddrPure_(table.fields().eaddr_pure), comment_(table.fields().comment),
      phone_(table.fields().phone), eaddr_(table.fields().eaddr), type_(table.fields().type),
      phFormat_(table.fields().ph_format)
{
}

} // namespace Core
