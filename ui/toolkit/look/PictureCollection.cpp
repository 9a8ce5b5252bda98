#include "ui/toolkit/look/PictureCollection.h"

#include "core/resources/ResolvePath.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IImageCustomTransformationAlgorithm.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <boost/weak_ptr.hpp>

namespace {

// Shared by every collection; GUI thread only, not locked.
std::list<PictureCollection::PaintCache>& SharedPaintCache()
{
    static std::list<PictureCollection::PaintCache> cache;
    return cache;
}

// Looked up again once the component it points to is gone. GUI thread only, not locked.
boost::shared_ptr<System::IImagePrimaryTransformationAlgorithm> PrimaryAlgorithm()
{
    static boost::weak_ptr<System::IImagePrimaryTransformationAlgorithm> held;
    boost::shared_ptr<System::IImagePrimaryTransformationAlgorithm> primary = held.lock();
    if (!primary) {
        primary = Resolve<System::IImagePrimaryTransformationAlgorithm>();
        held = primary;
    }
    return primary;
}

QImage ReadPixels(const QString& path)
{
    QImage image(path);
    if (image.sizeInBytes() > PictureCollection::IndexedAbove)
        image = image.convertToFormat(QImage::Format_Indexed8);
    return image;
}

bool Fits(int width, int height)
{
    return qint64(width) * height * 4 <= PictureCollection::PaintCacheBudget;
}

void DrawCentered(QPainter* painter, const QImage& image, const QRectF& rect)
{
    if (image.isNull())
        return;
    const QRectF target(rect.center().x() - image.width() / 2.0, rect.center().y() - image.height() / 2.0,
                        image.width(), image.height());
    const QRectF visible = target & rect;
    const QRectF source(image.width() / 2 - visible.width() / 2, image.height() / 2 - visible.height() / 2,
                        visible.width(), visible.height());
    if (visible.width() < rect.width() || visible.height() < rect.height())
        painter->fillRect(rect, QColor::fromRgba(image.pixel(0, 0)));
    painter->drawImage(visible.topLeft(), image, source);
}

} // namespace

PictureCollection::PictureCollection(const QString& name) : name_(name) {}

PictureCollection::~PictureCollection()
{
    ClearPaintCache();
}

bool PictureCollection::ClearPaintCache()
{
    const bool held = !SharedPaintCache().empty();
    SharedPaintCache().clear();
    return held;
}

int PictureCollection::PaintCacheCount()
{
    return int(SharedPaintCache().size());
}

QString PictureCollection::VariantFileName(const QString& name, const QString& subtype)
{
    const QFileInfo info(name);
    QStringList parts;
    for (const QString& part : {info.completeBaseName(), subtype}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QLatin1Char('-')) + QLatin1Char('.') + info.suffix();
}

std::shared_ptr<const PictureCollection::OriginalImage> PictureCollection::FindFile(const QString& subtype) const
{
    const QString dir = QFileInfo(name_).absolutePath();
    const bool resource = dir.startsWith(QLatin1Char(':'));
    const QString relativeDir = resource ? dir.mid(1) : dir;
    const QString fileName = VariantFileName(name_, subtype);
    QStringList roots{dir};
    if (resource) {
        roots << QStringLiteral("vortmobile:") + relativeDir
              << QDir::toNativeSeparators(Resources::UnpackedResourceDir().absolutePath()) + relativeDir;
    }
    std::shared_ptr<const OriginalImage> found;
    for (const QString& root : roots) {
        if (!QDir(root).exists())
            continue;
        const QImage image(root + QLatin1Char('/') + fileName);
        if (image.isNull())
            continue;
        auto source = std::make_shared<OriginalImage>();
        source->path = root + QLatin1Char('/') + fileName;
        source->relativePath = relativeDir + QLatin1Char('/') + fileName;
        source->size = image.size();
        if (const auto primary = PrimaryAlgorithm())
            source->algorithm = primary->GetAlgorithm(source->relativePath);
        found = source;
    }
    return found;
}

