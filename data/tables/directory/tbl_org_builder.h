#pragma once

#include "data/query/qit_table_idxfilter.h"
#include "data/tables/map/tbl_adprop.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_org.h"

#include <cstdint>
#include <memory>

namespace VortData {

class srv_idx_impl;

// Fills one orgdata per organization on which the organization scan stands and hands it to
// the callback. Adds its column scans to the organization scan (which owns them) at
// construction. Lives for one enumeration or list run, on one thread; the table and the scans
// must outlive it. Column and index errors pass through.
class tbl_org::orgdata_builder
{
public:
    // What the organization list supplies instead of the builder's own parts.
    struct list_parts
    {
        // The name scan already in the organization scan (a substring filter, say); null: the
        // builder adds a plain one.
        qit_table_scan::data_field_base<const wchar_t*>* name = nullptr;
        // The organizations' advertising properties within a rubric, positioned on it.
        std::unique_ptr<tbl_adprop::i_query_orgadprop> adprop;
        // A filial scan driven by the "org" key of "fil", coupled to the organization scan so
        // that it stands on the current organization's first accepted filial; null: the
        // builder walks all filials of each organization itself.
        qit_table_idxfilter* filials = nullptr;
    };

    orgdata_builder(org_callback callback, qit_table_filter& organizations, const tbl_org& table);
    orgdata_builder(org_callback callback, qit_table_filter& organizations, const tbl_org& table, list_parts parts);
    ~orgdata_builder();
    orgdata_builder(const orgdata_builder&) = delete;
    orgdata_builder& operator=(const orgdata_builder&) = delete;

    // Fills the record of `row`, on which the organization scan stands, and calls the
    // callback; its answer. An empty callback throws boost::bad_function_call.
    bool emit_record(std::uint32_t row);
    // Organizations handed to the callback so far.
    unsigned int count() const { return count_; }

private:
    void collect_filials(std::uint32_t row);
    void merge_always_shown(std::uint32_t row, const std::vector<std::uint32_t>& found);
    void fill_fields(std::uint32_t row);

    org_callback callback_;
    const tbl_org& table_;
    qit_table_idxfilter own_filials_;
    qit_table_idxfilter* filials_ = nullptr;
    bool own_start_ = false;
    const srv_idx_impl* always_show_ = nullptr;
    std::unique_ptr<tbl_address_elem::i_query_mapcoord_cached> addresses_;
    std::unique_ptr<tbl_adprop::i_query_orgadprop> adprop_;
    std::unique_ptr<tbl_fil::i_query_basecardscan> filial_comments_;
    unsigned int count_ = 0;
    template <class T>
    using scan = qit_table_scan::data_field_base<T>*;
    scan<const wchar_t*> name_ = nullptr;
    scan<bool> adv_ = nullptr;
    scan<unsigned int> ad_listpos_ = nullptr;
    scan<const wchar_t*> ad_comment_ = nullptr;
    scan<const wchar_t*> ad_microcomment_ = nullptr;
    scan<unsigned int> ad_microcomment_warning_ = nullptr, ad_file_ = nullptr, ad_level_ = nullptr, id_ = nullptr,
                       ad_banner_ = nullptr, ad_banner_warning_ = nullptr, ad_discount_file_ = nullptr,
                       main_plusone_fil_ = nullptr;
    std::vector<std::uint32_t> found_;
    orgdata record_;
};

} // namespace VortData
