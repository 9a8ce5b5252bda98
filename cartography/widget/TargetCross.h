#pragma once

#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"

#include <boost/weak_ptr.hpp>

namespace Location {
class IFollowDriver;
}

// The cross in the middle of the map that a phone without a touch screen points with; not
// painted while the map follows the position. Picture and size from the theme ("TargetCross").
// GUI thread.
class TargetCross : public GraphicsImagePrimitive
{
    Q_OBJECT
public:
    explicit TargetCross(QGraphicsItem* parent);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    boost::weak_ptr<Location::IFollowDriver> driver_;
};
