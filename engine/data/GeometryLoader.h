#pragma once

#include "engine/data/MapDataFwd.h"

#include "engine/data/LoadingTaskManager.h"
#include "engine/data/LoadingTypes.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tme {
namespace tmrender {

// Nanoseconds of the system's monotonic clock.
std::int64_t monotonic_now();

// The map engine's background loader: one thread that turns loading parameters into node-loading
// tasks, reads one leaf at a time into the sublayer trees, drops what no scene keeps, and
// registers cities between two reads. Public operations are for the map view's thread; the
// blocking ones (add_data_source, remove_data_source, perform_synchronized_loading) return when
// the loader thread has done the work and rethrow what it failed with. Loading-finished
// handlers run on the loader thread and must not add or remove handlers.
class GeometryLoader
{
public:
    // What the loader keeps of a registered city; owned by the loader thread.
    struct DataSourceEntry
    {
        std::shared_ptr<tml::IReadFile> reader; // the loader's own duplicate of the city's file
        boost::shared_ptr<GeometrySection> geometry;
        boost::shared_ptr<IndoorMappingSection> indoor;
        std::vector<std::uint32_t> geometry_types; // per sublayer index
    };
    using Clock = std::function<std::int64_t()>;
    // Reads a task's leaf; empty for a leaf without data. May throw.
    using NodeReader =
        std::function<boost::shared_ptr<ISceneConstruction>(const DataSourceEntry&, const NodeLoadingTask&, std::uint32_t)>;
    using Handler = std::function<void()>;

    // Starts the loader thread. `clock` gives monotonic nanoseconds (the polling window);
    // `reader` reads one leaf (the geometry section's read by default).
    explicit GeometryLoader(Clock clock = monotonic_now, NodeReader reader = NodeReader());
    // Stops the thread: queued tasks are dropped, every city is unregistered.
    ~GeometryLoader();
    GeometryLoader(const GeometryLoader&) = delete;
    GeometryLoader& operator=(const GeometryLoader&) = delete;

    // Replaces the request; an empty pointer keeps the previous parameters but still rebuilds.
    void set_loading_params(const LoadingParamsPtr& params);
    // Keeps the first handler of a scene; an empty handler is refused (std::invalid_argument).
    void add_loading_finished_handler(std::uint32_t scene, const Handler& handler);
    void remove_loading_finished_handler(std::uint32_t scene);
    // Loads every task of the scene and returns. Throws std::runtime_error "Loader thread have
    // been switched in synchronous mode already" while another such pass runs.
    void perform_synchronized_loading(std::uint32_t scene);
    // Register and unregister a city on the loader thread, with the parameters that follow.
    // Throw std::runtime_error "Data source add/remove operation should be successive" while
    // another add or remove is pending. `file` is borrowed: the loader reads its own duplicate.
    void add_data_source(std::uint32_t id, std::uint32_t ownerTag, tml::IReadFile* file,
                         const boost::shared_ptr<GeometrySection>& geometry,
                         const boost::shared_ptr<IndoorMappingSection>& indoor,
                         const std::vector<std::uint32_t>& geometryTypes,
                         const std::list<LoadingSublayerRecord>& sublayers, const LoadingParamsPtr& params);
    void remove_data_source(std::uint32_t id, const LoadingParamsPtr& params);

    // How often the thread has blocked after its polling window ran out.
    unsigned blocked_wait_count() const { return blockedWaits_.load(); }

    // The geometry section's read of a task's leaf, the default NodeReader.
    static boost::shared_ptr<ISceneConstruction> read_node_geometry(const DataSourceEntry& entry,
                                                                    const NodeLoadingTask& task, std::uint32_t type);

private:
    struct Request
    {
        bool stop = false;
        bool changed = true;
        bool synchronous = false;
        std::uint32_t syncScene = 0;
        bool addPending = false;
        bool removePending = false;
        std::uint32_t sourceId = 0;
        tml::IReadFile* file = nullptr;
        boost::shared_ptr<GeometrySection> geometry;
        boost::shared_ptr<IndoorMappingSection> indoor;
        std::vector<std::uint32_t> geometryTypes;
        std::list<LoadingSublayerRecord> sublayers;
    };

    void run();
    void takeRequest();
    void addDataSource();
    void removeDataSource();
    void rebuildQueue();
    void purgeUnrequested();
    void processNextTask();
    void finishSynchronousLoading();
    void notifyHandlers();
    // Ends a blocking operation: clears its flag, hands back its error, wakes the waiters.
    void complete(bool Request::*flag, std::exception_ptr error);
    void waitDone(std::unique_lock<std::mutex>& lock, bool Request::*flag);
    void stopThread();

    Clock clock_;
    NodeReader reader_;

    std::mutex requestMutex_;            // guards shared_, params_, ownerTag_, error_
    std::condition_variable wake_;       // the loader waits for work
    std::condition_variable done_;       // callers wait for a blocking operation
    Request shared_;
    LoadingParamsPtr params_;
    std::uint32_t ownerTag_ = 0;
    std::exception_ptr error_;           // failure of the last blocking operation

    // Touched only by the loader thread (and by the destructor once it has stopped).
    Request private_;
    LoadingParams privateParams_;
    std::map<std::uint32_t, DataSourceEntry> sources_;
    LoadingTaskManager taskManager_;
    std::deque<NodeLoadingTask> queue_;
    bool notifyPending_ = false;

    std::mutex handlerMutex_;            // guards handlers_
    std::map<std::uint32_t, Handler> handlers_;

    std::atomic<unsigned> blockedWaits_{0};
    std::thread thread_;
};

} // namespace tmrender
} // namespace tme
