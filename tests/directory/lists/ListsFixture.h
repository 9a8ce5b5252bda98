#pragma once

// The directory test city with the rows the organization lists need: rubric 12 lists the
// organizations 7, 5, 2 and 6 (all filed under it), with advertising positions for 7 (9), 5 and 6 (3 each);
// metarubric 4 links the organizations 4, 2 and 1 (1 and 2 advertise, 4 does not).

#include "tests/directory/DirectoryFixture.h"

#include "core/datafiles/SortedLookups.h"
#include "directory/objects/DirectoryGroups.h"
#include "directory/objects/Metarubric.h"
#include "directory/objects/Rubric3.h"
#include "system/objects/ASyncId.h"
#include "ui/framework/IExternalFilter.h"

#include <algorithm>
#include <set>

namespace TestSupport {

inline const boost::shared_ptr<VortData::vort_data_file>& ListsTestCity()
{
    static const boost::shared_ptr<VortData::vort_data_file> file = [] {
        DirectoryCity city;
        WithDirectoryRows(city)
            .Set("rub3", 12, {{"name", L"Listed"}})
            .Set("metarub", 4, {{"name", L"Mixed"}})
            .Replace("metarub_org", {{{"metarub", 1u}, {"org", 9u}}, {{"metarub", 1u}, {"org", 3u}},
                                     {{"metarub", 1u}, {"org", 9u}}, {{"metarub", 1u}, {"org", 7u}},
                                     {{"metarub", 4u}, {"org", 4u}}, {{"metarub", 4u}, {"org", 2u}},
                                     {{"metarub", 4u}, {"org", 1u}}})
            .Replace("org_adprop", {{{"rub", 3u}, {"org", 1u}, {"ad_listpos", 1u}},
                                    {{"rub", 5u}, {"org", 1u}, {"ad_listpos", 1u}},
                                    {{"rub", 12u}, {"org", 7u}, {"ad_listpos", 9u}},
                                    {{"rub", 12u}, {"org", 5u}, {"ad_listpos", 3u}},
                                    {{"rub", 12u}, {"org", 6u}, {"ad_listpos", 3u}}})
            .Replace("org_rub", {{{"org", 1u}, {"rub", 5u}}, {{"org", 1u}, {"rub", 7u}}, {{"org", 2u}, {"rub", 12u}},
                                 {{"org", 5u}, {"rub", 12u}}, {{"org", 6u}, {"rub", 12u}}, {{"org", 7u}, {"rub", 12u}}})
            .Index("rub_to_org", {{5, {1}}, {7, {1}}, {9, {1}}, {11, {5, 5, 7, 5, 100000}}, {12, {7, 5, 2, 6}}});
        return city.Open();
    }();
    return file;
}

// Drops the entries of the given ids; reports a change only when it dropped some.
class DroppingIdsFilter : public System::IExternalFilter
{
public:
    explicit DroppingIdsFilter(std::set<int> dropped) : dropped_(std::move(dropped)) {}
    bool Filter(QList<System::ObjectEntry>& entries) override
    {
        const int before = entries.size();
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [this](const System::ObjectEntry& e) { return dropped_.count(e.id) != 0; }),
                      entries.end());
        return entries.size() != before;
    }
    QString GetName() const override { return QStringLiteral("DroppingIds"); }

private:
    std::set<int> dropped_;
};

// The lists' test city open, with the recording manager.
class ListsTest : public DirectoryTest
{
protected:
    void SetUp() override
    {
        DirectoryTest::SetUp();
        city_->SetFile(ListsTestCity());
    }

    static int GroupType() { return Directory::FilialObjectsGroup::ObjectType(); }

    // The filials of an organization as the filial table links them, ascending.
    static QList<int> FilialsOf(int organization)
    {
        QList<int> filials;
        for (int fil = 1; fil <= 200; ++fil)
            if (Core::GetOrgIdOfFil(fil) == organization)
                filials.append(fil);
        return filials;
    }

    // An entry as a short text: "f<id>" for a filial, "g<ids>" for a group.
    static QString Describe(const System::ASyncId& entry)
    {
        if (entry.type == FilType())
            return QStringLiteral("f%1").arg(entry.id);
        const auto* items = boost::any_cast<QList<Directory::FilialObjectsGroup::FilialItem>>(&entry.payload);
        if (entry.type != GroupType() || items == nullptr)
            return QStringLiteral("?%1:%2").arg(entry.type).arg(entry.id);
        QStringList ids;
        for (const auto& item : *items)
            ids << QString::number(item.id);
        return QStringLiteral("g") + ids.join(QLatin1Char(','));
    }
    static QStringList Describe(const QList<System::ASyncId>& queue)
    {
        QStringList texts;
        for (const System::ASyncId& entry : queue)
            texts << Describe(entry);
        return texts;
    }
    static QString GroupText(const QList<int>& filials)
    {
        QStringList ids;
        for (const int id : filials)
            ids << QString::number(id);
        return QStringLiteral("g") + ids.join(QLatin1Char(','));
    }
};

} // namespace TestSupport
