#pragma once

#include <QString>

// Saves a picture of the screen as a PNG in "Screenshot_" + the theme size preset below the
// home directory, named after the current frame; with addTimestamp "~" and the time in ms come
// before ".png". Does nothing, silently, without a screen manager, frame, view or folder.
// GUI thread only.
void SaveScreenshot(bool addTimestamp);

class QGraphicsView;

// The same into `home` for the given view and screen name; answers the path written, or an
// empty string when nothing was written.
QString SaveScreenshotTo(const QString& home, QGraphicsView* view, const QString& screenName, bool addTimestamp);
