#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QPainter;
class QRectF;

namespace System {

// The description of an image a picture collection produced (or would produce).
struct PictureKey
{
    QString path;            // the file used, or the collection's name while nothing was found
    QString relativePath;    // the path the theme knows the picture by; empty while nothing was found
    QString subtype;         // the variant whose file was used (empty after a fallback to the picture)
    bool found = false;
    QSize size{-1, -1};      // the source size, or the size of the pixels once read
};

// Every variant of one picture file: the picture and its subtypes (states, animation frames),
// found under the theme roots, produced at other sizes by the picture's transformation
// algorithm and painted through a cache shared by all collections. GUI thread only.
class IPictureCollection
{
public:
    // Image flags, combinable.
    enum {
        ImageFlagKeyOnly = 1,        // describe only; no pixels read where an algorithm would run
        ImageFlagNoSizeCache = 2,    // keep transformed images only at the source size
        ImageFlagNoFallback = 4,     // a missing subtype gives a null image, not the picture
        ImageFlagTileByDefault = 8,  // tile when the theme names no algorithm
        ImageFlagCentered = 16,      // paint unscaled and centred, filling the rest
    };

    virtual ~IPictureCollection() = default;
    virtual QString Name() const = 0;
    // The variant fitted to width x height (a side below 1 means the source size); a missing
    // variant falls back to the picture itself unless ImageFlagNoFallback. `key` (may be null)
    // receives the description.
    virtual QImage GetImage(const QString& subtype, int width, int height, int flags, PictureKey* key) = 0;
    virtual QImage GetImage(const QString& subtype, const QSize& size, int flags, PictureKey* key) = 0;
    // The size of the variant's file; (0, 0) when it has none.
    virtual QSize SourceSize(const QString& subtype) = 0;
    // Paints the variant fitted to `rect`; nothing for an empty rectangle or a null painter.
    virtual void Paint(QPainter* painter, const QString& subtype, const QRectF& rect, int flags) = 0;
};

} // namespace System
