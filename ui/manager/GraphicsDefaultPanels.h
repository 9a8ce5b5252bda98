#pragma once

#include "ui/framework/GraphicsListPanel.h"
#include "ui/toolkit/buttons/DoubleLineTextPanelPrimitive.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

// The list and search row of an object that its module gives no row of its own: the object's
// caption over its description (for a place, its address) or over its kind name; in a search
// result, over the caption of the object through which the search found it. An object that
// supplies both lines itself (Core::IDoubleLinePanelSource) is asked for them. The lines are
// worked out again on each change of object or search context. GUI thread only.
class GraphicsDefaultLisPanel : public DoubleLineTextPanelPrimitive,
                                public IGraphicsListPanel,
                                public Search::IGraphicsSearchPanel
{
    Q_OBJECT
    Q_INTERFACES(IGraphicsListPanel Search::IGraphicsSearchPanel)

public:
    GraphicsDefaultLisPanel();

    System::IActiveObjectPtr GetActiveObject() override { return activeObject; }
    void SetActiveObject(const System::IActiveObjectPtr& object) override;
    QGraphicsWidget* GetWidget() override { return this; }
    void SetContextObject(const System::IActiveObjectPtr& context) override;
    bool AllowsSecondaryActivate() const override { return true; }
    bool AllowsSecondaryShowOnMap() const override { return true; }

private:
    void UpdateTexts();

    System::IActiveObjectPtr activeObject;
    System::IActiveObjectPtr searchContext;
};

// A search-result row around the list row of the object's type (a graphics child filling this
// row). The inner row is kept while objects of one type follow each other and handed back to its
// factory when the type changes or the object goes; without any list row for an object the
// search row stays empty, with size hints (-1, -1). GUI thread only.
class GraphicsDefaultSearchPanel : public QGraphicsVortWidget, public Search::IGraphicsSearchPanel
{
    Q_OBJECT
    Q_INTERFACES(Search::IGraphicsSearchPanel)

public:
    // `inner` (not null) becomes the wrapped row.
    explicit GraphicsDefaultSearchPanel(IGraphicsListPanel* inner);

    System::IActiveObjectPtr GetActiveObject() override;
    void SetActiveObject(const System::IActiveObjectPtr& object) override;
    QGraphicsWidget* GetWidget() override { return this; }
    void SetContextObject(const System::IActiveObjectPtr& context) override;
    bool AllowsSecondaryActivate() const override { return true; }
    bool AllowsSecondaryShowOnMap() const override { return true; }

    IGraphicsListPanel* InnerPanel() const { return innerPanel; }
    QSizeF SizeHintForWidth(int width) const override;
    QSizeF SizeHintForHeight(int height) const override;

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    void Adopt(IGraphicsListPanel* inner);

    IGraphicsListPanel* innerPanel = nullptr;
};
