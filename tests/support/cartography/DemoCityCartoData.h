#pragma once

#include "cartography/map/CartoData.h"

#include "DemoCityMap.h"

#include "tests/core/datafiles/NullDataFile.h"

#include "engine/style/MapFolder.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"

#include <boost/optional.hpp>

#include <set>
#include <string>

namespace CartographyTest {

// The city map component over the demo city's engine and styles, found as the map engine and
// the component class only (a test's own ICartoData stays the one found). `files`, when set,
// names the style files the folder answers for (the checks of the style choice); otherwise the
// demo city's own style folder answers.
class DemoCityCartoData : public Cartography::CartoData
{
public:
    explicit DemoCityCartoData(CartoTest::DemoCityMap* city) : city_(city) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoDataRaw>(this);
        System::ComponentPrivate::RegisterInterface<Cartography::CartoData>(this);
    }

    boost::shared_ptr<Carto::Carto> GetCarto() override { return city_ ? city_->carto : nullptr; }
    boost::shared_ptr<Map::IO::IFolder> GetFolder(const QString& name) override
    {
        return city_ && name == QLatin1String("map3d_style") ? city_->style : nullptr;
    }
    bool FileExists(const boost::shared_ptr<Map::IO::IFolder>& folder, const std::string& name) override
    {
        if (folder && files)
            return files->count(name) != 0;
        return CartoData::FileExists(folder, name);
    }

    boost::optional<std::set<std::string>> files;

private:
    CartoTest::DemoCityMap* city_;
};

// The data file as the map widget reads it: the demo city's map view block; no minimum scale.
class DemoCityDataFile : public System::QZComponentBase, public TestSupport::NullDataFile
{
public:
    explicit DemoCityDataFile(CartoTest::DemoCityMap* city) : QZComponentBase("DemoCityDataFile"), city_(city) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IDataFile>(this);
    }
    tme::tml::IReadFile* OpenMapViewFile() override
    {
        if (!city_)
            return nullptr;
        city_->view->file->seek(0);
        city_->view->file->addReference();
        return city_->view->file;
    }
    float GetMapMinScale() override { return 0.0f; }

private:
    CartoTest::DemoCityMap* city_;
};

} // namespace CartographyTest
