#pragma once

// The small demo city with the rows the filter tests read set by hand.

#include "tests/directory/DirectoryCity.h"

#include "data/container/database.h"
#include "data/container/vort_data_file.h"
#include "data/tables/directory/tbl_fil.h"
#include "search/unifilter/qzdat/ICartoProxy.h"

#include <map>
#include <utility>

namespace TestSupport {

// Filial 1 has addresses 1 and 2 (1 first), filial 2 address 3, filial 3 none. Filial 1 has a
// phone and a web site among its contacts, filial 2 a phone and an e-mail address, no other
// filial has contacts. Filial 1 pays by types 2, 1, 2 (in that order), filial 2 by type 3,
// filial 3 not at all. Rubric links: only those `WithRubricRows` sets. Addresses 1..3
// are on the map at known points, address 4 is not. Station 1 stops at objects 1 and 2 of map
// layer 7, station 2 at objects 3 and 4, station 3 at object 9 only, station 4 nowhere.
inline DirectoryCity& WithFilterRows(DirectoryCity& city)
{
    using Row = DirectoryCity::Row;
    city.Set("address_elem", 1, Row{{"map_oid", 11u}, {"map_x", 100}, {"map_y", 200}, {"priority", 0u}});
    city.Set("address_elem", 2, Row{{"map_oid", 12u}, {"map_x", -50}, {"map_y", 7}, {"priority", 4u}});
    city.Set("address_elem", 3, Row{{"map_oid", 13u}, {"map_x", 3000}, {"map_y", -3000}, {"priority", 0u}});
    city.Set("address_elem", 4, Row{{"map_oid", 0u}, {"map_x", 5}, {"map_y", 5}});
    city.Replace("fil_address", {Row{{"fil", 1u}, {"address", 1u}}, Row{{"fil", 1u}, {"address", 2u}},
                                 Row{{"fil", 2u}, {"address", 3u}}});
    city.Replace("fil_contact", {Row{{"fil", 1u}, {"type", std::uint32_t('p')}}, Row{{"fil", 1u}, {"type", std::uint32_t('w')}},
                                 Row{{"fil", 2u}, {"type", std::uint32_t('p')}}, Row{{"fil", 2u}, {"type", std::uint32_t('m')}}});
    city.Replace("fil_payment", {Row{{"fil", 1u}, {"payment", 2u}}, Row{{"fil", 1u}, {"payment", 1u}},
                                 Row{{"fil", 1u}, {"payment", 2u}}, Row{{"fil", 2u}, {"payment", 3u}}});
    city.Replace("ctr_st_stop", {Row{{"station", 1u}, {"layer", 7u}, {"oid", 1u}}, Row{{"station", 1u}, {"layer", 7u}, {"oid", 2u}},
                                 Row{{"station", 2u}, {"layer", 7u}, {"oid", 3u}}, Row{{"station", 2u}, {"layer", 7u}, {"oid", 4u}},
                                 Row{{"station", 3u}, {"layer", 7u}, {"oid", 9u}}});
    return city;
}

// Organization `org` belongs to rubric 5, filial 2 to rubric 7; nothing else has a rubric.
// Organization `org` has an "ad_discount_file"; filial 2 has a discount ending at 1000, filial 3
// one whose end reads as negative, so it has always ended.
inline DirectoryCity& WithRubricRows(DirectoryCity& city, std::uint32_t org)
{
    using Row = DirectoryCity::Row;
    city.Set("org", org, Row{{"ad_discount_file", 1u}});
    city.Replace("ad_discounts", {Row{{"fil", 2u}, {"org", 0u}, {"begin_time", 5000u}, {"end_time", 1000u}},
                                  Row{{"fil", 3u}, {"org", 0u}, {"end_time", 0xFFFFFF00u}}});
    city.Replace("org_rub", {Row{{"org", org}, {"rub", 5u}}});
    city.Replace("fil_rub", {Row{{"fil", 2u}, {"rub", 7u}}});
    return city;
}

// Schedules: row 1 round the clock, row 2 Monday 09:00-18:00, row 3 no XML at all. Filial 1 is
// open round the clock, filials 2 and 3 share row 2, filial 4 names no schedule, filial 5 the bad
// row, filial 6 a row past the table.
inline DirectoryCity& WithWorkTimeRows(DirectoryCity& city)
{
    using Row = DirectoryCity::Row;
    std::wstring whole = L"<schedule>";
    for (const wchar_t* day : {L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat", L"Sun"})
        whole += std::wstring(L"<day label=\"") + day + L"\"><working_hours from=\"00:00\" to=\"24:00\"/></day>";
    whole += L"</schedule>";
    city.Replace("wrk_time", {Row{{"schedule", whole}},
                              Row{{"schedule", std::wstring(L"<schedule><day label=\"Mon\"><working_hours from=\"09:00\" "
                                                            L"to=\"18:00\"/></day></schedule>")}},
                              Row{{"schedule", std::wstring(L"opening soon")}}});
    const std::uint32_t rows[] = {1, 2, 2, 0, 3, 99};
    for (std::uint32_t fil = 1; fil <= 6; ++fil)
        city.Set("fil", fil, Row{{"wrk_time", rows[fil - 1]}});
    return city;
}

// Extra attributes (the demo city's description: payment "cd", "cs", "qr" any of; comfort "wf",
// "pk", "tr" each wanted; an untagged service category "dl", "tk"): filial 1 "cd wf", filial 2
// "cs", filial 3 "cd wf pk", filial 4 none (an empty text), filial 5 an unknown tag, filial 6
// "wf".
inline DirectoryCity& WithAttributeRows(DirectoryCity& city)
{
    using Row = DirectoryCity::Row;
    const char* const texts[] = {"cdwf", "cs", "cdwfpk", "", "zz", "wf"};
    for (std::uint32_t fil = 1; fil <= 6; ++fil)
        city.Set("fil", fil, Row{{"xfilters", std::string(texts[fil - 1])}});
    return city;
}

// Monday 1970-01-05 at hh:mm, in the filters' local seconds.
inline std::int64_t MondayAt(int hour, int minute)
{
    return 4 * 86400LL + hour * 3600 + minute * 60;
}

// The filter city with the rubric rows over the organization of filial 1, built once.
inline const boost::shared_ptr<VortData::vort_data_file>& FilterTestCity()
{
    static const boost::shared_ptr<VortData::vort_data_file> file = [] {
        DirectoryCity plain;
        const auto first = WithFilterRows(plain).Open();
        const std::uint32_t org = first->database()->get_table<VortData::tbl_fil>()->get_org_query()->org_of(1);
        DirectoryCity city;
        WithAttributeRows(WithWorkTimeRows(WithFilterRows(city)));
        return WithRubricRows(city, org).Open();
    }();
    return file;
}

// The map objects of layer row 7 by number; every other object is unknown.
class FakeCartoProxy : public UniFilter::ICartoProxy
{
public:
    boost::optional<Carto::Point2d<int>> GetObjectPoint(unsigned int layer_row, unsigned int object) override
    {
        ++calls;
        const auto found = objects.find({layer_row, object});
        if (found == objects.end())
            return boost::none;
        return found->second;
    }

    std::map<std::pair<unsigned int, unsigned int>, Carto::Point2d<int>> objects{
        {{7, 1}, {10, 10}}, {{7, 2}, {20, 31}}, {{7, 3}, {-3, 0}}, {{7, 4}, {0, 0}}};
    int calls = 0;
};

} // namespace TestSupport
