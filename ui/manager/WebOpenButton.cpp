#include "ui/manager/WebOpenButton.h"

#include "core/settings/Theme.h"
#include "system/registry/Resolve.h"
#include "system/services/IWebOpener.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

WebOpenButton::WebOpenButton(const QString& objectName, QGraphicsItem* parent, const System::UIString& text,
                             const QString& url)
    : GraphicsButtonPrimitive(parent)
    , url_(url)
    , label_(new GraphicsTextPrimitive(text))
{
    Core::Theme::ApplyWidgetStyle(this, false);
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(this, objectName);
    AddItem(new GraphicsImagePrimitive(nullptr, QStringLiteral("icon")), StretchMinimal);
    AddItem(label_, StretchExpanding);
}

void WebOpenButton::Click()
{
    if (const auto opener = Resolve<System::IWebOpener>())
        opener->OpenUrl(url_);
    GraphicsButtonPrimitive::Click();
}

void WebOpenButton::SetText(const System::UIString& text)
{
    label_->setText(text);
}
