#include "ui/toolkit/look/ImageBackground.h"

#include "core/settings/ISettingEntry.h"
#include "core/settings/ISettings.h"
#include "core/settings/ThemePresets.h"
#include "system/registry/Resolve.h"
#include "ui/toolkit/look/IImageManager.h"

ImageBackground::ImageBackground(const QString& picture, const QString& subtype) : subtype_(subtype)
{
    if (const auto manager = Resolve<System::IImageManager>())
        pictures_ = manager->GetCollection(picture);
}

void ImageBackground::OnParametersChanged()
{
    const QMap<QString, QVariant> parameters = Parameters();
    drawFlags_ = parameters.value(QStringLiteral("centered")).toBool() ? System::IPictureCollection::ImageFlagCentered : 0;
}

void ImageBackground::Paint(QPainter* painter, const QRectF& rect, int) const
{
    if (pictures_)
        pictures_->Paint(painter, subtype_, rect, drawFlags_);
}

namespace BackgroundFactory {

QSharedPointer<GraphicsBackground> Image::CreateBackground(const QMap<QString, QVariant>& parameters)
{
    const QString picture = parameters.value(QStringLiteral("picture")).toString();
    if (picture.isEmpty() || parameters.value(QStringLiteral("className")).toString() != QLatin1String("System::ImageBackground"))
        return GraphicsBackground::null_ptr;
    const int split = picture.indexOf(QLatin1Char(';'));
    const QString path = split < 0 ? picture : picture.left(split);
    const QString subtype = split < 0 ? QString() : picture.mid(split + 1);
    const auto manager = Resolve<System::IImageManager>();
    if (!manager)
        return GraphicsBackground::null_ptr;
    System::PictureKey key;
    manager->GetImage(path, subtype, 0, 0,
                      System::IPictureCollection::ImageFlagKeyOnly | System::IPictureCollection::ImageFlagNoFallback, &key);
    if (!key.found)
        return GraphicsBackground::null_ptr;

    QMap<QString, QVariant> merged = parameters;
    if (const auto own = Core::GetSettingEntry(Core::RelativeThemePath(key.relativePath), Core::ScopeTheme)) {
        for (const QString& name : own->ChildKeys()) {
            bool found = false;
            const QVariant value = own->Value(name, QVariant(), &found);
            if (found)
                merged.insert(name, value);
        }
    }
    auto background = QSharedPointer<ImageBackground>::create(path, subtype);
    background->SetParameters(merged);
    return background;
}

} // namespace BackgroundFactory
