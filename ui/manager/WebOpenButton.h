#pragma once

#include "system/strings/UIString.h"
#include "ui/toolkit/buttons/GraphicsButtonPrimitive.h"

class GraphicsTextPrimitive;

// A button with a picture ("icon") and a text that opens a fixed web address in the platform's
// browser on every tap, then clicks as any button does. GUI thread only.
class WebOpenButton : public GraphicsButtonPrimitive
{
    Q_OBJECT
public:
    WebOpenButton(const QString& objectName, QGraphicsItem* parent, const System::UIString& text, const QString& url);

    // Opens the address through the web opener, when there is one, then clicks.
    void Click() override;
    void SetText(const System::UIString& text);
    QString Url() const { return url_; }

private:
    QString url_;
    GraphicsTextPrimitive* label_;   // child item
};
