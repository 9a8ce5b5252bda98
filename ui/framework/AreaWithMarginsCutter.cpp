#include "ui/framework/AreaWithMarginsCutter.h"

#include <algorithm>

AreaWithMarginsCutter::AreaWithMarginsCutter(const QRect& area, const QMargins& margins)
    : width(std::max(area.width(), margins.left() + margins.right())),
      height(std::max(area.height(), margins.top() + margins.bottom())),
      left(margins.left()),
      right(margins.right()),
      top(margins.top()),
      bottom(margins.bottom()),
      x(area.left()),
      y(area.top())
{
}

QRect AreaWithMarginsCutter::TopLeft() const
{
    return Region(x, InnerLeft() - 1, y, InnerTop() - 1);
}

QRect AreaWithMarginsCutter::TopRight() const
{
    return Region(InnerRight(), x + width - 1, y, InnerTop() - 1);
}

QRect AreaWithMarginsCutter::BottomLeft() const
{
    return Region(x, InnerLeft() - 1, InnerBottom(), y + height - 1);
}

QRect AreaWithMarginsCutter::BottomRight() const
{
    return Region(InnerRight(), x + width - 1, InnerBottom(), y + height - 1);
}

QRect AreaWithMarginsCutter::Top() const
{
    return Region(InnerLeft(), InnerRight() - 1, y, InnerTop() - 1);
}

QRect AreaWithMarginsCutter::Bottom() const
{
    return Region(InnerLeft(), InnerRight() - 1, InnerBottom(), y + height - 1);
}

QRect AreaWithMarginsCutter::Left() const
{
    return Region(x, InnerLeft() - 1, InnerTop(), InnerBottom() - 1);
}

QRect AreaWithMarginsCutter::Right() const
{
    return Region(InnerRight(), x + width - 1, InnerTop(), InnerBottom() - 1);
}

QRect AreaWithMarginsCutter::Center() const
{
    return Region(InnerLeft(), InnerRight() - 1, InnerTop(), InnerBottom() - 1);
}
