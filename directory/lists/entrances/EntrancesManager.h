#pragma once

#include "directory/lists/entrances/IEntrancesManager.h"
#include "system/registry/QZComponentBase.h"

namespace Directory {

// The code of the map's dynamic layer that holds the entrance objects.
extern const std::wstring entranceLayerCode; // L"UMLRENTD"

// The entrances manager ("EntrancesManager"): answers from the open city at each call and keeps
// nothing; the show requests go to the building entrances map element. The getters read
// through the calling thread's query cache.
class EntrancesManager : public System::QZComponentBase, public IEntrancesManager
{
    Q_OBJECT

public:
    EntrancesManager();

    void Initialize() override {}
    void Register() override;

    bool HasFilialEntrances(int filialId) override;
    EntrancePolylines GetFilialEntrances(int filialId) override;
    EntrancePolylines GetMapObjectEntrances(const Cartography::MapObjectRef& object) override;
    void ShowFilialEntrancesOnMap(const System::IActiveObjectPtr& filial) override;
    void ShowFilialEntrances(const System::IActiveObjectPtr& filial) override;
    void ShowMapObjectEntrances(const Cartography::MapObjectRef& object) override;
    System::UIString GetFindEntrancesCaption() override;
};

} // namespace Directory
