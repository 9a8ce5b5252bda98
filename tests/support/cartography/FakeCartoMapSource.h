#pragma once

#include "cartography/widget/ICartoMapSource.h"

#include "DemoCityMap.h"

#include "engine/style/MapFolder.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"

#include <set>
#include <string>

namespace CartographyTest {

// The map source component over the demo city's map, view settings and styles. `files`, when
// set, names the style files the folder answers for (the checks of the style choice); otherwise
// the demo city's own style folder answers.
class FakeCartoMapSource : public System::QZComponentBase, public Cartography::ICartoMapSource
{
public:
    explicit FakeCartoMapSource(CartoTest::DemoCityMap* city) : QZComponentBase("FakeCartoMapSource"), city_(city) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoMapSource>(this);
    }

    boost::shared_ptr<Carto::ICarto> GetCarto() override { return city_ ? city_->carto : nullptr; }
    boost::shared_ptr<Map::IO::IFolder> GetFolder(const std::string& name) override
    {
        return city_ && name == "map3d_style" ? city_->style : nullptr;
    }
    bool FileExists(const boost::shared_ptr<Map::IO::IFolder>& folder, const std::string& name) override
    {
        if (!folder)
            return false;
        if (files)
            return files->count(name) != 0;
        try {
            return bool(folder->open_file(name));
        } catch (const Map::IO::FileNotFoundException&) {
            return false;
        }
    }
    tme::tml::IReadFile* GetMapViewFile() override
    {
        if (!city_)
            return nullptr;
        city_->view->file->seek(0);
        return city_->view->file;
    }
    float GetMinScale() override { return 0.0f; }

    boost::optional<std::set<std::string>> files;

private:
    CartoTest::DemoCityMap* city_;
};

} // namespace CartographyTest
