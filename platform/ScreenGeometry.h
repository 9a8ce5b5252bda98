#pragma once

#include <QRect>
#include <QSize>

namespace Platform {

// Where the main graphics view sits on the phone's screen: the view's geometry in its window,
// the portrait scene rectangle it shows, and the rotation in degrees that turns the scene onto
// the view.
struct MainViewGeometry
{
    QRect view;
    QRect scene;
    int rotation = 0;
};

// The main view's geometry for a main window of `windowSize`. This machine shows the phone in a
// desktop window of the phone's size: the view fills the window and shows the scene unrotated
// (the phone itself has a landscape screen of 854 × 480 turned by 270 degrees onto a portrait
// scene of 480 × 854, whatever its window reports).
MainViewGeometry MainViewGeometryFor(const QSize& windowSize);

} // namespace Platform
