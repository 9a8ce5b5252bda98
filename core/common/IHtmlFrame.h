#pragma once

#include <QObject>
#include <QString>

namespace System {
class UIString;
}

// The screen that shows a long text, plain or rich, as paragraphs; found through the component
// registry. GUI thread only.
class IHtmlFrame
{
public:
    virtual ~IHtmlFrame() = default;
    // Opens the screen under `caption` with the text of the file at `path` (UTF-8; a missing or
    // empty file is logged by the screen). `splitIntoParagraphs` cuts the text into paragraphs,
    // `richText` reads it as rich text; `modally` marks the switch as a modal one.
    virtual void ShowFile(const System::UIString& caption, const QString& path, bool splitIntoParagraphs,
                          bool richText, bool modally) = 0;
    // The same with the text itself.
    virtual void ShowText(const System::UIString& caption, const System::UIString& text, bool splitIntoParagraphs,
                          bool richText, bool modally) = 0;
};

Q_DECLARE_INTERFACE(IHtmlFrame, "IHtmlFrame")
