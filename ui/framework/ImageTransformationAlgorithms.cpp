#include "ui/framework/ImageTransformationAlgorithms.h"

#include "core/settings/ConfFormat.h"
#include "core/settings/ISettings.h"
#include "core/settings/ThemePresets.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/framework/AreaWithMarginsCutter.h"

#include <QImage>
#include <QPainter>

namespace System {

namespace {

const QString kPrimaryName = QStringLiteral("Primary");
const QString kTileName = QStringLiteral("Tile");

// The theme entry of the picture's group; empty when the theme has none.
boost::shared_ptr<Core::ISettingEntry> ThemeEntryOf(const QString& path)
{
    return Core::GetSettingEntry(Core::RelativeThemePath(path), Core::ScopeTheme);
}

QString ThemeAlgorithmOf(const QString& path)
{
    const boost::shared_ptr<Core::ISettingEntry> entry = ThemeEntryOf(path);
    return entry ? entry->GetString(QStringLiteral("algorithm")) : QString();
}

// The theme's tile margins of the picture, or zero margins when they are missing, negative or
// leave no centre pixel in the picture of `size`.
QMargins ThemeMarginsOf(const QString& path, const QSize& size)
{
    const boost::shared_ptr<Core::ISettingEntry> entry = ThemeEntryOf(path);
    if (!entry)
        return {};
    const QVariant value = entry->Value(QStringLiteral("tileMargins"), QVariant::fromValue(QMargins()));
    if (value.userType() != qMetaTypeId<QMargins>())
        return {};
    const QMargins m = value.value<QMargins>();
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return {};
    if (m.left() + m.right() >= size.width() || m.top() + m.bottom() >= size.height())
        return {};
    return m;
}

} // namespace

std::string TransformationAlgorithmName(const QString& algorithm)
{
    return "TransformationAlgorithm:" + algorithm.toStdString();
}

ImagePrimaryTransformationAlgorithm::ImagePrimaryTransformationAlgorithm()
    : QZComponentBase("ImagePrimaryTransformationAlgorithm")
{
}

void ImagePrimaryTransformationAlgorithm::Register()
{
    RegisterComponent();
    ComponentPrivate::RegisterInterface<IImageCustomTransformationAlgorithm>(
        this, TransformationAlgorithmName(kPrimaryName));
    ComponentPrivate::RegisterInterface<IImagePrimaryTransformationAlgorithm>(this);
    AddOwnedComponent(new ImageTileTransformationAlgorithm);
}

boost::shared_ptr<IImageCustomTransformationAlgorithm> ImagePrimaryTransformationAlgorithm::Lookup(
    const QString& path, int flags)
{
    QString name = ThemeAlgorithmOf(path);
    if (name.isEmpty()) {
        if (!(flags & tileByDefault))
            return {};
        name = kTileName;
    }
    // This component would find and call itself without end.
    if (name == kPrimaryName)
        return {};
    boost::weak_ptr<IImageCustomTransformationAlgorithm>& cached = algorithms_[name];
    if (boost::shared_ptr<IImageCustomTransformationAlgorithm> live = cached.lock())
        return live;
    const auto found = ResolveList<IImageCustomTransformationAlgorithm>(TransformationAlgorithmName(name), 1);
    boost::shared_ptr<IImageCustomTransformationAlgorithm> algorithm = found.empty() ? nullptr : found.front();
    cached = algorithm;
    return algorithm;
}

boost::shared_ptr<IImageCustomTransformationAlgorithm> ImagePrimaryTransformationAlgorithm::GetAlgorithm(
    const QString& path)
{
    return Lookup(path, 0);
}

void ImagePrimaryTransformationAlgorithm::Draw(QPainter* painter, const QImage& image, const QString& path,
                                               int width, int height, int flags, void* info)
{
    if (width == 0 && height == 0)
        return;
    if (const auto algorithm = Lookup(path, flags))
        algorithm->Draw(painter, image, path, width, height, flags, info);
}

void ImagePrimaryTransformationAlgorithm::Transform(QImage& image, const QString& path, int width, int height,
                                                    const int& flags, void* info)
{
    if (width == 0 && height == 0)
        return;
    if (const auto algorithm = Lookup(path, flags))
        algorithm->Transform(image, path, width, height, flags, info);
}

ImageTileTransformationAlgorithm::ImageTileTransformationAlgorithm()
    : QZComponentBase("ImageTileTransformationAlgorithm")
{
}

void ImageTileTransformationAlgorithm::Register()
{
    RegisterComponent();
    ComponentPrivate::RegisterInterface<IImageCustomTransformationAlgorithm>(
        this, TransformationAlgorithmName(kTileName));
}

const ImageTileTransformationAlgorithm::TileInfo& ImageTileTransformationAlgorithm::InfoOf(const QString& path,
                                                                                           const QImage& image)
{
    auto it = tiles_.find(path);
    // Margins checked against another size could cut outside this picture: check them again.
    if (it == tiles_.end() || it->size != image.size())
        it = tiles_.insert(path, TileInfo{image.size(), ThemeMarginsOf(path, image.size())});
    return *it;
}

void ImageTileTransformationAlgorithm::Draw(QPainter* painter, const QImage& image, const QString& path,
                                            int width, int height, int, void*)
{
    if (!painter)
        return;
    const TileInfo& tile = InfoOf(path, image);
    const AreaWithMarginsCutter target(QRect(QPoint(0, 0), QPoint(width - 1, height - 1)), tile.margins);
    const AreaWithMarginsCutter source(
        QRect(QPoint(0, 0), QPoint(tile.size.width() - 1, tile.size.height() - 1)), tile.margins);
    using Region = QRect (AreaWithMarginsCutter::*)() const;
    static const Region regions[] = {
        &AreaWithMarginsCutter::TopLeft, &AreaWithMarginsCutter::TopRight, &AreaWithMarginsCutter::BottomLeft,
        &AreaWithMarginsCutter::BottomRight, &AreaWithMarginsCutter::Top, &AreaWithMarginsCutter::Bottom,
        &AreaWithMarginsCutter::Left, &AreaWithMarginsCutter::Right, &AreaWithMarginsCutter::Center};
    for (const Region region : regions) {
        const QRect to = (target.*region)();
        const QRect from = (source.*region)();
        if (to.width() * to.height() <= 0 || from.width() * from.height() <= 0)
            continue;
        painter->drawImage(QRectF(to), image, QRectF(from));
    }
}

void ImageTileTransformationAlgorithm::Transform(QImage& image, const QString& path, int width, int height,
                                                 const int& flags, void* info)
{
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull()) {
        image = result;
        return;
    }
    result.fill(0);
    QPainter painter(&result);
    Draw(&painter, image, path, width, height, flags, info);
    painter.end();
    image = result;
}

} // namespace System
