#include "ui/manager/ScreenButtonsGraphicsWidget.h"

#include "core/settings/Theme.h"
#include "ui/framework/SimpleButton.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QtMath>

#include <algorithm>

std::map<int, int> ComputeGaps(int length, int buttonLength, int spacing)
{
    const float leastGap = spacing * 0.25f;
    const int greatestGap = static_cast<int>(spacing * 4.0f);
    const int leastIntGap = static_cast<int>(leastGap);
    const float slot = leastGap + buttonLength;
    // A button and spacing of nothing would fit without end.
    if (slot <= 0)
        return {{1, 1}};
    const float fitting = (length + leastGap) / slot;
    if (fitting < 1)
        return {{1, 1}};
    const int fits = static_cast<int>(std::min(fitting, float(std::max(length, 1))));
    std::map<int, int> gaps;
    for (int i = 1; i <= fits; ++i) {
        const int even = i == 1 ? 0 : (length - i * buttonLength) / (i - 1);
        gaps[i] = std::max(std::min(even, greatestGap), leastIntGap);
    }
    return gaps;
}

GridLayout ComputeGridLayout(const QMargins& margins, const QSizeF& size, const QSizeF& buttonSize,
                             int buttonCount, int spacing)
{
    GridLayout grid;
    if (size.width() < 1.0 || size.height() < 1.0) {
        grid.visibleCount = 0;
        return grid;
    }
    grid.left = margins.left();
    grid.top = margins.top();
    grid.width = float(size.width()) - margins.right() - margins.left();
    grid.height = float(size.height()) - margins.bottom() - margins.top();
    grid.buttonWidth = float(buttonSize.width());
    grid.buttonHeight = float(buttonSize.height());
    const std::map<int, int> columnGaps =
        ComputeGaps(int(grid.width), int(grid.buttonWidth), spacing);
    const std::map<int, int> rowGaps = ComputeGaps(int(grid.height), int(grid.buttonHeight), spacing);
    // More columns (or rows) than buttons never beat the single row (or column) that holds them
    // all, so the walk stops there: degenerate sizes would otherwise give millions of pairs.
    const int most = std::max(buttonCount, 1);
    bool first = true;
    long long best = 0;
    for (const auto& row : rowGaps) {
        if (row.first > most)
            break;
        for (const auto& column : columnGaps) {
            if (column.first > most)
                break;
            const long long d = (long long)column.first * row.first - buttonCount;
            const bool better = first || (best < 0 && d < 0 && best < d) || (best < 0 && d > 0) ||
                                (best > 0 && d > 0 && d < best) || (best != 0 && d == 0);
            if (!better)
                continue;
            first = false;
            best = d;
            grid.columns = column.first;
            grid.rows = row.first;
            grid.horizontalGap = column.second;
            grid.verticalGap = row.second;
        }
    }
    grid.visibleCount = int(std::min<long long>(buttonCount, (long long)grid.columns * grid.rows));
    return grid;
}

QRectF GridButtonRect(const GridLayout& grid, int buttonCount, int index)
{
    if (index >= grid.visibleCount || index < 0 || grid.columns < 1)
        return QRectF(0, 0, 0, 0);
    const int row = index / grid.columns;
    const int column = index % grid.columns;
    const bool shortLastRow = row + 1 >= grid.rows && grid.columns * grid.rows > buttonCount;
    const int inRow = shortLastRow ? buttonCount % grid.columns : grid.columns;
    const float columnStep = grid.horizontalGap + grid.buttonWidth;
    const float rowStep = grid.verticalGap + grid.buttonHeight;
    const float x = grid.left + (grid.width - (inRow * columnStep - grid.horizontalGap)) * 0.5f + column * columnStep;
    const int usedRows = std::min(grid.rows, (buttonCount + grid.columns - 1) / grid.columns);
    const float y = grid.top + (grid.height - (usedRows * rowStep - grid.verticalGap)) * 0.5f + row * rowStep;
    return QRectF(qRound(x), qRound(y), grid.buttonWidth, grid.buttonHeight);
}

ScreenButtonsGraphicsWidget::Button::Button(QGraphicsItem* parent, int index, System::ISimpleButton* button)
    : QSimpleButtonGraphicsItem(Qt::Vertical, parent, button), index(index)
{
    if (button) {
        auto* image = new GraphicsImagePrimitive(this);
        SetObjectNameAndApplyTheme(image, button->GetObjectName() + QStringLiteral("_ButtonImage"));
        AddItem(image, StretchPreferred);
        const System::UIString caption = button->GetCaption();
        if (!caption.isEmpty())
            AddItem(new GraphicsTextPrimitive(caption, this), StretchPreferred);
    }
    ApplyTheme(this);
    setMinimumSize(-1, -1);
}

ScreenButtonsGraphicsWidget::ScreenButtonsGraphicsWidget(QGraphicsItem* parent) : QGraphicsVortWidget(parent)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

void ScreenButtonsGraphicsWidget::SetButtonCount(int count)
{
    buttonCount_ = std::max(count, 1);
    UpdateGrid();
}

void ScreenButtonsGraphicsWidget::UpdateGrid()
{
    grid_ = ComputeGridLayout(margins(), size(), QSizeF(buttonSize_), buttonCount_, buttonSpace_);
}

ScreenButtonsGraphicsWidget::Button* ScreenButtonsGraphicsWidget::ButtonOf(QGraphicsItem* item) const
{
    return item && item->type() == Button::Type ? static_cast<Button*>(item) : nullptr;
}

void ScreenButtonsGraphicsWidget::Relayout()
{
    UpdateGrid();
    for (QGraphicsItem* child : childItems()) {
        Button* button = ButtonOf(child);
        if (!button)
            continue;
        if (button->index < grid_.visibleCount) {
            button->setVisible(true);
            button->setGeometry(ButtonRect(button->index));
        } else {
            button->setVisible(false);
        }
    }
}

int ScreenButtonsGraphicsWidget::FocusedButtonIndex() const
{
    for (QGraphicsItem* child : childItems()) {
        Button* button = ButtonOf(child);
        if (button && button->hasFocus())
            return button->index;
    }
    return -1;
}

void ScreenButtonsGraphicsWidget::FocusButton(int index)
{
    if (index < 0 || index >= grid_.visibleCount)
        return;
    for (QGraphicsItem* child : childItems()) {
        Button* button = ButtonOf(child);
        if (button && button->index == index) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

QSizeF ScreenButtonsGraphicsWidget::SizeHintForWidth(int width) const
{
    const QMargins m = margins();
    const int oneRow = m.top() + m.bottom() + buttonSize_.height();
    const GridLayout grid = ComputeGridLayout(m, QSizeF(width, oneRow), QSizeF(buttonSize_), buttonCount_, buttonSpace_);
    if (grid.visibleCount >= buttonCount_)
        return QSizeF(width, oneRow);
    float height = buttonSize_.height();
    if (grid.columns >= 1 && grid.rows >= 1) {
        const int rows = (buttonCount_ + grid.columns - 1) / grid.columns;
        height = float(rows) * buttonSize_.height() + std::max(rows - 1, 0) * buttonSpace_;
    }
    return QSizeF(grid.width, m.top() + m.bottom() + int(height));
}

void ScreenButtonsGraphicsWidget::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsVortWidget::resizeEvent(event);
    Relayout();
}

void ScreenButtonsGraphicsWidget::moveEvent(QGraphicsSceneMoveEvent*)
{
    Relayout();
}
