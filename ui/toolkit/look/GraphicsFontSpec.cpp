#include "ui/toolkit/look/GraphicsFontSpec.h"

#include "system/services/IFontManager.h"
#include "system/registry/Resolve.h"

#include <QPainter>
#include <QStaticText>

GraphicsFontSpec::GraphicsFontSpec(const QString& styleName)
{
    const boost::shared_ptr<System::IFontManager> manager = Resolve<System::IFontManager>();
    if (manager)
        *this = manager->GetFontSpec(styleName);
    if (!IsNull())
        return;
    *this = Named(styleName);
    if (manager) {
        manager->LoadFontSpec(styleName, *this);
        manager->SetFontSpec(styleName, *this);
    }
}

namespace {

void SetPenColor(QPainter* painter, const QColor& color)
{
    if (color.isValid())
        painter->setPen(color);
}

} // namespace

void GraphicsFontSpec::DrawText(QPainter* painter, const QRectF& rect, int flags, const QString& text) const
{
    if (text.isEmpty())
        return;
    const bool disabled = (flags & TextFlagDisabled) != 0;
    painter->setFont(Font());
    if (HasTextShadow()) {
        SetPenColor(painter, disabled ? TextShadowColorDisabled() : TextShadowColor());
        painter->drawText(rect.translated(TextShadowOffset()), flags & ~TextFlagDisabled, text);
    }
    SetPenColor(painter, disabled ? ColorDisabled() : Color());
    painter->drawText(rect, flags & ~TextFlagDisabled, text);
}

void GraphicsFontSpec::DrawStaticText(QPainter* painter, const QPointF& point, int flags, const QStaticText& text) const
{
    if (text.text().isEmpty())
        return;
    const bool disabled = (flags & TextFlagDisabled) != 0;
    painter->setFont(Font());
    if (HasTextShadow()) {
        SetPenColor(painter, disabled ? TextShadowColorDisabled() : TextShadowColor());
        painter->drawStaticText(point + TextShadowOffset(), text);
    }
    SetPenColor(painter, disabled ? ColorDisabled() : Color());
    painter->drawStaticText(point, text);
}
