#pragma once

#include "MapDataFixture.h"
#include "VersionStub.h"

#include "carto/qt/CartoWidget.h"
#include "carto/view/Carto.h"
#include "data/container/vort_data_file.h"
#include "engine/style/MapFolder.h"
#include "tools/datafile_builder/datafile_builder.h"
#include "tools/demo_city/city_plan.h"

#include <boost/make_shared.hpp>

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <memory>
#include <string>

namespace CartoTest {

// The demo city's map, view settings and style blocks, read back from a written data file, and
// the facade over its map.
struct DemoCityMap
{
    explicit DemoCityMap(demo_city::city_size size = demo_city::city_size::small)
    {
        const demo_city::city_plan plan = demo_city::make_plan(1, size);
        // Its own file per size and process: tests and benchmarks may run side by side.
        const std::string path = (QDir::tempPath() + QStringLiteral("/carto-demo-city-%1-%2.qzdat")
                                                          .arg(int(size))
                                                          .arg(QCoreApplication::applicationPid()))
                                     .toStdString();
        datafile_builder::write_file(path, demo_city::generate(plan).build());
        {
            VortData::vort_data_file file(std::wstring(path.begin(), path.end()), false, nullptr);
            map.reset(new map_data_test::MemoryFile(read_all(file.map3d_map_block())));
            view.reset(new map_data_test::MemoryFile(read_all(file.map3d_view_block().value())));
            style = Map::IO::create_block_folder(file.map3d_style_block());
        }
        std::remove(path.c_str()); // the style folder keeps the file open
        carto = boost::make_shared<Carto::Carto>(map->file, boost::shared_ptr<tme::ISystem>(),
                                                 boost::make_shared<map_data_test::Version>(2));
    }

    static map_data_test::bytes read_all(const unicore::data_view& data)
    {
        map_data_test::bytes out(data.size());
        if (!out.empty())
            data.read_front(out.data(), out.size());
        return out;
    }

    // A widget setup for the city's 2D look.
    Carto::CartoWidgetSetup widget_setup()
    {
        view->file->seek(0);
        Carto::CartoWidgetSetup setup;
        setup.carto = carto;
        setup.view_settings = view->file;
        setup.style_source = style;
        setup.style_name = L"2d.style";
        setup.projection_kind = 0;
        return setup;
    }

    std::unique_ptr<map_data_test::MemoryFile> map;
    std::unique_ptr<map_data_test::MemoryFile> view;
    boost::shared_ptr<Map::IO::IFolder> style;
    boost::shared_ptr<Carto::Carto> carto;
};

} // namespace CartoTest
