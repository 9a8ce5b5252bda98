#include "directory/lists/entrances/EntranceArrows.h"

#include "system/registry/Resolve.h"

namespace Directory {

std::atomic<unsigned int> EntranceArrowsSublayer::nextArrowId_{1};

void EntranceArrowsSublayer::ResetArrowIds(unsigned int next)
{
    nextArrowId_.store(next);
}

void EntranceArrowsSublayer::EnsureLayer()
{
    if (layer_)
        return;
    if (const auto dynamics = Resolve<Cartography::ICartoDynamics>())
        layer_ = dynamics->CreatePrimitivesLayer(StyleName(), true);
}

void EntranceArrowsSublayer::Show()
{
    EnsureLayer();
    if (layer_)
        layer_->Show();
}

void EntranceArrowsSublayer::Hide()
{
    if (layer_)
        layer_->Hide();
}

QSet<unsigned int> EntranceArrowsSublayer::GetObjectIds()
{
    EnsureLayer();
    return layer_ ? layer_->GetObjectIds() : QSet<unsigned int>();
}

void EntranceArrowsSublayer::AddEntrances(const EntrancePolylines& entrances)
{
    EnsureLayer();
    if (!layer_)
        return;   // no map: no arrow, and no id taken
    QList<Cartography::IDynamicLayerPrimitives::EntranceArrowCreationData> arrows;
    arrows.reserve(entrances.size());
    for (const QList<Carto::Point2d<int>>& polyline : entrances)
        arrows.append({nextArrowId_.fetch_add(1), polyline});
    layer_->AddEntranceArrows(arrows, DynamicStyleName());
}

void EntranceArrowsSublayer::RemoveAll()
{
    if (!layer_)
        return;
    for (const unsigned int id : layer_->GetObjectIds())
        layer_->RemoveObject(id);
}

QStringList EntranceArrows::GetStyleNames() const
{
    return {background_.StyleName(), foreground_.StyleName()};
}

void EntranceArrows::Show()
{
    background_.Show();
    foreground_.Show();
}

void EntranceArrows::Hide()
{
    background_.Hide();
    foreground_.Hide();
}

void EntranceArrows::AddEntrances(const EntrancePolylines& entrances)
{
    background_.AddEntrances(entrances);
    foreground_.AddEntrances(entrances);
}

void EntranceArrows::ReplaceEntrances(const EntrancePolylines& entrances)
{
    background_.RemoveAll();
    foreground_.RemoveAll();
    AddEntrances(entrances);
}

QSet<unsigned int> EntranceArrows::GetObjectIds()
{
    QSet<unsigned int> ids = background_.GetObjectIds();
    ids.unite(foreground_.GetObjectIds());
    return ids;
}

} // namespace Directory
