#pragma once

#include "data/columns/column_reader.h"

namespace VortData {

// The column declarations of the organization table: value type, storage and read cache.
namespace org_columns {

using name = column_reader<const wchar_t*, column_storage::separate, 0x10000>;
using id = column_reader<unsigned int, column_storage::separate, 0x4000>;
// "ad_comment", "ad_article", "ad_microcomment", "ad_comment_html", "ad_discount_article"
using text = column_reader<const wchar_t*, column_storage::grouped, 0x8000>;
// "ad_banner", "ad_file", "ad_level", "ad_listpos", "ad_discount_file", the warnings, "popularity"
using number = column_reader<unsigned int, column_storage::grouped, 0x4000>;
// "adv", "has_discounts", "is_service"
using flag = column_reader<bool, column_storage::grouped, 0x2000>;
// "real_fil_count", "main_plusone_fil"
using count = column_reader<unsigned int, column_storage::separate, 0x4000>;

} // namespace org_columns

} // namespace VortData
