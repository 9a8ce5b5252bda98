#pragma once

#include "cartography/e3d/DynamicLayerBase.h"

#include "engine/data/ViewSettingsSection.h"

#include <map>
#include <vector>

namespace Cartography {

// An object copied from a static map layer.
class DynamicObjectStaticBased : public DynamicObjectOfLayer
{
public:
    using DynamicObjectOfLayer::DynamicObjectOfLayer;
};

// A dynamic layer that draws copies of objects of a static map layer: the objects are grouped by
// the style group the map draws them with, and each group becomes one dynamic object over the
// merged geometry of its members. `AddStaticObjects` runs on the GUI thread, one call at a time.
class DynamicLayerStaticBased : public DynamicLayerBase, public virtual IDynamicLayerStaticBased
{
    Q_OBJECT

public:
    struct StyleDerivationOptions
    {
        QString style_suffix;  // appended after a colon to every style of a derived group
        bool derive_style = false;
        bool reset_max_visible_scale = false;
        bool reset_identify_range = false;
    };
    struct StaticObjectsCreationData
    {
        QString name;  // the style group, or the second part of a derived group's name
        unsigned int static_layer_id = 0;
        std::vector<unsigned int> object_ids;
        StyleDerivationOptions style_options;
    };

    explicit DynamicLayerStaticBased(const QString& name);
    ~DynamicLayerStaticBased() override;

    // One dynamic object per style group of the objects, in ascending order of the groups' names,
    // with the ids first_id, first_id + 1, ...; a group without geometry ends the copying. Empty
    // for no ids, an unknown first object, or without the 3D objects manager.
    QList<E3DObjectId> AddStaticObjects(const unsigned int& first_id, const StaticObjectsCreationData& data);

    // The group with the suffix appended to every style, and the resets the options ask for.
    static tme::tmrender::DrawingVersionGroup DeriveStyle(tme::tmrender::DrawingVersionGroup group,
                                                          const StyleDerivationOptions& options);

protected:
    bool IsOwnKind(const DynamicObjectOfLayer& object) const override;
    bool StyleLayerFlag() const override { return true; }

private:
    // Registers the group of a style id with the map view once per layer.
    void RegisterGroup(int styleId, const QString& dvgName, const QString& objectsGroup,
                       const StaticObjectsCreationData& data);

    std::map<int, tme::tmrender::DrawingVersionGroup> registeredDvgs_;  // GUI thread only
};

} // namespace Cartography
