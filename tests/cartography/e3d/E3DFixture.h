#pragma once

// The 3D objects' components over a small engine map: the map data component answering a facade
// over the object block of the engine's tests (layer 1 "places" with points, layer 3 "roads" with
// two polylines, objects 1 and 2), the storage and the manager, each registered for the test.

#include "ObjectBlockFixture.h"

#include "cartography/e3d/E3DObjectsManagerComponent.h"
#include "cartography/e3d/E3DObjectsStorage.h"
#include "core/common/ICartoData.h"
#include "cartography/e3d/IPreferences.h"

#include "carto/view/Carto.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace E3DTest {

// Hands out the facade it holds; none once `carto` is reset.
class FakeCartoData : public System::QZComponentBase, public Cartography::ICartoDataRaw
{
public:
    FakeCartoData() : QZComponentBase("CartoData") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoDataRaw>(this);
    }
    boost::shared_ptr<Carto::Carto> GetCarto() override { return carto; }
    boost::shared_ptr<Carto::ILayerProxy> GetRoadLayer() override { return nullptr; }

    boost::shared_ptr<Carto::Carto> carto;
};

// The map view's style groups: every name asked for gets a group named after it; the names of
// the groups handed to it are recorded.
class FakePreferences : public System::QZComponentBase, public Cartography::IPreferences
{
public:
    FakePreferences() : QZComponentBase("FakePreferences") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::IPreferences>(this);
    }
    QString GetObjectPreferencesName(unsigned int, unsigned int objectId) override
    {
        return styleOfObject.value(objectId);
    }
    // One screen level whose style is the name.
    tme::tmrender::DrawingVersionGroup GetPreferences(const QString& name) override
    {
        ++reads;
        tme::tmrender::DrawingVersionGroup group;
        group.name = name.toStdWString();
        tme::tmrender::DrawingVersionLod lod;
        lod.style = name.toStdWString();
        tme::tmrender::DrawingVersion version;
        version.max_visible_scale = 5000.0f;
        version.lods.push_back(lod);
        group.entries[tme::tmrender::screen].drawing_version = version;
        return group;
    }
    void SetPreferences(const QString& name, const tme::tmrender::DrawingVersionGroup&) override
    {
        handed.append(name);
    }

    QStringList handed;
    int reads = 0;
    QMap<unsigned int, QString> styleOfObject;  // the style groups of static objects by id
};

class E3DTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data_ = new FakeCartoData;
        data_->carto = boost::make_shared<Carto::Carto>(block_.file, boost::shared_ptr<tme::ISystem>(),
                                                        boost::make_shared<map_data_test::Version>(2));
        holders_.push_back(System::MakeComponentHolder(data_));
        storage_ = new Cartography::E3DObjectsStorage;
        holders_.push_back(System::MakeComponentHolder(storage_));
        manager_ = new Cartography::E3DObjectsManagerComponent;
        holders_.push_back(System::MakeComponentHolder(manager_));
    }
    void TearDown() override
    {
        // The components go before the map they reach.
        while (!holders_.empty())
            holders_.pop_back();
    }

    map_data_test::MemoryFile block_{map_data_test::ObjectBlock::make()};
    FakeCartoData* data_ = nullptr;
    Cartography::E3DObjectsStorage* storage_ = nullptr;
    Cartography::E3DObjectsManagerComponent* manager_ = nullptr;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

} // namespace E3DTest
