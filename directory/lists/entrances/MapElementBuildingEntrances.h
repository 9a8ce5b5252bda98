#pragma once

#include "core/common/IMapElement.h"
#include "core/common/IUserLayer.h"
#include "directory/lists/entrances/EntranceArrows.h"
#include "system/jobs/Job.h"
#include "system/registry/QZComponentBase.h"

#include <boost/weak_ptr.hpp>

#include <mutex>

namespace Directory {

// The entrances of one building drawn on the map as arrows ("MapElementBuildingEntrances"), on
// the entrances manager's requests: a filial's (from its card: the map opens and flies to the
// first entrance; or picked on the map) or a tapped map object's. Every request replaces the
// previous one. The polylines are loaded by a background job that sees the request only through
// a weak pointer to its State. GUI thread, but for the job.
class MapElementBuildingEntrances : public System::QZComponentBase,
                                    public Cartography::IMapElement,
                                    public Cartography::IUserLayer
{
    Q_OBJECT

public:
    // One request and its arrows. Every field is guarded by `mutex`. A copy takes the flags and
    // the target but owns no arrow layers.
    class State : public Cartography::IMapElement::State
    {
    public:
        State() = default;
        State(const State& other);
        State& operator=(const State&) = delete;

        // The map object id of the target filial's building, looked up once through the calling
        // thread's query cache; 0 when none is found.
        int BuildingMapObjectId();

        bool shown = false;
        bool pending = false;
        int targetFilial = 0;
        Cartography::MapObjectRef targetMapObject{0, 0};
        int buildingMapObjectId = 0;
        EntranceArrows arrows;
        bool flown = false;
        bool flyOnLoad = true;
        mutable std::recursive_mutex mutex;
    };

    struct EntranceLoaderResult
    {
        EntrancePolylines entrances;
    };

    MapElementBuildingEntrances();
    ~MapElementBuildingEntrances() override;

    void Initialize() override;
    void Register() override;

    // Requests of the entrances manager; an empty filial or a map object with a zero part
    // changes nothing.
    void ShowFilialEntrancesOnMap(const System::IActiveObjectPtr& filial);
    void ShowFilialEntrances(const System::IActiveObjectPtr& filial);
    void ShowMapObjectEntrances(const Cartography::MapObjectRef& object);

    // Cartography::IMapElement
    int GetId() const override { return System::QZComponentBase::GetId(); }
    boost::shared_ptr<Cartography::IMapElement::State> GetState() override;
    bool SetState(const boost::shared_ptr<Cartography::IMapElement::State>& state) override;
    QSet<unsigned int> GetObjectIds() override;
    QStringList GetDynamicLayerNames() override;
    bool IsShown() override;
    void OnMapFrameVisible() override;
    void OnMapHidden() override { HideEntrances(); }
    void OnMapDataClosed() override;
    void OnCalloutDataChanged(const Cartography::MapObjectRef& ref, const System::IActiveObjectPtr& object) override;

    // Cartography::IUserLayer
    QString GetName() override;
    void SetShown(bool on) override;
    QString GetCategory() override { return QStringLiteral("user_layer_category_entrances"); }

    // The map screen's flight to the first entrance ended.
    void OnShowAnimationFinished();

    // The entrance polylines of the last accepted load.
    const EntrancePolylines& Entrances() const { return entrances_; }
    boost::shared_ptr<State> CurrentState() const { return state_; }

    // The job's work: the target's polylines through the entrances manager; false (nothing to
    // report) when the State is gone, the job cancelled or there is no manager or target.
    static bool LoaderJob(int id, const bool& cancel, EntranceLoaderResult& result, const boost::weak_ptr<State>& state);

public slots:
    void OnLoadingFinished(int id);

private:
    // The common start of a request: a new State with the target, shown or pending.
    void StartRequest(bool flyOnLoad, int filial, const Cartography::MapObjectRef& object);
    void UpdateShownFromMap();
    void ShowArrows();
    void HideArrows();
    void HideEntrances();
    void StartLoading();
    void CancelLoading();
    void AddArrows();
    void FlyToEntrances();

    System::ThreadJobImpl<System::JobImplQt, EntranceLoaderResult> job_;
    EntrancePolylines entrances_;
    boost::shared_ptr<State> state_;
};

} // namespace Directory
