#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>

// A font specification: style name, font, text colours and text shadow. Implicitly shared:
// copies share the data until one of them is changed. The default-constructed specification
// is null. Everything but the named constructor is inline, so the font manager below the
// widget toolkit can hold and fill specifications without linking the toolkit.
// GUI thread, like the fonts it describes.
class GraphicsFontSpec
{
public:
    GraphicsFontSpec() = default;
    // The stored specification of the theme's font style; read from the theme and stored by
    // the font manager on first use. Without a font manager, a specification with the name only.
    explicit GraphicsFontSpec(const QString& styleName);

    bool IsNull() const { return !d; }
    QString StyleName() const { return d ? d->styleName : QString(); }
    QFont Font() const { return d ? d->font : QFont(); }
    QColor Color() const { return d ? d->color : QColor(); }
    QColor ColorDisabled() const { return d ? d->colorDisabled : QColor(); }
    bool HasTextShadow() const { return d && d->textShadow; }
    QPoint TextShadowOffset() const { return d ? d->shadowOffset : QPoint(); }
    QColor TextShadowColor() const { return d ? d->shadowColor : QColor(); }
    QColor TextShadowColorDisabled() const { return d ? d->shadowColorDisabled : QColor(); }

    void SetFamily(const QString& family) { Data().font.setFamily(family); }
    // Sizes of 0 or less leave the font's size unchanged.
    void SetPixelSize(int size) { if (size > 0) Data().font.setPixelSize(size); }
    void SetPointSize(int size) { if (size > 0) Data().font.setPointSize(size); }
    void SetWeight(int weight) { Data().font.setWeight(qBound(0, weight, 99)); }
    void SetStretch(int stretch) { Data().font.setStretch(qBound(1, stretch, 4000)); }
    void SetUnderline(bool on) { Data().font.setUnderline(on); }
    void SetStrikeOut(bool on) { Data().font.setStrikeOut(on); }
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
