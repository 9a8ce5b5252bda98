#include "ui/toolkit/look/GraphicsFontSpec.h"

#include "system/registry/Resolve.h"
#include "system/services/IFontManager.h"

#include <QPainter>
#include <QStaticText>

namespace {

const QString& DefaultStyle()
{
    static const QString name = QStringLiteral("fonts/Default");
    return name;
}

void SetPenColor(QPainter* painter, const QColor& color)
{
    if (color.isValid())
        painter->setPen(color);
}

} // namespace

GraphicsFontSpec::SpecData::SpecData(const SpecData& other)
    : QSharedData(other), styleName(other.styleName), family(other.family), pointSize(other.pointSize),
      pixelSize(other.pixelSize), weight(other.weight), stretch(other.stretch), italic(other.italic),
      underline(other.underline), strikeOut(other.strikeOut), color(other.color), colorDisabled(other.colorDisabled),
      shadow(other.shadow), shadowOffset(other.shadowOffset), shadowColor(other.shadowColor),
      shadowColorDisabled(other.shadowColorDisabled), drawsPlainText(other.drawsPlainText)
{
}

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

GraphicsFontSpec GraphicsFontSpec::Named(const QString& styleName)
{
    GraphicsFontSpec spec;
    spec.Write().styleName = styleName;
    return spec;
}

bool GraphicsFontSpec::IsNull() const
{
    if (!d)
        return true;
    const SpecData& data = *d.constData();
    return data.styleName.isEmpty() && data.weight < 0 && data.stretch < 0 && data.pointSize < 0 && data.pixelSize != 0;
}

const GraphicsFontSpec::SpecData& GraphicsFontSpec::Read() const
{
    if (!d) {
        // The default style always has data: without a font manager it is built by name.
        d = GraphicsFontSpec(DefaultStyle()).d;
        if (!d)
            d = Named(DefaultStyle()).d;
    }
    return *d.constData();
}

GraphicsFontSpec::SpecData& GraphicsFontSpec::Write()
{
    if (!d)
        d = new SpecData;
    return *d;   // detaches when shared
}

GraphicsFontSpec::SpecData& GraphicsFontSpec::WriteFont()
{
    SpecData& data = Write();
    data.font.reset();
    data.metrics.reset();
    return data;
}

const QFont& GraphicsFontSpec::Font() const
{
    const SpecData& data = Read();
    if (data.font)
        return *data.font;
    auto font = std::make_shared<QFont>();
    if (!data.styleName.isEmpty()) {
        // QFont("") would let the font database pick any family; empty means the default one
        if (!data.family.isEmpty())
            font->setFamily(data.family);
        font->setStyleStrategy(QFont::PreferAntialias);
        if (data.pointSize > 0)
            font->setPointSize(data.pointSize);
        if (data.pixelSize > 0)
            font->setPixelSize(data.pixelSize);
        if (data.weight > 0)
            font->setWeight(qMin(data.weight, 99));
        if (data.stretch > 0)
            font->setStretch(qMin(data.stretch, 4000));
        font->setStyle(data.italic ? QFont::StyleItalic : QFont::StyleNormal);
        font->setUnderline(data.underline);
        font->setStrikeOut(data.strikeOut);
    } else {
        *font = GraphicsFontSpec(DefaultStyle()).Font();
        font->setStyleStrategy(QFont::PreferAntialias);
    }
    // the caches live with the shared data: every holder of it uses this font
    const_cast<SpecData&>(data).font = font;
    return *font;
}

const QFontMetricsF& GraphicsFontSpec::FontMetrics() const
{
    const SpecData& data = Read();
    if (!data.metrics)
        const_cast<SpecData&>(data).metrics = std::make_shared<QFontMetricsF>(Font());
    return *data.metrics;
}

void GraphicsFontSpec::SetFamily(const QString& family)
{
    if (d.constData() && d.constData()->family == family)
        return;
    WriteFont().family = family;
}

void GraphicsFontSpec::SetPointSize(int size)
{
    if (d.constData() && d.constData()->pointSize == size)
        return;
    SpecData& data = WriteFont();
    data.pointSize = size;
    data.pixelSize = -1;
}

void GraphicsFontSpec::SetPixelSize(int size)
{
    if (d.constData() && d.constData()->pixelSize == size)
        return;
    SpecData& data = WriteFont();
    data.pixelSize = size;
    data.pointSize = -1;
}

void GraphicsFontSpec::SetWeight(int weight)
{
    if (d.constData() && d.constData()->weight == weight)
        return;
    WriteFont().weight = weight;
}

void GraphicsFontSpec::SetStretch(int stretch)
{
    if (d.constData() && d.constData()->stretch == stretch)
        return;
    WriteFont().stretch = stretch;
}

void GraphicsFontSpec::SetItalic(bool on)
{
    if (d.constData() && d.constData()->italic == on)
        return;
    WriteFont().italic = on;
}

void GraphicsFontSpec::SetUnderline(bool on)
{
    if (d.constData() && d.constData()->underline == on)
        return;
    WriteFont().underline = on;
}

void GraphicsFontSpec::SetStrikeOut(bool on)
{
    if (d.constData() && d.constData()->strikeOut == on)
        return;
    WriteFont().strikeOut = on;
}

void GraphicsFontSpec::SetColor(const QColor& color)
{
    if (d.constData() && d.constData()->color == color)
        return;
    Write().color = color;
}

void GraphicsFontSpec::SetColorDisabled(const QColor& color)
{
    if (d.constData() && d.constData()->colorDisabled == color)
        return;
    Write().colorDisabled = color;
}

void GraphicsFontSpec::SetDrawsPlainText(bool on)
{
    if (d.constData() && d.constData()->drawsPlainText == on)
        return;
    Write().drawsPlainText = on;
}

void GraphicsFontSpec::SetShadow(const QPointF& offset, const QColor& color, const QColor& colorDisabled)
{
    SpecData& data = Write();
    data.shadow = true;
    data.shadowOffset = offset;
    data.shadowColor = color;
    data.shadowColorDisabled = colorDisabled;
}

void GraphicsFontSpec::SetOpacity(qreal alpha)
{
    QColor color = Color();
    color.setAlphaF(alpha);
    SetColor(color);
    QColor disabled = ColorDisabled();
    disabled.setAlphaF(alpha);
    SetColorDisabled(disabled);
}

void GraphicsFontSpec::DrawText(QPainter* painter, const QRectF& rect, int flags, const QString& text) const
{
    if (text.isEmpty())
        return;
    const bool disabled = (flags & TextFlagDisabled) != 0;
    const int qtFlags = flags & ~TextFlagDisabled;
    painter->setFont(Font());
    if (HasShadow()) {
        SetPenColor(painter, disabled ? ShadowColorDisabled() : ShadowColor());
        painter->drawText(rect.translated(ShadowOffset()), qtFlags, text);
    }
    SetPenColor(painter, disabled ? ColorDisabled() : Color());
    painter->drawText(rect, qtFlags, text);
}

void GraphicsFontSpec::DrawStaticText(QPainter* painter, const QPointF& point, int flags, const QStaticText& text) const
{
    if (text.text().isEmpty())
        return;
    const bool disabled = (flags & TextFlagDisabled) != 0;
    painter->setFont(Font());
    if (HasShadow()) {
        SetPenColor(painter, disabled ? ShadowColorDisabled() : ShadowColor());
        painter->drawStaticText(point + ShadowOffset(), text);
    }
    SetPenColor(painter, disabled ? ColorDisabled() : Color());
    painter->drawStaticText(point, text);
}
