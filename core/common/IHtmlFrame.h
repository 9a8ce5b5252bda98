#pragma once

#include <QObject>
#include <QString>

namespace System {
class UIString;
}

// The screen that shows an HTML page read from a file, found through the component registry.
// GUI thread only.
class IHtmlFrame
{
public:
    virtual ~IHtmlFrame() = default;
    // Opens the screen with the text of the file at `path` (UTF-8; a missing or empty file is
    // logged by the screen) under `caption`. The two layout flags choose how the page is laid
    // out; `modal` opens the screen as a modal frame.
    virtual void ShowHtmlFile(const System::UIString& caption, const QString& path, bool fitWidth, bool richText,
                              bool modal) = 0;
};

Q_DECLARE_INTERFACE(IHtmlFrame, "IHtmlFrame")
