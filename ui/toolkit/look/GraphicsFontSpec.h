#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPoint>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>

class QPainter;
class QPointF;
class QRectF;
class QStaticText;

// A font specification: style name, font, text colours and text shadow. Implicitly shared:
// copies share the data until one of them is changed. The default-constructed specification
// is null. Everything but the named constructor and the drawing is inline, so the font manager below the
// widget toolkit can hold and fill specifications without linking the toolkit.
// GUI thread, like the fonts it describes.
class GraphicsFontSpec
{
public:
    // Added to Qt's alignment and text flags by disabled items: draws in the disabled colours.
    enum { TextFlagDisabled = 0x10000000 };

    GraphicsFontSpec() = default;
    // The stored specification of the theme's font style; read from the theme and stored by
    // the font manager on first use. Without a font manager, a specification with the name only.
    explicit GraphicsFontSpec(const QString& styleName);

    bool IsNull() const { return !d; }
    QString StyleName() const { return d ? d->styleName : QString(); }
    QFont Font() const { return d ? d->font : QFont(); }
    QFontMetricsF FontMetrics() const { return QFontMetricsF(Font()); }
    QColor Color() const { return d ? d->color : QColor(); }
    QColor ColorDisabled() const { return d ? d->colorDisabled : QColor(); }
    bool HasTextShadow() const { return d && d->textShadow; }
    QPoint TextShadowOffset() const { return d ? d->shadowOffset : QPoint(); }
    QColor TextShadowColor() const { return d ? d->shadowColor : QColor(); }
    QColor TextShadowColorDisabled() const { return d ? d->shadowColorDisabled : QColor(); }
    // Whether text items hand the whole string to QPainter::drawText at each paint instead of
    // drawing their prepared static text.
    bool DrawsPlainText() const { return d && d->drawsPlainText; }

    void SetFamily(const QString& family) { Data().font.setFamily(family); }
    // Sizes of 0 or less leave the font's size unchanged.
    void SetPixelSize(int size) { if (size > 0) Data().font.setPixelSize(size); }
    void SetPointSize(int size) { if (size > 0) Data().font.setPointSize(size); }
    void SetWeight(int weight) { Data().font.setWeight(qBound(0, weight, 99)); }
    void SetStretch(int stretch) { Data().font.setStretch(qBound(1, stretch, 4000)); }
    void SetUnderline(bool on) { Data().font.setUnderline(on); }
    void SetStrikeOut(bool on) { Data().font.setStrikeOut(on); }
    void SetDrawsPlainText(bool on) { Data().drawsPlainText = on; }
    void SetColor(const QColor& color) { Data().color = color; }
    void SetColorDisabled(const QColor& color) { Data().colorDisabled = color; }
    void SetTextShadow(const QPoint& offset, const QColor& color, const QColor& colorDisabled)
    {
        SpecData& data = Data();
        data.textShadow = true;
        data.shadowOffset = offset;
        data.shadowColor = color;
        data.shadowColorDisabled = colorDisabled;
    }

    // Both draw the shadow first when there is one, then the text, in the disabled colours when
    // `flags` holds TextFlagDisabled; `flags` goes on to QPainter::drawText. An empty text draws
    // nothing and leaves the painter as it was. A colour left invalid keeps the painter's pen.
    void DrawText(QPainter* painter, const QRectF& rect, int flags, const QString& text) const;
    // Here the flags only choose the colours; the static text carries its own layout.
    void DrawStaticText(QPainter* painter, const QPointF& point, int flags, const QStaticText& text) const;

    // A specification carrying only the style name (what the font manager fills).
    static GraphicsFontSpec Named(const QString& styleName)
    {
        GraphicsFontSpec spec;
        spec.Data().styleName = styleName;
        return spec;
    }

private:
    struct SpecData : QSharedData
    {
        QString styleName;
        QFont font;
        QColor color;
        QColor colorDisabled;
        bool drawsPlainText = false;
        bool textShadow = false;
        QPoint shadowOffset;
        QColor shadowColor;
        QColor shadowColorDisabled;
    };

    SpecData& Data()
    {
        if (!d)
            d = new SpecData;
        return *d;
    }

    QSharedDataPointer<SpecData> d;
};
