#pragma once

#include "core/common/ICartoDynamics.h"
#include "directory/lists/entrances/IEntrancesManager.h"

#include <QSet>
#include <QStringList>

#include <boost/shared_ptr.hpp>

#include <atomic>

namespace Directory {

// One of the two map layers of the entrance arrows: made on first use through the map's
// dynamic-layer component (no layer, and nothing added, without one). GUI thread, under the
// mutex of the element state that holds it.
class EntranceArrowsSublayer
{
public:
    EntranceArrowsSublayer() = default;
    // A copy has no layer of its own.
    EntranceArrowsSublayer(const EntranceArrowsSublayer&) {}
    EntranceArrowsSublayer& operator=(const EntranceArrowsSublayer&) = delete;
    virtual ~EntranceArrowsSublayer() = default;

    // The layer's name.
    virtual QString StyleName() const = 0;
    // The style of its arrows.
    virtual QString DynamicStyleName() const = 0;

    void EnsureLayer();
    void Show();
    // Creates no layer.
    void Hide();
    QSet<unsigned int> GetObjectIds();
    // One arrow per polyline, each with the next id of the process-wide arrow counter.
    void AddEntrances(const EntrancePolylines& entrances);
    // Removes every arrow of the layer (posted to the layer).
    void RemoveAll();
    bool HasLayer() const { return layer_ != nullptr; }

    // The arrow counter starts again at `next` (tests only).
    static void ResetArrowIds(unsigned int next = 1);

private:
    boost::shared_ptr<Cartography::IDynamicLayerPrimitives> layer_;
    static std::atomic<unsigned int> nextArrowId_; // shared by every sublayer
};

class EntranceArrowsSublayerBackground : public EntranceArrowsSublayer
{
public:
    QString StyleName() const override { return QStringLiteral("Entrance_line_opaque"); }
    QString DynamicStyleName() const override { return QStringLiteral("dvg:Entrance_line_opaque"); }
};

class EntranceArrowsSublayerForeground : public EntranceArrowsSublayer
{
public:
    QString StyleName() const override { return QStringLiteral("Entrance_line_transparent"); }
    QString DynamicStyleName() const override { return QStringLiteral("dvg:Entrance_line_transparent"); }
};

// The arrows of one building's entrances: every entrance drawn in the background layer and again
// in the foreground layer. Each operation runs on the background first. A copy owns no layers.
class EntranceArrows
{
public:
    EntranceArrows() = default;
    EntranceArrows(const EntranceArrows&) = default;
    EntranceArrows& operator=(const EntranceArrows&) = delete;
    virtual ~EntranceArrows() = default;

    // The two layers' names; creates no layer.
    QStringList GetStyleNames() const;
    void Show();
    void Hide();
    void AddEntrances(const EntrancePolylines& entrances);
    // The arrows of `entrances` in place of those the layers hold (a load of the same request
    // again shows each entrance once).
    void ReplaceEntrances(const EntrancePolylines& entrances);
    QSet<unsigned int> GetObjectIds();
    bool HasLayers() const { return background_.HasLayer() || foreground_.HasLayer(); }

private:
    EntranceArrowsSublayerBackground background_;
    EntranceArrowsSublayerForeground foreground_;
};

} // namespace Directory
