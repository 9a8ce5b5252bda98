#pragma once

#include "system/objects/ActiveObjectId.h"

class QGraphicsWidget;

namespace Directory {

struct FilialListContent;

// The list widget of the filial list screen, made for the screen through the widget factory.
// It loads the filials page by page, shows the menu panel and reports the ids it will show
// through its signal SignalListToShowReady(QList<System::ActiveObjectId>). GUI thread only.
class IFilialListWidget
{
public:
    virtual ~IFilialListWidget() = default;
    virtual QGraphicsWidget* GetGraphicsWidget() = 0;
    // Rebuilds the list for `content` (kept by the screen's context, alive while shown).
    virtual void LoadContent(FilialListContent* content, int maxItemCount) = 0;
    virtual void StartLoading() = 0;
    // Bit 1: the specify-filter button; bit 0: the show-on-map button.
    virtual void SetMenuState(int state) = 0;
    // At least one listed filial has an address on the map.
    virtual bool CanShowOnMap() const = 0;
    // The 1-based place of the filial in the list; 0 when it is not listed.
    virtual int GetFilialPosition(int filialId) const = 0;
};

} // namespace Directory
