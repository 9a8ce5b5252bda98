#include "data/tables/directory/tbl_org_list.h"

#include "data/tables/directory/filter_phone.h"
#include "data/query/filter_spatial_container.h"
#include "data/query/i_filter_spatial.h"
#include "data/query/qit_index_lookup.h"
#include "data/query/srv_filter_idxval.h"
#include "data/query/srv_filter_kfk.h"
#include "data/query/srv_or_free_filter.h"
#include "data/columns/column_scan_reader.h"
#include "data/container/database.h"
#include "data/tables/directory/district_filial_sets.h"
#include "data/tables/index/idx_addrelem_to_fil.h"
#include "data/tables/index/idx_district_to_fil.h"
#include "data/tables/index/idx_map_to_fil.h"
#include "data/tables/index/idx_rub_to_org.h"
#include "data/tables/directory/tbl_fil_contact.h"
#include "data/tables/directory/tbl_fil_phone.h"
#include "data/tables/directory/tbl_org_builder.h"
#include "data/tables/directory/tbl_org_columns.h"
#include "data/tables/directory/tbl_org_list_filters.h"
#include "data/tables/directory/tbl_rub3.h"
#include "data/unicore/exception.h"

#include <algorithm>
#include <cwchar>
#include <list>
#include <set>

namespace VortData {

namespace {

using row_list = std::vector<std::uint32_t>;

void add_values(row_list& rows, const srv_idx_impl* index, std::uint32_t key)
{
    if (index == nullptr)
        return;
    if (const std::unique_ptr<std::vector<unsigned int>> values = index->lookup_all(key))
        rows.insert(rows.end(), values->begin(), values->end());
}

boost::shared_ptr<const row_list> sorted_set(row_list rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return boost::shared_ptr<const row_list>(new row_list(std::move(rows)));
}

// Rows with stored phone texts matching the typed phone (the older filial phone table).
class phone_text_filter
{
public:
    phone_text_filter(const srv_fld_data_file_gen& phones, const std::wstring& text, int mode)
        : reader_(phones.get_data_file(), 0x8000), filter_(text, mode)
    {
    }
    bool seek(std::uint32_t row)
    {
        row_ = row;
        return reader_.seek(row);
    }
    int distance()
    {
        const wchar_t* phone = reader_.value();
        const std::size_t length = phone != nullptr ? std::wcslen(phone) : 0;
        return filter_.match(phone, length, default_phone_format.data(), default_phone_format.size()) ? 0 : 1;
    }
    std::uint32_t sought_row() const { return row_; }

private:
    srv_field_separate_val_file<const wchar_t*, srv_fld_data_file_gen::data_file> reader_;
    filter_phone filter_;
    std::uint32_t row_ = 0;
};

// Accepts exactly one filial.
class local_fil_filter : public tbl_org::i_external_index_filter
{
public:
    explicit local_fil_filter(std::uint32_t fil) : fil_(fil) {}
    int distance_to_accepted(unsigned int row) override { return row <= fil_ ? int(fil_ - row) : -1; }

private:
    std::uint32_t fil_;
};

// Filials whose organization is among the rubric's organizations (and, given the sorted
// organizations of the list's district, among those too). The organization filters reject
// every other organization anyway; at the filial level this lets the filial scan jump from one
// such organization's run of filials to the next instead of testing each filial.
class rubric_org_fil_filter : public tbl_org::i_external_index_filter
{
public:
    rubric_org_fil_filter(const srv_idx_impl& rub_to_org, std::uint32_t rubric, const tbl_fil& fil,
                          const row_set* district_orgs)
        : orgs_(rub_to_org.lookup_all(rubric)), filials_(fil.get_org_query())
    {
        if (!orgs_)
            return;
        std::sort(orgs_->begin(), orgs_->end());
        if (district_orgs != nullptr)
            orgs_->erase(std::remove_if(orgs_->begin(), orgs_->end(),
                                        [&](unsigned int org) { return !district_orgs->contains(org); }),
                         orgs_->end());
    }
    int distance_to_accepted(unsigned int row) override
    {
        const std::uint32_t org = filials_->org_of(row);
        if (org == 0 || !orgs_)
            return -1;
        auto next = std::lower_bound(orgs_->begin(), orgs_->end(), org);
        if (next != orgs_->end() && *next == org)
            return 0;
        for (; next != orgs_->end(); ++next)
            if (const std::uint32_t first = filials_->first_fil(*next))
                return first > row ? int(first - row) : 0;
        return -1;
    }

private:
    std::unique_ptr<std::vector<unsigned int>> orgs_;
    std::unique_ptr<tbl_fil::i_query_org> filials_;
};

} // namespace

class tbl_org::list_by_params : public tbl_org::i_list_by_params
{
public:
    explicit list_by_params(const tbl_org& table) : table_(&table), db_(&table.db()) {}

