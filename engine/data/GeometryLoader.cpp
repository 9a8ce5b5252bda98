#include "engine/data/GeometryLoader.h"

#include "engine/construction/RTreeNode.h"
#include "engine/construction/SceneConstruction.h"
#include "engine/data/GeometrySection.h"
#include "engine/data/PlanBindingSceneConstruction.h"
#include "engine/io/IReadFile.h"
#include "engine/io/Printer.h"

#include <boost/make_shared.hpp>

#include <chrono>
#include <stdexcept>
#include <utility>

namespace tme {
namespace tmrender {

namespace {

const std::int64_t kPollingWindowNs = 100000000; // 100 ms

void log_failure(const char* what, const std::exception& error)
{
    tmos::Printer::log(what, error.what(), 0);
}

} // namespace

std::int64_t monotonic_now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

GeometryLoader::GeometryLoader(Clock clock, NodeReader reader)
    : clock_(clock ? std::move(clock) : Clock(monotonic_now)),
      reader_(reader ? std::move(reader) : NodeReader(&GeometryLoader::read_node_geometry))
{
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        throw std::runtime_error("Geometry loader thread creation failed");
    }
}

GeometryLoader::~GeometryLoader()
{
    stopThread();
}

void GeometryLoader::stopThread()
{
    {
        std::lock_guard<std::mutex> lock(requestMutex_);
        shared_.changed = true;
        shared_.stop = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void GeometryLoader::set_loading_params(const LoadingParamsPtr& params)
{
    {
        std::lock_guard<std::mutex> lock(requestMutex_);
        params_ = params;
        shared_.changed = true;
    }
    wake_.notify_all();
}

void GeometryLoader::add_loading_finished_handler(std::uint32_t scene, const Handler& handler)
{
    if (!handler)
        throw std::invalid_argument("add_loading_finished_handler: empty handler");
    std::lock_guard<std::mutex> lock(handlerMutex_);
    handlers_.emplace(scene, handler);
}

void GeometryLoader::remove_loading_finished_handler(std::uint32_t scene)
{
    std::lock_guard<std::mutex> lock(handlerMutex_);
    handlers_.erase(scene);
}

void GeometryLoader::waitDone(std::unique_lock<std::mutex>& lock, bool Request::*flag)
{
    wake_.notify_all();
    done_.wait(lock, [this, flag] { return !(shared_.*flag); });
    if (error_) {
        std::exception_ptr error = error_;
        error_ = nullptr;
        std::rethrow_exception(error);
    }
}

void GeometryLoader::perform_synchronized_loading(std::uint32_t scene)
{
    std::unique_lock<std::mutex> lock(requestMutex_);
    if (shared_.synchronous)
        throw std::runtime_error("Loader thread have been switched in synchronous mode already");
    shared_.syncScene = scene;
    shared_.changed = true;
    shared_.synchronous = true;
    waitDone(lock, &Request::synchronous);
}

void GeometryLoader::add_data_source(std::uint32_t id, std::uint32_t ownerTag, tml::IReadFile* file,
                                     const boost::shared_ptr<GeometrySection>& geometry,
                                     const boost::shared_ptr<IndoorMappingSection>& indoor,
                                     const std::vector<std::uint32_t>& geometryTypes,
                                     const std::list<LoadingSublayerRecord>& sublayers, const LoadingParamsPtr& params)
{
    std::unique_lock<std::mutex> lock(requestMutex_);
    if (shared_.addPending || shared_.removePending)
        throw std::runtime_error("Data source add/remove operation should be successive");
    shared_.sourceId = id;
    ownerTag_ = ownerTag;
    shared_.file = file;
    shared_.geometry = geometry;
    shared_.indoor = indoor;
    shared_.geometryTypes = geometryTypes;
    shared_.sublayers = sublayers;
    shared_.addPending = true;
    params_ = params;
    shared_.changed = true;
    waitDone(lock, &Request::addPending);
}

void GeometryLoader::remove_data_source(std::uint32_t id, const LoadingParamsPtr& params)
{
    std::unique_lock<std::mutex> lock(requestMutex_);
    if (shared_.addPending || shared_.removePending)
        throw std::runtime_error("Data source add/remove operation should be successive");
    shared_.sourceId = id;
    shared_.removePending = true;
    params_ = params;
    shared_.changed = true;
    waitDone(lock, &Request::removePending);
}

void GeometryLoader::takeRequest()
{
    private_.changed = shared_.changed;
    if (!shared_.changed)
        return;
    private_.stop = shared_.stop;
    private_.synchronous = shared_.synchronous;
    private_.syncScene = shared_.syncScene;
    private_.addPending = shared_.addPending;
    private_.removePending = shared_.removePending;
    private_.sourceId = shared_.sourceId;
    private_.file = shared_.file;
    private_.geometry = shared_.geometry;
    private_.indoor = shared_.indoor;
    private_.geometryTypes = shared_.geometryTypes;
    private_.sublayers = shared_.sublayers;
    if (params_)
        privateParams_ = *params_;
    shared_.changed = false;
}

void GeometryLoader::run()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(requestMutex_);
            takeRequest();
            std::int64_t deadline = clock_() + kPollingWindowNs;
            while (queue_.empty() && !private_.changed && !private_.stop) {
                if (clock_() < deadline) {
                    lock.unlock();
                    std::this_thread::yield();
                    lock.lock();
                } else {
                    ++blockedWaits_;
                    wake_.wait(lock, [this] { return shared_.changed; });
                    deadline = clock_() + kPollingWindowNs;
                }
                takeRequest();
            }
        }
        if (private_.stop) {
            for (auto& source : sources_)
                taskManager_.unregister_data_source(source.first);
            sources_.clear();
            queue_.clear();
            return;
        }
        if (private_.addPending)
            addDataSource();
        else if (private_.removePending)
            removeDataSource();
        private_.addPending = private_.removePending = false;
        if (private_.changed) {
            rebuildQueue();
            purgeUnrequested();
            private_.changed = false;
        }
        if (private_.synchronous)
            finishSynchronousLoading();
        else
            processNextTask();
    }
}

