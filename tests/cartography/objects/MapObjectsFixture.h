#pragma once

// The small demo city as the map objects see it, with the map's layers and objects faked: a
// layer resolver whose handles are the rows of "map_layer", and a 3D objects manager over
// carriers placed by the test.

#include "tests/core/datafiles/DirectoryDataFile.h"
#include "tests/directory/DirectoryCity.h"

#include "cartography/objects/CartoObjectFactory.h"
#include "core/common/IE3DLayers.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

// The layer codes of the test city's "map_layer" rows; a code's handle is its row.
inline const std::vector<std::wstring>& MapLayerCodes()
{
    static const std::vector<std::wstring> codes = {L"UMLRHOUS", L"UMLRROAD", L"UMLRULIC", L"UMLRCITY", L"UMLRPOIF",
                                                    L"UMLROSTP", L"LANDMARK", L"UMLRPRKP", L"UMLRLREG", L"UMLRPOIS",
                                                    L"UMLRADM0", L"UMLRDVSN", L"UMLRPLCS"};
    return codes;
}

inline int LayerHandle(const std::wstring& code)
{
    const auto& codes = MapLayerCodes();
    const auto found = std::find(codes.begin(), codes.end(), code);
    return found == codes.end() ? 0 : int(found - codes.begin()) + 1;
}

// Stands for "the distance the rectangle gives".
constexpr int kRectDistance = std::numeric_limits<int>::min();

// An object of a map layer over a rectangle; its distance to any point is `distance` when set.
class FakeCarrier : public Cartography::CarrierBaseOfE3DObjectOfLayer
{
public:
    FakeCarrier(int layer, int key, System::SpatialRect rect, int distance = kRectDistance)
        : layer_(layer), key_(key), rect_(rect), distance_(distance)
    {
    }
    System::SpatialRect GetRect() const override { return rect_; }
    std::int32_t GetDistance(const System::SpatialPoint& point) const override
    {
        return distance_ != kRectDistance ? distance_ : ISpatialObject::GetDistance(point);
    }
    int GetLayer() const override { return layer_; }
    int GetObjectKey() const override { return key_; }

private:
    int layer_, key_;
    System::SpatialRect rect_;
    int distance_;
};

inline Cartography::CarrierBaseOfE3DObjectOfLayerPtr Carrier(const std::wstring& code, int key, std::int32_t x,
                                                             std::int32_t y, int distance = kRectDistance)
{
    return boost::make_shared<FakeCarrier>(LayerHandle(code), key, System::SpatialRect{x, y, x, y}, distance);
}

// The map's layers: resolver and objects manager. Objects are found in a rectangle by their
// rectangle's centre, in the order they were added. Any thread once filled.
class FakeMapLayers : public System::QZComponentBase,
                      public Cartography::IE3DLayersResolver,
                      public Cartography::E3DObjectsManager
{
public:
    FakeMapLayers() : QZComponentBase("FakeMapLayers") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::IE3DLayersResolver>(this);
        System::ComponentPrivate::RegisterInterface<Cartography::E3DObjectsManager>(this);
    }
    std::uint32_t GetBuildingLayerId() override { return 1; }
    int GetLayerHandle(const std::wstring& code) override
    {
        ++handleQueries;
        return LayerHandle(code);
    }
    std::wstring GetLayerCode(int handle) override
    {
        const auto& codes = MapLayerCodes();
        return handle >= 1 && std::size_t(handle) <= codes.size() ? codes[std::size_t(handle) - 1] : std::wstring();
    }
    QList<Cartography::CarrierBaseOfE3DObjectOfLayerPtr> FindLayerObjects(int layer, std::int32_t left, std::int32_t top,
                                                                          std::int32_t right, std::int32_t bottom) override
    {
        QList<Cartography::CarrierBaseOfE3DObjectOfLayerPtr> found;
        for (const auto& object : objects) {
            const System::SpatialPoint centre = object->GetCenter();
            if (object->GetLayer() == layer && centre.x >= left && centre.x <= right && centre.y >= top &&
                centre.y <= bottom)
                found.append(object);
        }
        return found;
    }
    Cartography::CarrierBaseOfE3DObjectOfLayerPtr FindLayerObject(int layer, int key) override
    {
        for (const auto& object : objects)
            if (object->GetLayer() == layer && object->GetObjectKey() == key)
                return object;
        return {};
    }

    std::vector<Cartography::CarrierBaseOfE3DObjectOfLayerPtr> objects;
    std::atomic<int> handleQueries{0};
};

// The small demo city with the map's thirteen layers in "map_layer": the demo city's nine with
// their hash multipliers and addends (some wrap around 32 bits), then sights and the areas.
inline DirectoryCity& WithMapLayers(DirectoryCity& city)
{
    const int muls[] = {1000003, -2000003, 3, 1, 65537, 17, 2147483647, 5, 7, 11, 13, 19, 23};
    const int adds[] = {7, 11, -5, 0, 1, 2, 3, 5, -1, 0, 0, 0, 0};
    std::vector<DirectoryCity::Row> rows;
    for (std::size_t i = 0; i < MapLayerCodes().size(); ++i)
        rows.push_back({{"code", MapLayerCodes()[i]}, {"mul", muls[i]}, {"add", adds[i]}, {"is_station", i == 5}});
    return city.Replace("map_layer", rows);
}

// The factory over the test city and the fake layers, each registered for the test's duration.
class MapObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DirectoryCity city;
        WithMapLayers(city);
        Edit(city);
        file_ = city.Open();
        dataFile_ = new DirectoryDataFile(file_);
        holders_.push_back(System::MakeComponentHolder(dataFile_));
        layers_ = new FakeMapLayers;
        holders_.push_back(System::MakeComponentHolder(layers_));
        factory_ = new Cartography::CartoObjectFactory;
        holders_.push_back(System::MakeComponentHolder(factory_));
        Resolve<Cartography::ICartoObjectFactory>();   // initialises it
    }
    // Test-specific edits of the city before it is built.
    virtual void Edit(DirectoryCity&) {}

    static int Kind(const char* kind) { return System::GetActiveObjectClassId(kind); }
    template <class T>
    T* Table() const
    {
        return file_->database()->get_table<T>();
    }

    boost::shared_ptr<VortData::vort_data_file> file_;
    DirectoryDataFile* dataFile_ = nullptr;
    FakeMapLayers* layers_ = nullptr;
    Cartography::CartoObjectFactory* factory_ = nullptr;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

} // namespace TestSupport
