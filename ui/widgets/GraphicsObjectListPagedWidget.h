#pragma once

#include "system/objects/IActiveObject.h"
#include "ui/widgets/GraphicsListPagedWidget.h"

// A paged list of active objects: receives each loaded object and the end of the list.
class GraphicsObjectListPagedWidget : public GraphicsListPagedWidget
{
    Q_OBJECT

public:
    explicit GraphicsObjectListPagedWidget(QGraphicsItem* parent = nullptr);

    // Also connects the loader's object and end-of-list signals (unique connections).
    void SetLoader(System::ASyncLoader* loader) override;

    bool InBulkInsertion() const { return bulk_insertion_; }

public slots:
    virtual void OnNewObject(System::IActiveObjectPtr object);
    // Leaves bulk insertion and removes the more-items button and the "Loading" item.
    virtual void OnEOL();

protected:
    bool bulk_insertion_ = true;
};