void GeometryLoader::complete(bool Request::*flag, std::exception_ptr error)
{
    {
        std::lock_guard<std::mutex> lock(requestMutex_);
        shared_.*flag = false;
        error_ = error;
    }
    done_.notify_all();
}

void GeometryLoader::addDataSource()
{
    std::exception_ptr error;
    const std::uint32_t id = private_.sourceId;
    try {
        taskManager_.unregister_data_source(id);
        taskManager_.register_data_source(id, private_.sublayers, private_.indoor);
        tml::IReadFile* copy = private_.file ? private_.file->duplicate() : nullptr;
        if (!copy)
            throw std::runtime_error("add_data_source: the city's file cannot be read");
        DataSourceEntry entry;
        entry.reader.reset(copy, [](tml::IReadFile* f) { f->releaseReference(); });
        entry.geometry = private_.geometry;
        entry.indoor = private_.indoor;
        entry.geometry_types = private_.geometryTypes;
        sources_.emplace(id, std::move(entry));
    } catch (const std::exception&) {
        taskManager_.unregister_data_source(id);
        if (sources_.find(id) == sources_.end())
            error = std::current_exception();
    }
    private_.file = nullptr;
    private_.sublayers.clear();
    complete(&Request::addPending, error);
}

void GeometryLoader::removeDataSource()
{
    taskManager_.unregister_data_source(private_.sourceId);
    sources_.erase(private_.sourceId);
    complete(&Request::removePending, nullptr);
}

