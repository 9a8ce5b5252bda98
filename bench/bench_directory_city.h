#pragma once
// The large demo city opened as the application opens a city (written to a file and mapped),
// registered as the open city with one query cache, and the directory manager over it; plus an
// empty SQLite twin for the directory benchmarks to fill with the rows they compare.
#include "bench/bench_city.h"
#include "tests/core/datafiles/NullDataFile.h"

#include "core/datafiles/QueryCache.h"
#include "data/container/vort_data_file.h"
#include "directory/manager/DirectoryManager.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"
#include "system/registry/Resolve.h"

#include <cstdio>
#include <stdexcept>

namespace bench_directory_city {

// The open city of a benchmark: one thread, one query cache.
class BenchCity : public System::QZComponentBase, public TestSupport::NullDataFile
{
public:
    explicit BenchCity(boost::shared_ptr<VortData::vort_data_file> file)
        : QZComponentBase("BenchCity"), file_(std::move(file)), cache_(boost::make_shared<Core::QueryCache>(file_))
    {
    }
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IDataFile>(this);
    }
    boost::shared_ptr<VortData::vort_data_file> GetDataFile() override { return file_; }
    boost::shared_ptr<Core::QueryCache> GetThreadQueryCache() override { return cache_; }

private:
    boost::shared_ptr<VortData::vort_data_file> file_;
    boost::shared_ptr<Core::QueryCache> cache_;
};

struct City
{
    const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::large);
    const demo_city::city_tables tables = demo_city::generate_tables(plan);
    bench_city::sqlite_twin twin;
    boost::shared_ptr<System::ComponentHolder> cityHolder, managerHolder;
    Directory::DirectoryManager* manager = nullptr;

    City()
    {
        datafile_builder::data_file data;
        data.main.add("data", tables.build());
        const datafile_builder::bytes bytes = data.build();
        std::FILE* file = std::tmpfile();
        if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
            throw std::runtime_error("cannot write the city");
        std::rewind(file);
        // Mapped, as the application reads an open city.
        const auto city = boost::make_shared<VortData::vort_data_file>(
            unicore::data_file(file, unicore::read_path::mapped), false,
            LangService::LangServiceOpFactory::GetRussianLangServiceOp());
        cityHolder = System::MakeComponentHolder(new BenchCity(city));
        manager = new Directory::DirectoryManager;
        managerHolder = System::MakeComponentHolder(manager);
        Resolve<Directory::DirectoryManager>();
    }
};

} // namespace bench_directory_city
