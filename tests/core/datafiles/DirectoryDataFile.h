#pragma once

#include "core/datafiles/QueryCache.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"
#include "tests/core/datafiles/NullDataFile.h"

#include <boost/make_shared.hpp>

#include <map>
#include <mutex>
#include <thread>

namespace TestSupport {

// A data-file component whose city can be swapped; each thread gets its own query cache.
class DirectoryDataFile : public System::QZComponentBase, public NullDataFile
{
public:
    explicit DirectoryDataFile(boost::shared_ptr<VortData::vort_data_file> file)
        : QZComponentBase("DirectoryDataFile"), file_(std::move(file))
    {
    }
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IDataFile>(this);
    }
    boost::shared_ptr<VortData::vort_data_file> GetDataFile() override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return file_;
    }
    boost::shared_ptr<Core::QueryCache> GetThreadQueryCache() override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        boost::shared_ptr<Core::QueryCache>& cache = caches_[std::this_thread::get_id()];
        if (!cache)
            cache = boost::make_shared<Core::QueryCache>(file_);
        return cache;
    }
    // Another city (or none); the threads' caches start anew.
    void SetFile(boost::shared_ptr<VortData::vort_data_file> file)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        file_ = std::move(file);
        caches_.clear();
    }

private:
    std::mutex mutex_; // guards both members
    boost::shared_ptr<VortData::vort_data_file> file_;
    std::map<std::thread::id, boost::shared_ptr<Core::QueryCache>> caches_;
};

} // namespace TestSupport
