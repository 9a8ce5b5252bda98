#pragma once

#include "system/objects/IActiveObject.h"
#include "system/strings/UIString.h"

#include <QString>

// Captions that screens of several parts share. GUI thread only; no state.

System::UIString RouteToCaption();
System::UIString RouteFromCaption();

// The two lines that describe a route point: the user's location, an address, an
// organization or any other object (a bookmark is described by what it marks). A null point
// gives `emptyText` and no subtitle; a subtitle equal to the title is dropped.
void GetRoutePointCaptions(const System::IActiveObjectPtr& point, System::UIString& title, System::UIString& subtitle,
                           const System::UIString& emptyText, bool* isMyLocation = nullptr);
// One line for a route point: "My location" or "Next to" the point's title.
QString GetRoutePointShortCaption(const System::IActiveObjectPtr& point);
// The text as a caption; when it is empty the translation of `fallback`, else `fallback` itself.
System::UIString FilterPanelCaption(const QString& text, const char* fallback);
// Whether the text holds a character of the Miscellaneous Symbols block (U+2600..U+26FF).
bool ContainsMiscSymbol(const QString& text);
