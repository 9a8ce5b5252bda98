#pragma once

// The directory's test city and components: a data-file component over a city it can swap,
// the directory manager with its screen services recorded, and the edits every test relies on.

#include "tests/core/datafiles/DirectoryDataFile.h"
#include "tests/directory/DirectoryCity.h"
#include "tests/system/objects/ActiveObjectTestSupport.h"

#include "core/datafiles/QueryCache.h"
#include "directory/manager/DirectoryManager.h"
#include "directory/objects/OrganizationFilial.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <thread>

namespace TestSupport {

// The manager with its screens replaced by a record of what was asked for.
class RecordingManager : public Directory::DirectoryManager
{
public:
    void OpenFilial(int filialId) override { openedFilials.push_back(filialId); }
    void OpenOrganizationFilials(int organizationId) override { openedOrganizations.push_back(organizationId); }
    void ShowFilialOnMap(Directory::OrganizationFilial* filial) override { shownOnMap.push_back(filial->GetId()); }

    std::vector<int> openedFilials, openedOrganizations, shownOnMap;
};

// Rows every directory test relies on. Organizations: 1 has the filials 1..3 and the rubrics
// 5 and 7, 2 (an advertiser) has only filial 4, 3 has none, the rest share filials 5..60, 4 (no
// advertiser) from filial 5 on. Filial 1 has the uid
// 5 * 2^32 + 7, the rubrics 7, 9, 3 and 2 and extra attributes of every category; filial 2 (second word 0) and filial 3 (gtk without
// its low 15 bits) have invalid uids. Extra attributes 1, 2 and 3 belong to the rubrics 5, 9
// and none. First-level rubric 1 holds "Cafes" and "Bars", over the third-level rubrics apple,
// Banana, 7 days and a Cyrillic name (1..4); rubric 2 over Same, an empty name, Same and Zoo (5..8).
// Metarubric 1 links the organizations 9, 3, 9, 7; metarubric 3 has an empty name. Building 5
// is served by organization 7 as a whole and through filial 15, and by filial 16 of type 99.
inline DirectoryCity& WithDirectoryRows(DirectoryCity& city, const wchar_t* warningPrefix = L"W")
{
    using Row = DirectoryCity::Row;
    const std::uint32_t filials = city.Plan().filials;
    for (std::uint32_t fil = 1; fil <= filials; ++fil) {
        const std::uint32_t org = fil <= 3 ? 1 : fil == 4 ? 2 : 4 + (fil - 5) * (city.Plan().organizations - 4) / (filials - 4);
        city.Set("fil", fil, {{"org", org}});
    }
    city.Set("fil", 1, {{"uid_gtk", 5u}, {"uid_pk", 7u},
                        {"extra", "<card/><wifi/><parking v='5'/><delivery v='a&amp;b'/><seats v='&lt;9&gt;'/>"}})
        .Set("fil", 2, {{"uid_pk", 0u}})
        .Set("fil", 3, {{"uid_gtk", 0x8000u}})
        .Set("fil", 4, {{"title", L"Title"}, {"office", L"Office"}, {"ad_comment", L""}})
        .Set("org", 1, {{"ad_level", 0xFFFFFFFFu}, {"ad_file", 0u}, {"ad_comment", L""}, {"ad_microcomment", L""}})
        .Set("org", 2, {{"ad_comment", L"\\iComment\\_one/i"}, {"ad_comment_warning", 2u}, {"ad_microcomment", L"Micro"},
                        {"ad_microcomment_warning", 3u}, {"ad_file", 1u}, {"ad_level", 2u}})
        .Set("org", 4, {{"ad_level", 0u}})
        .Set("rub2", 1, {{"name", L"Cafes"}})
        .Set("rub2", 2, {{"name", L"Bars"}})
        .Set("rub3", 1, {{"name", L"apple"}})
        .Set("rub3", 2, {{"name", L"Banana"}})
        .Set("rub3", 3, {{"name", L"7 days"}})
        .Set("rub3", 4, {{"name", L"\u042f\u0440\u043c\u0430\u0440\u043a\u0430"}})
        .Set("rub3", 5, {{"name", L"Same"}})
        .Set("rub3", 6, {{"name", L""}})
        .Set("rub3", 7, {{"name", L"Same"}})
        .Set("rub3", 8, {{"name", L"Zoo"}})
        .Set("chm_store", 1, {{"data", datafile_builder::bytes{'A', 'r', 't'}}});
    std::vector<Row> warnings;
    for (int i = 1; i <= 20; ++i)
        warnings.push_back({{"warning", std::wstring(warningPrefix) + std::to_wstring(i)}});
    city.Replace("ad_warnings", warnings)
        .Replace("org_rub", {{{"org", 1u}, {"rub", 5u}}, {{"org", 1u}, {"rub", 7u}}})
        .Replace("fil_rub", {{{"fil", 1u}, {"rub", 7u}}, {{"fil", 1u}, {"rub", 9u}}, {{"fil", 1u}, {"rub", 3u}},
                             {{"fil", 1u}, {"rub", 2u}}})
        .Replace("org_adprop", {{{"rub", 3u}, {"org", 1u}, {"ad_microcomment", L"M3"}, {"ad_microcomment_warning", 1u}},
                                {{"rub", 5u}, {"org", 1u}, {"ad_microcomment", L"M5"}}})
        .Replace("rub3_extra_attr", {{{"rub3", 5u}, {"attr_tag", "wifi"}, {"attr_name", L"Wi-Fi"}, {"uid_gtk", 0x4541u}, {"uid_pk", 1u}},
                                     {{"rub3", 9u}, {"attr_tag", "parking"}, {"uid_gtk", 0x4541u}, {"uid_pk", 2u}},
                                     {{"rub3", 0u}, {"attr_tag", "none"}, {"uid_gtk", 0x4541u}, {"uid_pk", 3u}}})
        .Replace("metarub_org", {{{"metarub", 1u}, {"org", 9u}}, {{"metarub", 1u}, {"org", 3u}}, {{"metarub", 1u}, {"org", 9u}},
                                 {{"metarub", 1u}, {"org", 7u}}})
        .Set("metarub", 3, {{"name", L""}})
        .Replace("service_org", {{{"map_oid", 5u}, {"type", 1u}, {"org", 7u}, {"fil", 0u}},
                                 {{"map_oid", 5u}, {"type", 2u}, {"org", 7u}, {"fil", 0u}},
                                 {{"map_oid", 5u}, {"type", 3u}, {"org", 7u}, {"fil", 15u}},
                                 {{"map_oid", 5u}, {"type", 4u}, {"org", 7u}, {"fil", 15u}},
                                 {{"map_oid", 5u}, {"type", 99u}, {"org", 8u}, {"fil", 16u}}})
        .Replace("fil_payment", {{{"fil", 5u}, {"payment", 2u}}, {{"fil", 5u}, {"payment", 4u}}})
        .Replace("fil_contact",
                 {{{"fil", 5u}, {"type", unsigned('p')}, {"phone", L"83831234567"}, {"ph_format", 1u}, {"grpname", L"G1"},
                   {"comment", L"office"}},
                  {{"fil", 5u}, {"type", unsigned('w')}, {"eaddr", L"http://www.site.example/"}, {"eaddr_pure", L"site.example"},
                   {"grpname", L"G1"}},
                  {{"fil", 5u}, {"type", unsigned('x')}, {"eaddr", L"ignored"}, {"comment", L"note"}, {"grpname", L"G2"}},
                  {{"fil", 5u}, {"type", unsigned('m')}, {"eaddr", L"a@b.example"}, {"grpname", L"G1"}}});
    // Rubric 9 lists organization 1 (linked only through its filial 1); rubric 11 lists 5, 5, 7, 5
    // and an organization the filial table does not know.
    city.Index("rub_to_org", {{5, {1}}, {7, {1}}, {9, {1}}, {11, {5, 5, 7, 5, 100000}}});
    return city;
}

// The ids of the objects, in order.
inline QList<int> IdsOf(const QList<System::IActiveObjectPtr>& objects)
{
    QList<int> ids;
    for (const auto& object : objects)
        ids.append(object->GetId());
    return ids;
}

// The directory test city, built once per process.
inline const boost::shared_ptr<VortData::vort_data_file>& DirectoryTestCity()
{
    static const boost::shared_ptr<VortData::vort_data_file> city = [] {
        DirectoryCity city;
        return WithDirectoryRows(city).Open();
    }();
    return city;
}

// The test city as the open city and the recording manager registered.
class DirectoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        city_ = new DirectoryDataFile(DirectoryTestCity());
        cityHolder_ = System::MakeComponentHolder(city_);
        manager_ = new RecordingManager;
        managerHolder_ = System::MakeComponentHolder(manager_);
        ASSERT_EQ(Resolve<Directory::DirectoryManager>().get(), manager_);
    }
    void TearDown() override
    {
        managerHolder_.reset();
        cityHolder_.reset();
    }

    static int OrgType() { return Core::VortDataObjectType<VortData::tbl_org, true>::ObjectType(); }
    static int FilType() { return Core::VortDataObjectType<VortData::tbl_fil, true>::ObjectType(); }

    DirectoryDataFile* city_ = nullptr;
    RecordingManager* manager_ = nullptr;
    boost::shared_ptr<System::ComponentHolder> cityHolder_, managerHolder_;
};

} // namespace TestSupport