PictureCollection::Variant& PictureCollection::Entry(const QString& subtype)
{
    auto it = variants_.find(subtype);
    if (it != variants_.end())
        return *it;
    it = variants_.insert(subtype, Variant());
    it->source = FindFile(subtype);
    return *it;
}

QSize PictureCollection::SourceSize(const QString& subtype)
{
    const Variant& variant = Entry(subtype);
    return variant.source ? variant.source->size : QSize(0, 0);
}

QImage PictureCollection::GetImage(const QString& subtype, int width, int height, int flags, PictureKey* key)
{
    PictureKey described;
    described.path = name_;
    if (key)
        *key = described;
    if (name_.isEmpty())
        return QImage();
    Variant& variant = Entry(subtype);
    if (!variant.source) {
        if ((flags & ImageFlagNoFallback) || subtype.isEmpty())
            return QImage();
        return GetImage(QString(), width, height, flags, key);
    }
    const OriginalImage& source = *variant.source;
    const QSize wanted = (width < 1 || height < 1) ? source.size : QSize(width, height);
    const auto stored = variant.produced.find(wanted);
    if (stored != variant.produced.end()) {
        if (key)
            *key = stored->second.key;
        return stored->second.image;
    }
    described = PictureKey{source.path, source.relativePath, subtype, true, source.size};
    if (key)
        *key = described;

    if (source.algorithm) {
        // A transformed image above the paint budget is refused rather than allocated.
        if ((flags & ImageFlagKeyOnly) || !Fits(wanted.width(), wanted.height()))
            return QImage();
        QImage image = ReadPixels(source.path);
        described.size = image.size();
        const int asked = flags;
        source.algorithm->Transform(image, described.relativePath, wanted.width(), wanted.height(), asked, &described);
        if (!(asked & ImageFlagNoSizeCache) || wanted == source.size)
            variant.produced[wanted] = CachedPicture{described, image};
        if (key)
            *key = described;
        return image;
    }

    auto original = variant.produced.find(source.size);
    if (original == variant.produced.end()) {
        const QImage image = ReadPixels(source.path);
        described.size = image.size();
        original = variant.produced.emplace(source.size, CachedPicture{described, image}).first;
    }
    if (wanted != source.size)
        variant.produced[wanted] = original->second;
    if (key)
        *key = original->second.key;
    return original->second.image;
}

QImage PictureCollection::PaintImage(const QString& subtype, const QRectF& rect, int flags)
{
    const int paintFlags = flags | ImageFlagNoSizeCache;
    const QString key = QStringLiteral("%1|%2|%3x%4|%5")
                            .arg(name_, subtype, QString::number(rect.width(), 'g', 6),
                                 QString::number(rect.height(), 'g', 6), QString::number(paintFlags));
    std::list<PaintCache>& cache = SharedPaintCache();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->key == key) {
            if (it != cache.begin())
                cache.splice(cache.begin(), cache, it);
            return cache.front().image;
        }
    }
    const qint64 expected = qint64(qRound(rect.width())) * qRound(rect.height()) * 4;
    if (expected > PaintCacheBudget) {
        cache.clear();
    } else {
        qint64 sum = 0;
        for (auto it = cache.begin(); it != cache.end();) {
            const qint64 bytes = it->image.isNull() ? 0 : it->image.sizeInBytes();
            if (sum + bytes + expected <= PaintCacheBudget) {
                sum += bytes;
                ++it;
            } else {
                it = cache.erase(it);
            }
        }
    }
    cache.push_front(PaintCache{key, GetImage(subtype, int(rect.width()), int(rect.height()), paintFlags, nullptr)});
    return cache.front().image;
}

void PictureCollection::Paint(QPainter* painter, const QString& subtype, const QRectF& rect, int flags)
{
    if (!(rect.width() > 0 && rect.height() > 0))
        return;
    const QImage image = PaintImage(subtype, rect, flags);
    if (!painter)
        return;
    if (flags & ImageFlagCentered)
        DrawCentered(painter, image, rect);
    else
        painter->drawImage(rect.topLeft(), image);
}