void GeometryLoader::rebuildQueue()
{
    queue_ = taskManager_.get_loading_tasks(privateParams_, private_.synchronous ? private_.syncScene : 0);
    // Tasks of a city that is not registered here (parameters racing a removal) are not read.
    for (auto it = queue_.begin(); it != queue_.end();)
        it = sources_.count(it->sublayer.data_source) ? it + 1 : queue_.erase(it);
    if (!private_.synchronous && !queue_.empty())
        notifyPending_ = true;
}

void GeometryLoader::purgeUnrequested()
{
    for (const auto& sublayer : privateParams_) {
        std::vector<tmmath::rect2i> keepRects;
        bool keep = false;
        for (const auto& item : sublayer.second) {
            keepRects.push_back(item.second.keep_rect);
            keep = keep || item.second.keep;
        }
        try {
            if (!keepRects.empty())
                taskManager_.purge_loaded_geometry(sublayer.first, keepRects);
            if (!keep)
                taskManager_.purge_loaded_geometry(sublayer.first);
        } catch (const std::exception& error) {
            // Parameters may still name a city that has just been removed.
            log_failure("GeometryLoader: purge skipped", error);
        }
    }
}

boost::shared_ptr<ISceneConstruction> GeometryLoader::read_node_geometry(const DataSourceEntry& entry,
                                                                         const NodeLoadingTask& task,
                                                                         std::uint32_t type)
{
    const RTreeLeafData* leaf = task.node->leafData();
    if (!leaf || task.node->geometryEnd() <= leaf->geometry_start)
        return {}; // no data, or an end before its start: nothing to read
    if (!entry.geometry)
        throw std::runtime_error("GeometryLoader: the city has no geometry section");
    return entry.geometry->read_geometry(entry.reader.get(), task.sublayer.sublayer, leaf->geometry_start,
                                         task.node->geometryEnd() - leaf->geometry_start, leaf->first_object,
                                         leaf->capacity_hint, type, nullptr);
}

void GeometryLoader::processNextTask()
{
    if (!queue_.empty()) {
        const NodeLoadingTask task = queue_.front();
        boost::shared_ptr<ISceneConstruction> geometry;
        try {
            const auto source = sources_.find(task.sublayer.data_source);
            if (source == sources_.end())
                throw std::runtime_error("GeometryLoader: data source is not registered");
            const std::vector<std::uint32_t>& types = source->second.geometry_types;
            if (task.sublayer.sublayer >= types.size())
                throw std::runtime_error("GeometryLoader: invalid layer ID");
            geometry = reader_(source->second, task, types[task.sublayer.sublayer]);
            if (geometry && task.plan.get_base().is_valid())
                geometry = boost::make_shared<PlanBindingSceneConstruction>(task.plan, geometry);
        } catch (const std::exception& error) {
            // A damaged leaf is logged and stays loaded without geometry, so it is not read again.
            log_failure("GeometryLoader: leaf not read", error);
            geometry.reset();
        }
        try {
            taskManager_.add_loaded_geometry(task.sublayer, task.node, geometry);
        } catch (const std::exception& error) {
            log_failure("GeometryLoader: loaded leaf dropped", error);
        }
        queue_.pop_front();
    }
    if (notifyPending_ && queue_.empty()) {
        notifyHandlers();
        notifyPending_ = false;
    }
}

void GeometryLoader::notifyHandlers()
{
    std::lock_guard<std::mutex> lock(handlerMutex_);
    for (const auto& handler : handlers_) {
        try {
            handler.second();
        } catch (const std::exception& error) {
            log_failure("GeometryLoader: loading-finished handler failed", error);
        }
    }
}

void GeometryLoader::finishSynchronousLoading()
{
    while (!queue_.empty())
        processNextTask();
    {
        std::lock_guard<std::mutex> lock(requestMutex_);
        shared_.syncScene = 0;
        shared_.synchronous = false;
        shared_.changed = true;
    }
    private_.synchronous = false;
    done_.notify_all();
}

} // namespace tmrender
} // namespace tme
