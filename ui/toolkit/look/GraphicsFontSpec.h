#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>

#include <memory>

class QPainter;
class QRectF;
class QStaticText;

// A text style named by its theme path ("fonts/Default"): font attributes, a colour for the
// enabled and one for the disabled state, an optional drop shadow with its own two colours.
// Copies share the data; a change copies it first when it is shared, so the style registered
// with the font manager and other holders never see it. The font and its metrics are built on
// first use and shared with every copy. A specification without data reads as the style
// "fonts/Default" from its first query on. GUI thread only (the reference count is atomic, the
// caches are not locked).
class GraphicsFontSpec
{
public:
    // Added to Qt's alignment and text flags by disabled items: draws in the disabled colours.
    enum { TextFlagDisabled = 0x10000000 };

    GraphicsFontSpec() = default;
    // The style registered under the name with the font manager, read from the theme and
    // registered on first use. Without a font manager, the style's name and defaults.
    explicit GraphicsFontSpec(const QString& styleName);

    // No data, or data that names no style and sets no size, weight or stretch.
    bool IsNull() const;

    QString StyleName() const { return Read().styleName; }
    QString Family() const { return Read().family; }
    int PointSize() const { return Read().pointSize; }
    int PixelSize() const { return Read().pixelSize; }
    int Weight() const { return Read().weight; }
    int Stretch() const { return Read().stretch; }
    bool Italic() const { return Read().italic; }
    bool Underline() const { return Read().underline; }
    bool StrikeOut() const { return Read().strikeOut; }
    QColor Color() const { return Read().color; }
    QColor ColorDisabled() const { return Read().colorDisabled; }
    bool HasShadow() const { return Read().shadow; }
    QPointF ShadowOffset() const { return Read().shadowOffset; }
    QColor ShadowColor() const { return Read().shadowColor; }
    QColor ShadowColorDisabled() const { return Read().shadowColorDisabled; }
    // Whether text items hand the whole string to QPainter::drawText at each paint instead of
    // drawing their prepared static text.
    bool DrawsPlainText() const { return Read().drawsPlainText; }
    const QFont& Font() const;
    const QFontMetricsF& FontMetrics() const;

    // Each does nothing when the value is unchanged. Font attributes drop the built font.
    void SetFamily(const QString& family);
    // Point and pixel sizes exclude each other: setting one unsets the other (-1).
    void SetPointSize(int size);
    void SetPixelSize(int size);
    void SetWeight(int weight);
    void SetStretch(int stretch);
    void SetItalic(bool on);
    void SetUnderline(bool on);
    void SetStrikeOut(bool on);
    void SetColor(const QColor& color);
    void SetColorDisabled(const QColor& color);
    void SetDrawsPlainText(bool on);
    // Always applies: switches the shadow on.
    void SetShadow(const QPointF& offset, const QColor& color, const QColor& colorDisabled);
    // The alpha of both text colours; the shadow colours keep theirs.
    void SetOpacity(qreal alpha);

    // Both draw the shadow first when there is one, then the text, in the disabled colours when
    // `flags` holds TextFlagDisabled; the rest of `flags` goes on to QPainter::drawText. An
    // empty text draws nothing and leaves the painter as it was.
    void DrawText(QPainter* painter, const QRectF& rect, int flags, const QString& text) const;
    // Here the flags only choose the colours; the static text carries its own layout.
    void DrawStaticText(QPainter* painter, const QPointF& point, int flags, const QStaticText& text) const;

    // A specification carrying only the style name, with the defaults (what the font manager
    // fills).
    static GraphicsFontSpec Named(const QString& styleName);

private:
    struct SpecData : QSharedData
    {
        SpecData() = default;
        // Copies every field but the built font and metrics.
        SpecData(const SpecData& other);

        QString styleName;
        QString family;
        int pointSize = -1;
        int pixelSize = -1;
        int weight = -1;
        int stretch = -1;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        QColor color = Qt::black;
        QColor colorDisabled = Qt::black;
        bool shadow = false;
        QPointF shadowOffset;
        QColor shadowColor = Qt::transparent;
        QColor shadowColorDisabled = Qt::transparent;
        bool drawsPlainText = false;
        std::shared_ptr<QFont> font;
        std::shared_ptr<QFontMetricsF> metrics;
    };

    // The data, given the default style first when there is none.
    const SpecData& Read() const;
    // The data to change, own (copied when shared); made when there is none.
    SpecData& Write();
    // Write() with the built font and metrics dropped.
    SpecData& WriteFont();

    mutable QSharedDataPointer<SpecData> d;
};
