#pragma once

#include "data/tables/directory/tbl_org.h"

#include <cstdint>
#include <memory>

namespace VortData {

class i_filter_spatial;

// The organization list by parameters: organizations matching the organization-level
// parameters (rubric, name, advertisers only, caller filters) that own, once any filial-level
// parameter is set, a filial matching all of those (address, street, map object, area,
// district, phone, e-mail or web address, caller filters); each record lists exactly those
// filials. Set parameters in any order, then run as often as wanted; runs do not change the
// parameters. Owns its area filters and shares the external filters with the caller; the
// table must outlive it. One thread. A parameter the data file cannot serve is skipped by run
// (the can_filter_by_* answers tell beforehand).
class tbl_org::i_list_by_params
{
public:
    virtual ~i_list_by_params() = default;
    virtual void add_org_filter(const boost::shared_ptr<i_external_index_filter>& filter) = 0;
    virtual void add_fil_filter(const boost::shared_ptr<i_external_index_filter>& filter) = 0;
    virtual bool can_filter_by_street() = 0;
    // Takes the street area (may be empty); the previous one is dropped.
    virtual void set_street(std::uint32_t street, std::unique_ptr<i_filter_spatial>& street_area) = 0;
    virtual bool can_filter_by_address() = 0;
    virtual void set_address(std::uint32_t address) = 0;
    virtual bool can_filter_by_map_object() = 0;
    virtual void set_map_object(std::uint32_t map_object) = 0;
    virtual bool can_filter_by_rubric() = 0;
    virtual void set_rubric(std::uint32_t rubric) = 0;
    virtual bool can_filter_by_district() = 0;
    virtual void set_district(std::uint32_t district) = 0;
    virtual bool can_filter_by_name() = 0;
    virtual void set_name(const wchar_t* text) = 0;
    virtual bool can_filter_by_phone() = 0;
    virtual void set_phone(const wchar_t* text, int mode) = 0;
    virtual bool can_filter_by_eaddr() = 0;
    virtual void set_eaddr(const wchar_t* text) = 0;
    virtual bool can_filter_by_area() = 0;
    // Takes the filter; several areas intersect.
    virtual void add_area(std::unique_ptr<i_filter_spatial>& area) = 0;
    virtual bool can_filter_by_ad_level() = 0;
    virtual void set_ad_level_only() = 0;
    // Hands each matching organization to `callback` until it returns false; returns how many
    // it handed over. Column, index and callback exceptions pass through; an area rule the
    // data file has no filial index for throws unicore::exception with an empty message.
    virtual unsigned int run(org_callback callback) = 0;
};

} // namespace VortData
