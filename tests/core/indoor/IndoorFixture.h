#pragma once

#include "core/common/IE3DLayers.h"
#include "core/indoor/IndoorData.h"
#include "system/registry/ComponentRegistry.h"
#include "tests/core/datafiles/DataFileFixture.h"
#include "tools/demo_city/city_plan.h"
#include "tools/demo_city/demo_columns.h"

namespace TestSupport {

// The map's 3D layers as the indoor data asks them: a fixed buildings layer and known points.
class FakeLayers : public System::QZComponentBase, public Cartography::IE3DLayersResolver,
                   public Cartography::IE3DLayersData
{
public:
    explicit FakeLayers(bool resolver = true, bool data = true)
        : QZComponentBase("FakeLayers"), resolver_(resolver), data_(data)
    {
    }
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        if (resolver_)
            System::ComponentPrivate::RegisterInterface<Cartography::IE3DLayersResolver>(this);
        if (data_)
            System::ComponentPrivate::RegisterInterface<Cartography::IE3DLayersData>(this);
    }
    std::uint32_t GetBuildingLayerId() override { return layer; }
    int GetLayerHandle(const std::wstring& code) override { return code == L"UMLRHOUS" ? int(layer) : 0; }
    std::wstring GetLayerCode(int handle) override { return handle == int(layer) ? L"UMLRHOUS" : L""; }
    QMap<Cartography::MapObjectRef, System::MapPoint> GetObjectPoints(const QList<Cartography::MapObjectRef>& refs) override
    {
        ++batchCalls;
        QMap<Cartography::MapObjectRef, System::MapPoint> result;
        for (const auto& ref : refs)
            result.insert(ref, GetObjectPoint(ref));
        return result;
    }
    System::MapPoint GetObjectPoint(const Cartography::MapObjectRef& ref) override { return points.value(ref); }

    std::uint32_t layer = 0xFFFFFFF0u;
    QMap<Cartography::MapObjectRef, System::MapPoint> points;
    int batchCalls = 0;

private:
    bool resolver_, data_;
};

// A city whose "data" directory holds `tables`, otherwise as BuildCity makes it.
inline db::bytes BuildCityWithTables(const demo_city::city_tables& tables)
{
    db::data_file file = db::sample_file();
    file.meta.arch = 4;
    file.meta.mpd = 41500;
    file.meta.bvd = 41500;
    file.meta.bd = 41500;
    file.meta.name = L"Indoor city";
    file.meta.nen = "Indoor";
    file.meta.cntren = "Russia";
    file.meta.lang = L"ru";
    file.meta.fbn = L"Indoor-1.0";
    db::directory main;
    main.add("data", tables.build()).add("opt", db::options_block().to_directory());
    file.main = main;
    return file.build();
}

} // namespace TestSupport
