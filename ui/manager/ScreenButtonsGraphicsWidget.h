#pragma once

#include "ui/toolkit/primitives/QGraphicsVortWidget.h"
#include "ui/widgets/QSimpleButtonGraphicsItem.h"

#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <map>

namespace System {
class ISimpleButton;
}

// Where a grid of equal buttons goes inside its widget.
struct GridLayout
{
    float left = 0, top = 0;        // top-left corner of the content area
    float width = 0, height = 0;    // content area: the widget less its margins
    int columns = 0, rows = 0;
    int visibleCount = 0;           // buttons that get a cell
    int horizontalGap = -1, verticalGap = -1;
    float buttonWidth = -1.0f, buttonHeight = -1.0f;
};

// For a content length, a button length and a nominal spacing along one axis: the gap to use
// with each number of buttons that fits with at least a quarter of the spacing between them,
// the even gap held between a quarter and four times the spacing. When not even one button fits
// (or the button and the spacing leave nothing to divide by) the answer is one button, gap 1.
std::map<int, int> ComputeGaps(int length, int buttonLength, int spacing);

// The grid for `buttonCount` buttons of `buttonSize` in a widget of `size` with `margins`: an
// exact fit first, else the fewest empty cells, else (when no grid holds every button) the grid
// that holds the most. A widget below 1 x 1 gets no visible button.
GridLayout ComputeGridLayout(const QMargins& margins, const QSizeF& size, const QSizeF& buttonSize,
                             int buttonCount, int spacing);

// The button of cell `index` in `grid` for `buttonCount` buttons: rows are centred one by one,
// the block of rows vertically. Empty at or beyond the visible count.
QRectF GridButtonRect(const GridLayout& grid, int buttonCount, int index);

// A grid of big icon buttons that chooses its columns and rows from its size, the button size
// and the nominal spacing (theme properties "buttonSize", "buttonSpace", "margins"). Its buttons
// are its own child items of type `Button`; other children are left alone. GUI thread only.
class ScreenButtonsGraphicsWidget : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(QSize buttonSize READ GetButtonSize WRITE SetButtonSize)
    Q_PROPERTY(int buttonSpace READ GetButtonSpace WRITE SetButtonSpace)
    Q_PROPERTY(QMargins margins READ margins WRITE setMargins)

public:
    // One component button in the grid, at position `index` (0 first).
    class Button : public QSimpleButtonGraphicsItem
    {
    public:
        enum { Type = UserType + 3 };
        // The picture is named after the component's object name with "_ButtonImage"; the
        // caption, when there is one, goes below it.
        Button(QGraphicsItem* parent, int index, System::ISimpleButton* button);
        int type() const override { return Type; }
        int index;
    };

    explicit ScreenButtonsGraphicsWidget(QGraphicsItem* parent = nullptr);

    QSize GetButtonSize() const { return buttonSize_; }
    // The setters only store; the values count from the next UpdateGrid.
    void SetButtonSize(const QSize& size) { buttonSize_ = size; }
    int GetButtonSpace() const { return buttonSpace_; }
    void SetButtonSpace(int space) { buttonSpace_ = space; }
    // Counts below 1 count as 1. Moves no button until the next Relayout.
    void SetButtonCount(int count);
    int GetButtonCount() const { return buttonCount_; }

    void UpdateGrid();
    // UpdateGrid, then shows the buttons that get a cell, there, and hides the others.
    void Relayout();
    QRectF ButtonRect(int index) const { return GridButtonRect(grid_, buttonCount_, index); }
    // The index of the first button with the keyboard focus; -1 when none has it.
    int FocusedButtonIndex() const;
    // Focuses the button of that index; nothing for an index without a visible cell.
    void FocusButton(int index);
    const GridLayout& GetGridLayout() const { return grid_; }

    // The height the buttons need at `width`, one row when they all fit in one.
    QSizeF SizeHintForWidth(int width) const override;

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void moveEvent(QGraphicsSceneMoveEvent* event) override;

private:
    Button* ButtonOf(QGraphicsItem* item) const;

    QSize buttonSize_{50, 50};
    int buttonSpace_ = 10;
    int buttonCount_ = 1;
    GridLayout grid_;
};