    void add_org_filter(const boost::shared_ptr<i_external_index_filter>& filter) override
    {
        org_filters_.push_back(filter);
    }
    void add_fil_filter(const boost::shared_ptr<i_external_index_filter>& filter) override
    {
        fil_filters_.push_back(filter);
    }
    bool can_filter_by_street() override
    {
        return db_->has_table<idx_addrelem_to_fil>() && db_->has_table<tbl_address_elem>() && db_->has_table<tbl_fil>();
    }
    void set_street(std::uint32_t street, std::unique_ptr<i_filter_spatial>& street_area) override
    {
        street_ = street;
        street_area_ = std::move(street_area);
    }
    bool can_filter_by_address() override { return db_->has_table<idx_addrelem_to_fil>() && db_->has_table<tbl_fil>(); }
    void set_address(std::uint32_t address) override { address_ = address; }
    bool can_filter_by_map_object() override
    {
        return db_->has_table<tbl_fil>() && db_->has_table<tbl_address_elem>() &&
               (db_->has_table<idx_map_to_fil>() || db_->has_table<idx_addrelem_to_fil>());
    }
    void set_map_object(std::uint32_t map_object) override { map_object_ = map_object; }
    bool can_filter_by_rubric() override
    {
        return db_->directory().find(idx_rub_to_org::name_) != nullptr && db_->has_table<tbl_rub3>();
    }
    void set_rubric(std::uint32_t rubric) override { rubric_ = rubric; }
    bool can_filter_by_district() override { return db_->has_table<idx_district_to_fil>() && db_->has_table<tbl_fil>(); }
    void set_district(std::uint32_t district) override { district_ = district; }
    bool can_filter_by_name() override { return true; }
    void set_name(const wchar_t* text) override { name_ = text != nullptr ? text : L""; }
    bool can_filter_by_phone() override
    {
        return db_->has_table<tbl_fil_contact>() || db_->has_table<tbl_fil_phone>();
    }
    void set_phone(const wchar_t* text, int mode) override
    {
        phone_ = text != nullptr ? text : L"";
        phone_mode_ = mode;
    }
    bool can_filter_by_eaddr() override { return db_->has_table<tbl_fil>(); }
    void set_eaddr(const wchar_t* text) override { eaddr_ = text != nullptr ? text : L""; }
    bool can_filter_by_area() override
    {
        const tbl_address_elem* addresses = db_->get_table<tbl_address_elem>();
        return addresses != nullptr && addresses->map_x_field() != nullptr && addresses->map_y_field() != nullptr;
    }
    void add_area(std::unique_ptr<i_filter_spatial>& area) override
    {
        if (!area_) {
            area_ = std::move(area);
            return;
        }
        if (container_ == nullptr) {
            auto container = std::make_unique<filter_spatial_container>();
            container->add(area_);
            container_ = container.get();
            area_ = std::move(container);
        }
        container_->add(area);
    }
    bool can_filter_by_ad_level() override { return table_->optional().ad_level != nullptr; }
    void set_ad_level_only() override { ad_level_only_ = true; }

    unsigned int run(org_callback callback) override;

private:
    // The filial scan and the scans it is joined to; declared so that the scans referred to
    // outlive the filters referring to them.
    struct filial_scans
    {
        std::list<qit_table_idxfilter> contacts;
        qit_table_idxfilter filials;
    };

