#include "core/datafiles/OrganizationCardReader.h"

namespace Core {

OrganizationCardReader::OrganizationCardReader(const VortData::tbl_org& table)
    : id_(table.id_field()), name_(table.name_field()), adLevel_(table.optional().ad_level),
      adFile_(table.optional().ad_file), hasDiscounts_(table.optional().has_discounts)
{
}

bool OrganizationCardReader::Read(std::uint32_t row, Card& card)
{
    if (row == 0 || !id_.seek(row) || !name_.seek(row))
        return false;
    Card read;
    read.id = id_.at(row);
    read.name = name_.at(row);
    read.adLevel = adLevel_.at(row);
    read.adFile = adFile_.at(row);
    read.hasDiscounts = hasDiscounts_.at(row);
    card = read;
    return true;
}

} // namespace Core
