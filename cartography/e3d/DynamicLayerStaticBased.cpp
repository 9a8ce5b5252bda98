#include "cartography/e3d/DynamicLayerStaticBased.h"

#include "cartography/e3d/E3DObjectsManagerComponent.h"
#include "cartography/e3d/IPreferences.h"
#include "cartography/e3d/PreferencesMakeuper.h"
#include "system/registry/Resolve.h"

#include <boost/make_shared.hpp>

namespace Cartography {

DynamicLayerStaticBased::DynamicLayerStaticBased(const QString& name) : DynamicLayerBase(name) {}

DynamicLayerStaticBased::~DynamicLayerStaticBased() = default;

bool DynamicLayerStaticBased::IsOwnKind(const DynamicObjectOfLayer& object) const
{
    return dynamic_cast<const DynamicObjectStaticBased*>(&object) != nullptr;
}

tme::tmrender::DrawingVersionGroup DynamicLayerStaticBased::DeriveStyle(tme::tmrender::DrawingVersionGroup group,
                                                                        const StyleDerivationOptions& options)
{
    const std::wstring suffix = L":" + options.style_suffix.toStdWString();
    for (auto& device : group.entries) {
        auto& entry = device.second;
        if (options.reset_identify_range)
            entry.identify = std::make_pair(0.0f, 0.0f);
        for (auto* version : {&entry.drawing_version, &entry.selection_drawing_version, &entry.model_drawing_version,
                              &entry.selection_model_drawing_version}) {
            if (!*version)
                continue;
            for (auto& lod : (*version)->lods)
                lod.style += suffix;
            if (options.reset_max_visible_scale)
                (*version)->max_visible_scale = 0.0f;
        }
    }
    return group;
}

void DynamicLayerStaticBased::RegisterGroup(int styleId, const QString& dvgName, const QString& objectsGroup,
                                            const StaticObjectsCreationData& data)
{
    if (registeredDvgs_.count(styleId) != 0)
        return;
    const auto preferences = Resolve<IPreferences>();
    tme::tmrender::DrawingVersionGroup group;
    if (data.style_options.derive_style)
        group = DeriveStyle(preferences ? preferences->GetPreferences(objectsGroup) : group, data.style_options);
    else if (CanMakeupPreferences(dvgName))
        group = MakeupPreferences(dvgName);
    else if (preferences)
        group = preferences->GetPreferences(dvgName);
    if (preferences)
        preferences->SetPreferences(dvgName, group);
    registeredDvgs_[styleId] = group;
}

QList<E3DObjectId> DynamicLayerStaticBased::AddStaticObjects(const unsigned int& first_id,
                                                             const StaticObjectsCreationData& data)
{
    QList<E3DObjectId> result;
    const auto preferences = Resolve<IPreferences>();
    const auto manager = Resolve<E3DObjectsManagerComponent>();
    if (!manager || data.object_ids.empty() || !manager->GetStaticObject(data.static_layer_id, data.object_ids.front()))
        return result;

    // Ids by the style group the map draws them with, groups in ascending name order.
    QMap<QString, std::vector<unsigned int>> groups;
    for (const unsigned int id : data.object_ids)
        groups[preferences ? preferences->GetObjectPreferencesName(data.static_layer_id, id) : QString()].push_back(id);

    unsigned int objectId = first_id;
    for (auto group = groups.constBegin(); group != groups.constEnd(); ++group, ++objectId) {
        const auto geometry = manager->GetStaticObjectsGeometry(data.static_layer_id, group.value());
        if (!geometry || !geometry->IsValid())
            break;
        const QString dvgName = data.style_options.derive_style ? QStringLiteral("%1:%2").arg(group.key(), data.name)
                                                                : data.name;
        const int styleId = StyleIdForDvgName(dvgName);
        RegisterGroup(styleId, dvgName, group.key(), data);
        const auto object = boost::make_shared<DynamicObjectStaticBased>(
            styleId, manager->CreateDynamicObjectFromGeometry(int(objectId), geometry));
        PostAddObject(object);
        result.append(E3DObjectId{object->GetLayerId(), object->GetObjectId()});
    }
    return result;
}

} // namespace Cartography