    bool passes_area(std::uint32_t address);
    // The district rule, and the filial scan joined to the organization scan; the district's
    // kept sets when it uses them.
    std::shared_ptr<const district_filial_sets::sets> add_district(qit_table_filter& organizations,
                                                                   qit_table_idxfilter& filials);
    // False when the location rules leave no filial.
    bool add_location(qit_table_idxfilter& filials);
    void add_contacts(filial_scans& scans);
    row_list street_candidates(const tbl_address_elem& addresses, const srv_idx_impl& addrelem_to_fil);
    row_list area_candidates(const tbl_address_elem& addresses, const srv_idx_impl* map_to_fil,
                            const srv_idx_impl* addrelem_to_fil, const i_filter_spatial* street_area,
                            const i_filter_spatial* area);
    bool needs_filials() const
    {
        return street_ != 0 || address_ != 0 || district_ != 0 || map_object_ != 0 || !phone_.empty() ||
               !eaddr_.empty() || !fil_filters_.empty() || rubric_ != 0 || area_ != nullptr;
    }

    const tbl_org* table_;
    database* db_;
    std::uint32_t street_ = 0, address_ = 0, map_object_ = 0, rubric_ = 0, district_ = 0;
    std::wstring phone_, name_, eaddr_;
    std::vector<boost::shared_ptr<i_external_index_filter>> org_filters_, fil_filters_;
    std::unique_ptr<i_filter_spatial> area_;
    std::unique_ptr<i_filter_spatial> street_area_;
    filter_spatial_container* container_ = nullptr;   // owned through area_
    bool ad_level_only_ = false;
    int phone_mode_ = 0;
    std::unique_ptr<tbl_address_elem::i_query_mapoid> mapoid_;   // one run's area checks
};

bool tbl_org::list_by_params::passes_area(std::uint32_t address)
{
    return mapoid_->lookup(address) != 0 && mapoid_->has_coords() &&
           area_->check(mapoid_->map_x(), mapoid_->map_y());
}

row_list tbl_org::list_by_params::street_candidates(const tbl_address_elem& addresses,
                                                   const srv_idx_impl& addrelem_to_fil)
{
    row_list rows;
    addresses.enum_street_dir_ids(
        [&](unsigned int address) {
            if (!mapoid_ || passes_area(address))
                add_values(rows, &addrelem_to_fil, address);
            return true;
        },
        street_);
    return rows;
}

row_list tbl_org::list_by_params::area_candidates(const tbl_address_elem& addresses, const srv_idx_impl* map_to_fil,
                                                 const srv_idx_impl* addrelem_to_fil,
                                                 const i_filter_spatial* street_area, const i_filter_spatial* area)
{
    row_list rows;
    std::set<unsigned int> taken;
    const std::unique_ptr<tbl_address_elem::i_query_mapcoord_scan> scan = addresses.get_mapcoord_scan_query(true);
    const std::unique_ptr<tbl_address_elem::i_query_street> streets = addresses.get_street_query();
    for (bool found = scan && scan->first(); found; found = scan->next()) {
        const unsigned int map_oid = scan->map_oid();
        const int x = scan->map_x(), y = scan->map_y();
        if (map_oid == 0 || taken.count(map_oid) != 0 || (area != nullptr && !area->check(x, y)))
            continue;
        const unsigned int address = scan->address_elem();
        if (street_area != nullptr && !street_area->check(x, y)) {
            if (streets->street(address) == street_)
                add_values(rows, addrelem_to_fil, address);
            if (map_to_fil == nullptr)
                taken.insert(map_oid);
            continue;
        }
        if (map_to_fil != nullptr)
            add_values(rows, map_to_fil, map_oid);
        else
            add_values(rows, addrelem_to_fil, address);
        taken.insert(map_oid);
    }
    return rows;
}

bool tbl_org::list_by_params::add_location(qit_table_idxfilter& filials)
{
    const tbl_address_elem* addresses = db_->get_table<tbl_address_elem>();
    const srv_idx_impl* addrelem_to_fil = db_->get_table<idx_addrelem_to_fil>();
    const srv_idx_impl* map_to_fil = db_->get_table<idx_map_to_fil>();
    if (area_ && addresses != nullptr)
        mapoid_ = addresses->get_mapoid_query();
    if (address_ != 0) {
        if (mapoid_ && !passes_area(address_))
            return false;
        if (addrelem_to_fil != nullptr)
            filials.add_free_filter(srv_filter_idxval(qit_index_lookup(*addrelem_to_fil), address_));
        return true;
    }
    if (street_ != 0 && addrelem_to_fil != nullptr && addresses != nullptr) {
        const row_list rows = street_area_ ? area_candidates(*addresses, map_to_fil, addrelem_to_fil,
                                                            street_area_.get(), area_.get())
                                          : street_candidates(*addresses, *addrelem_to_fil);
        filials.add_free_filter(org_list::candidate_filter(sorted_set(rows)));
        return true;
    }
    if (map_object_ != 0) {
        const std::uint32_t address = addresses != nullptr ? addresses->get_map2addr_query()->address_elem(map_object_) : 0;
        if (address == 0 || (mapoid_ && !passes_area(address)))
            return false;
        if (map_to_fil != nullptr)
            filials.add_free_filter(srv_filter_idxval(qit_index_lookup(*map_to_fil), map_object_));
        else if (addrelem_to_fil != nullptr)
            filials.add_free_filter(srv_filter_idxval(qit_index_lookup(*addrelem_to_fil), address));
        else
            return false;
        return true;
    }
    if (mapoid_) {
        if (map_to_fil == nullptr && addrelem_to_fil == nullptr)
            throw unicore::exception("");
        filials.add_free_filter(org_list::candidate_filter(
            sorted_set(area_candidates(*addresses, map_to_fil, map_to_fil ? nullptr : addrelem_to_fil, nullptr,
                                       area_.get()))));
    }
    return true;
}

std::shared_ptr<const district_filial_sets::sets> tbl_org::list_by_params::add_district(
    qit_table_filter& organizations, qit_table_idxfilter& filials)
{
    const srv_idx_impl* index = district_ != 0 ? db_->get_table<idx_district_to_fil>() : nullptr;
    const std::shared_ptr<const district_filial_sets::sets> district =
        index != nullptr ? table_->district_sets().of(district_) : nullptr;
    // Only organizations owning one of the district's filials can be accepted through the
    // filial scan: they are picked out before the scan is consulted.
    if (district)
        organizations.add_free_filter(org_list::row_set_filter(std::shared_ptr<const row_set>(district, &district->orgs)));
    organizations.add_free_filter(srv_filter_kfk(&filials));
    if (district)
        filials.add_free_filter(org_list::row_set_filter(std::shared_ptr<const row_set>(district, &district->filials)));
    else if (index != nullptr)
        filials.add_free_filter(srv_filter_idxval(qit_index_lookup(*index), district_));
    return district;
}

void tbl_org::list_by_params::add_contacts(filial_scans& scans)
{
    auto joined_scan = [&](const srv_ifld_data_file_gen& key) -> qit_table_idxfilter& {
        scans.contacts.emplace_back();
        qit_table_idxfilter& scan = scans.contacts.back();
        scan.add_idxstart(srv_field_grouped_val_file<unsigned int, srv_ifld_data_file_gen::data_file>(key.get_data_file(),
                                                                                                      0x4000));
        scans.filials.add_free_filter(srv_filter_kfk(&scan));
        return scan;
    };
    const boost::shared_ptr<LangService::LangServiceOp> language = db_->language_operations();
    if (const tbl_fil_contact* contacts = db_->get_table<tbl_fil_contact>()) {
        if (!eaddr_.empty()) {
            qit_table_idxfilter& scan = joined_scan(*contacts->fields().fil);
            if (std::unique_ptr<tbl_fil_contact::eaddr_pure_reader> pure = contacts->get_eaddr_pure_reader())
                scan.add_free_filter(org_list::text_filter(std::move(pure), contacts->get_eaddr_reader(), eaddr_, language));
            else
                scan.add_free_filter(org_list::text_filter(contacts->get_eaddr_reader(), eaddr_, language));
        }
        if (!phone_.empty())
            contacts->add_contact_phone_filter(joined_scan(*contacts->fields().fil), phone_, phone_mode_);
        return;
    }
    if (!eaddr_.empty()) {
        const tbl_fil::columns& columns = db_->get_table<tbl_fil>()->fields();
        srv_or_free_filter either;
        for (const srv_fld_data_file_gen* column : {columns.http.get(), columns.mailto.get()})
            if (column != nullptr)
                either.add(org_list::text_filter(
                    std::make_unique<org_list::text_filter::grouped_reader>(column->get_data_file(), 0x8000), nullptr,
                    eaddr_, language));
        scans.filials.add_free_filter(either);
    }
    if (!phone_.empty()) {
        if (const tbl_fil_phone* phones = db_->get_table<tbl_fil_phone>())
            joined_scan(phones->fil_field()).add_free_filter(phone_text_filter(phones->phone_field(), phone_, phone_mode_));
    }
}

unsigned int tbl_org::list_by_params::run(org_callback callback)
{
    const tbl_org& table = *table_;
    filial_scans scans;
    qit_table_filter organizations;
    orgdata_builder::list_parts parts;
    const srv_idx_impl* rub_to_org = rubric_ != 0 ? db_->get_table<idx_rub_to_org>() : nullptr;
    if (rubric_ != 0) {
        if (rub_to_org != nullptr)
            organizations.add_free_filter(srv_filter_idxval(qit_index_lookup(*rub_to_org), rubric_));
        if (const tbl_adprop* adprop = db_->get_table<tbl_adprop>()) {
            parts.adprop = adprop->get_query_orgadprop();
            parts.adprop->seek(rubric_);
        }
    }
    for (const auto& filter : org_filters_)
        organizations.add_free_filter(org_list::external_filter(filter));
    if (ad_level_only_ && table.optional().ad_level)
        organizations.add_flag_filter(scan_reader<org_columns::number>(*table.optional().ad_level));
    mapoid_.reset();
    const tbl_fil* filials = db_->get_table<tbl_fil>();
    if (needs_filials() && filials != nullptr && filials->fields().org) {
        scans.filials.add_idxstart(srv_field_grouped_val_file<unsigned int, srv_ifld_data_file_gen::data_file>(
            filials->fields().org->get_data_file(), 0x4000));
        if (!add_location(scans.filials))
            return 0;
        const std::shared_ptr<const district_filial_sets::sets> district = add_district(organizations, scans.filials);
        // The rubric's filial filters serve this run only: the parameters stay as they were set.
        std::vector<boost::shared_ptr<i_external_index_filter>> filial_filters = fil_filters_;
        if (rubric_ != 0) {
            if (rub_to_org != nullptr)
                filial_filters.push_back(boost::shared_ptr<i_external_index_filter>(new rubric_org_fil_filter(
                    *rub_to_org, rubric_, *filials, district ? &district->orgs : nullptr)));
            filial_filters.push_back(
                boost::shared_ptr<i_external_index_filter>(new org_list::filter_fil_by_rub_ext(*db_, rubric_)));
        }
        for (const auto& filter : filial_filters)
            scans.filials.add_free_filter(org_list::external_filter(filter));
        add_contacts(scans);
        parts.filials = &scans.filials;
    }
    const org_columns::name::reader_type names = scan_reader<org_columns::name>(table.name_field());
    if (!name_.empty())
        parts.name = organizations.add_substring_filter(names, name_, db_->language_operations());
    else
        parts.name = organizations.add_field_scan(names);
    orgdata_builder builder(std::move(callback), organizations, table, std::move(parts));
    for (bool found = organizations.next_accepted(1); found; found = organizations.next(1))
        if (!builder.emit_record(organizations.row()))
            break;
    return builder.count();
}

std::unique_ptr<tbl_org::i_list_by_params> tbl_org::get_list_by_params_query() const
{
    return std::make_unique<list_by_params>(*this);
}

unsigned int tbl_org::get_by_fil(org_callback callback, std::uint32_t fil) const
{
    if (fil == 0)
        return 0;
    const std::unique_ptr<i_list_by_params> list = get_list_by_params_query();
    list->add_fil_filter(boost::shared_ptr<i_external_index_filter>(new local_fil_filter(fil)));
    return list->run(std::move(callback));
}

} // namespace VortData
