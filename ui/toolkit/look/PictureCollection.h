#pragma once

#include "ui/toolkit/look/IPictureCollection.h"

#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <memory>

namespace System {
class IImageCustomTransformationAlgorithm;
}

// The variants of one picture file (see System::IPictureCollection). A variant's file is looked
// for under the path given, then, for ":" paths, in the resource file and in the unpacked
// resource directory (the last found wins); only its path and size are kept until pixels are
// needed. Produced images are kept per size for the collection's life; painted images go to one
// cache shared by every collection, most recently used first, bounded to 20 MiB. Pictures above
// 1 MiB of pixels are held as 8-bit indexed images. GUI thread only (the shared paint cache and
// the shared algorithm pointer are not locked).
class PictureCollection : public System::IPictureCollection
{
public:
    using PictureKey = System::PictureKey;

    // The record of a variant's file; unchanged once made.
    struct OriginalImage
    {
        QString path;            // root, "/", file name
        QString relativePath;    // directory without its leading ":", "/", file name
        boost::shared_ptr<System::IImageCustomTransformationAlgorithm> algorithm;   // may be empty
        QSize size{-1, -1};
    };

    struct CachedPicture
    {
        PictureKey key;
        QImage image;
    };

    struct SizeOrder
    {
        bool operator()(const QSize& a, const QSize& b) const
        {
            return a.width() != b.width() ? a.width() < b.width() : a.height() < b.height();
        }
    };

    struct Variant
    {
        std::shared_ptr<const OriginalImage> source;   // empty when no file was found
        std::map<QSize, CachedPicture, SizeOrder> produced;
    };

    struct PaintCache
    {
        QString key;
        QImage image;
    };

    // The paint cache's bound, in bytes of pixels; also the largest image a transformation may
    // produce.
    static const qint64 PaintCacheBudget = 0x1400000;
    // Pictures above this many bytes of pixels are held as 8-bit indexed images.
    static const qint64 IndexedAbove = 1048576;

    explicit PictureCollection(const QString& name);
    // Empties the shared paint cache.
    ~PictureCollection() override;

    QString Name() const override { return name_; }
    QImage GetImage(const QString& subtype, int width, int height, int flags, PictureKey* key) override;
    QImage GetImage(const QString& subtype, const QSize& size, int flags, PictureKey* key) override
    {
        return GetImage(subtype, size.width(), size.height(), flags, key);
    }
    QSize SourceSize(const QString& subtype) override;
    void Paint(QPainter* painter, const QString& subtype, const QRectF& rect, int flags) override;

    // Empties the shared paint cache; answers whether it held anything.
    static bool ClearPaintCache();
    // How many images the shared paint cache holds.
    static int PaintCacheCount();

    // The file name of a subtype: "button.png" with "pressed" gives "button-pressed.png".
    static QString VariantFileName(const QString& name, const QString& subtype);

private:
    // The subtype's entry, its file looked for on first request.
    Variant& Entry(const QString& subtype);
    std::shared_ptr<const OriginalImage> FindFile(const QString& subtype) const;
    QImage PaintImage(const QString& subtype, const QRectF& rect, int flags);

    QString name_;
    QMap<QString, Variant> variants_;
};
