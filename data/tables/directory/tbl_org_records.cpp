#include "data/tables/directory/tbl_org_builder.h"

#include "data/query/qit_index_lookup.h"
#include "data/columns/table_scan_columns.h"
#include "data/columns/column_scan_reader.h"
#include "data/container/database.h"
#include "data/tables/index/idx_org_to_alwaysshowfil.h"
#include "data/tables/index/idx_rub_to_org.h"
#include "data/tables/directory/tbl_org_columns.h"
#include "data/tables/directory/tbl_org_firstpage.h"

#include <algorithm>

namespace VortData {

namespace {

template <class C, class T>
qit_table_scan::data_field_base<T>* add_scan(qit_table_scan& scan, const std::unique_ptr<srv_fld_data_file_gen>& column)
{
    if (!column)
        return nullptr;
    return scan.add_field_scan(scan_reader<C>(*column));
}

} // namespace

tbl_org::orgdata_builder::orgdata_builder(org_callback callback, qit_table_filter& organizations, const tbl_org& table)
    : orgdata_builder(std::move(callback), organizations, table, list_parts())
{
}

tbl_org::orgdata_builder::orgdata_builder(org_callback callback, qit_table_filter& organizations, const tbl_org& table,
                                          list_parts parts)
    : callback_(std::move(callback)), table_(table), adprop_(std::move(parts.adprop))
{
    database& db = table.db();
    always_show_ = db.get_table<idx_org_to_alwaysshowfil>();
    const columns& optional = table.optional();
    name_ = parts.name != nullptr ? parts.name
                                  : organizations.add_field_scan(scan_reader<org_columns::name>(table.name_field()));
    // Only the columns a record reads are moved with the scan: within a rubric its advertising
    // properties replace the organization's own banner, micro-comment and list position.
    const bool own_ad_properties = !adprop_;
    adv_ = add_scan<org_columns::flag, bool>(organizations, optional.adv);
    ad_comment_ = add_scan<org_columns::text, const wchar_t*>(organizations, optional.ad_comment);
    if (own_ad_properties) {
        ad_microcomment_ = add_scan<org_columns::text, const wchar_t*>(organizations, optional.ad_microcomment);
        ad_microcomment_warning_ =
            add_scan<org_columns::number, unsigned int>(organizations, optional.ad_microcomment_warning);
    }
    ad_file_ = add_scan<org_columns::number, unsigned int>(organizations, optional.ad_file);
    ad_level_ = add_scan<org_columns::number, unsigned int>(organizations, optional.ad_level);
    if (own_ad_properties)
        ad_listpos_ = add_scan<org_columns::number, unsigned int>(organizations, optional.ad_listpos);
    id_ = organizations.add_field_scan(scan_reader<org_columns::id>(table.id_field()));
    if (own_ad_properties) {
        ad_banner_ = add_scan<org_columns::number, unsigned int>(organizations, optional.ad_banner);
        ad_banner_warning_ = add_scan<org_columns::number, unsigned int>(organizations, optional.ad_banner_warning);
    }
    const tbl_fil* filials = db.get_table<tbl_fil>();
    if (filials != nullptr)
        filial_comments_ = filials->get_basecardscan_query();
    ad_discount_file_ = add_scan<org_columns::number, unsigned int>(organizations, optional.ad_discount_file);
    if (parts.filials != nullptr) {
        filials_ = parts.filials;
    } else if (filials != nullptr && filials->fields().org) {
        add_index_driver<column_storage::grouped, 0x4000>(own_filials_, *filials->fields().org);
        filials_ = &own_filials_;
        own_start_ = true;
    }
    if (filials_ != nullptr) {
        if (const tbl_address_elem* addresses = db.get_table<tbl_address_elem>())
            addresses_ = addresses->get_mapcoord_cached_query();
    }
    main_plusone_fil_ = add_scan<org_columns::count, unsigned int>(organizations, optional.main_plusone_fil);
    // Room for the filials of most organizations, so that filling records rarely grows them.
    found_.reserve(16);
    record_.fils.reserve(16);
}

tbl_org::orgdata_builder::~orgdata_builder() = default;

void tbl_org::orgdata_builder::collect_filials(std::uint32_t row)
{
    found_.clear();
    if (filials_ == nullptr)
        return;
    if (own_start_ && !filials_->find_value(row))
        return;
    qit_table_scan::data_field_base<unsigned int>* key = filials_->driving_scan();
    if (key == nullptr || key->value() != row)
        return;
    do
        found_.push_back(filials_->row());
    while (filials_->next(1) && key->value() == row);
}

void tbl_org::orgdata_builder::merge_always_shown(std::uint32_t row, const std::vector<std::uint32_t>& found)
{
    std::vector<orgdata_fil>& fils = record_.fils;
    fils.clear();
    if (found.empty())
        return;
    std::unique_ptr<std::vector<unsigned int>> shown;
    if (always_show_ != nullptr)
        shown = always_show_->lookup_all(row);
    if (shown)
        std::sort(shown->begin(), shown->end());
    static const std::vector<unsigned int> none;
    const std::vector<unsigned int>& always = shown ? *shown : none;
    std::size_t i = 0, j = 0;
    while (i < found.size() || j < always.size()) {
        const bool take_found = j == always.size() || (i < found.size() && found[i] <= always[j]);
        const bool take_always = i == found.size() || (j < always.size() && always[j] <= found[i]);
        orgdata_fil entry(take_found ? found[i] : always[j]);
        entry.always_show = take_always;
        entry.added = take_always && !take_found;
        if (fils.empty() || fils.back().fil != entry.fil)
            fils.push_back(entry);
        else if (take_always)
            fils.back().always_show = true;
        i += take_found;
        j += take_always;
    }
    if (addresses_) {
        for (orgdata_fil& entry : fils) {
            entry.located = addresses_->lookup_fil(entry.fil);
            if (entry.located != 0 && addresses_->has_coords()) {
                entry.has_coords = true;
                entry.x = addresses_->map_x();
                entry.y = addresses_->map_y();
            }
        }
    }
}

void tbl_org::orgdata_builder::fill_fields(std::uint32_t row)
{
    orgdata& r = record_;
    const bool positioned = adprop_ && adprop_->find_org(row);
    r.row = row;
    r.name = scan_value(name_);
    r.adv = scan_value(adv_);
    r.ad_level = scan_value(ad_level_);
    r.id = scan_value(id_);
    if (adprop_) {
        r.ad_banner = positioned ? adprop_->ad_banner() : 0;
        r.ad_banner_warning = positioned ? adprop_->ad_banner_warning() : 0;
        r.ad_microcomment = positioned ? adprop_->ad_microcomment() : nullptr;
        r.ad_microcomment_warning = positioned ? adprop_->ad_microcomment_warning() : 0;
        r.ad_listpos = positioned ? adprop_->ad_listpos() : 0;
    } else {
        r.ad_banner = scan_value(ad_banner_);
        r.ad_banner_warning = scan_value(ad_banner_warning_);
        const wchar_t* micro = scan_value(ad_microcomment_);
        const bool has_micro = micro != nullptr && *micro != L'\0';
        r.ad_microcomment = has_micro ? micro : nullptr;
        r.ad_microcomment_warning = has_micro ? scan_value(ad_microcomment_warning_) : 0;
        r.ad_listpos = scan_value(ad_listpos_);
    }
    r.ad_file = scan_value(ad_file_);
    const wchar_t* comment = scan_value(ad_comment_);
    if (r.ad_file != 0)
        r.ad_kind = 1;
    else if ((comment != nullptr && *comment != L'\0') ||
             (filial_comments_ && filial_comments_->select(row) && filial_comments_->has_ad_comment()))
        r.ad_kind = 2;
    else
        r.ad_kind = 0;
    r.has_ad_discount_file = scan_value(ad_discount_file_) != 0;
    r.main_plusone_fil = scan_value(main_plusone_fil_);
}

bool tbl_org::orgdata_builder::emit_record(std::uint32_t row)
{
    collect_filials(row);
    merge_always_shown(row, found_);
    ++count_;
    fill_fields(row);
    return callback_(record_);
}

namespace {

// Walks the accepted organizations from row 1 until `visit` returns false.
template <class Visit>
void walk(qit_table_filter& scan, Visit visit)
{
    for (bool found = scan.next_accepted(1); found; found = scan.next(1))
        if (!visit(scan.row()))
            return;
}

} // namespace

unsigned int tbl_org::get_by_name(org_callback callback, const wchar_t* text) const
{
    qit_table_filter scan;
    orgdata_builder::list_parts parts;
    const org_columns::name::reader_type names = scan_reader<org_columns::name>(name_column_);
    if (text != nullptr && *text != L'\0')
        parts.name = scan.add_substring_filter(names, text, database_->language_operations());
    else
        parts.name = scan.add_field_scan(names);
    orgdata_builder builder(std::move(callback), scan, *this, std::move(parts));
    walk(scan, [&](std::uint32_t row) { return builder.emit_record(row); });
    return builder.count();
}

unsigned int tbl_org::get_names(name_callback callback, const wchar_t* text) const
{
    qit_table_filter scan;
    const org_columns::name::reader_type names = scan_reader<org_columns::name>(name_column_);
    qit_table_scan::data_field_base<const wchar_t*>* name =
        (text != nullptr && *text != L'\0')
            ? static_cast<qit_table_scan::data_field_base<const wchar_t*>*>(
                  scan.add_substring_filter(names, text, database_->language_operations()))
            : scan.add_field_scan(names);
    unsigned int accepted = 0;
    walk(scan, [&](std::uint32_t row) {
        if (!callback(row, name->value()))
            return false;
        ++accepted;
        return true;
    });
    return accepted;
}

unsigned int tbl_org::get_firstpage(org_callback callback) const
{
    const tbl_org_firstpage* firstpage = database_->get_table<tbl_org_firstpage>();
    if (firstpage == nullptr)
        return 0;
    const std::unique_ptr<std::vector<unsigned int>> rows = firstpage->get_firstpage_orgs();
    if (!rows || rows->empty())
        return 0;
    qit_table_filter scan;
    orgdata_builder builder(std::move(callback), scan, *this);
    for (unsigned int row : *rows)
        if (row != 0 && scan.set_row(row) && !builder.emit_record(row))
            break;
    return builder.count();
}

unsigned int tbl_org::get_by_org(org_callback callback, std::uint32_t row) const
{
    if (row == 0)
        return 0;
    qit_table_filter scan;
    orgdata_builder builder(std::move(callback), scan, *this);
    if (scan.set_row(row))
        builder.emit_record(row);
    return builder.count();
}

unsigned int tbl_org::get_by_index(org_callback callback, const srv_idx_impl* index, std::uint32_t key) const
{
    if (index == nullptr)
        return 0;
    qit_index_lookup lookup(*index);
    if (!lookup.find(key))
        return 0;
    qit_table_filter scan;
    orgdata_builder builder(std::move(callback), scan, *this);
    do {
        const std::uint32_t row = lookup.value();
        if (row != 0 && scan.set_row(row) && !builder.emit_record(row))
            break;
    } while (lookup.next());
    return builder.count();
}

unsigned int tbl_org::get_by_rub(org_callback callback, std::uint32_t rubric) const
{
    return get_by_index(std::move(callback), database_->get_table<idx_rub_to_org>(), rubric);
}

} // namespace VortData
