#pragma once

#include "ui/framework/IMineWidget.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/manager/ScreenButtonsGraphicsWidget.h"

#include <string>

class MineFrame;

// A screen made of one grid of component buttons. Subclasses make the buttons in FillButtons
// and place the grid when resized. GUI thread only.
class ScreenButtonsFrameWidget : public QGraphicsVortWidget
{
    Q_OBJECT
public:
    // The focus a frame keeps for its widget between visits; -1: no button had it.
    struct InternalData
    {
        int focusedIndex = -1;
    };

    ScreenButtonsFrameWidget();

    ScreenButtonsGraphicsWidget* Grid() const { return grid_; }
    // Sets the margins, then re-places the grid.
    void setMargins(const QMargins& margins) override;

    // FillButtons, then the grid's Relayout.
    virtual void Refresh();
    virtual void RestoreFocus(const InternalData& data);
    virtual void SaveFocus(InternalData& data);
    virtual void FillButtons() = 0;

protected:
    // Gives the grid the widget's content rectangle.
    void PlaceGrid();
    // Makes the buttons of the components registered under `name` that are available, sorted by
    // their order keys, once: a grid that already has children is left as it is.
    void FillButtonsOf(const std::string& name);
    // The record held by `state`, a default one put there first when it is empty.
    static InternalData& DataOf(boost::any& state);

private:
    ScreenButtonsGraphicsWidget* grid_;
};

// The bookmarks area's button screen: the buttons registered under "mine_panel"; the theme
// styles its grid under the name "MineWidget".
class MineWidget : public ScreenButtonsFrameWidget,
                   public IMineWidget,
                   public WidgetFactoryItem<IMineWidget, MineWidget, MineFrame>
{
    Q_OBJECT
public:
    explicit MineWidget(MineFrame* frame = nullptr);

    QGraphicsWidget* GetWidget() override { return this; }
    void Refresh() override { ScreenButtonsFrameWidget::Refresh(); }
    void RestoreState(boost::any& state) override { RestoreFocus(DataOf(state)); }
    void SaveState(boost::any& state) override { SaveFocus(DataOf(state)); }
    void FillButtons() override;

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
};
