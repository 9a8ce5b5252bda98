#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"

#include "core/settings/Theme.h"
#include "system/registry/Resolve.h"
#include "ui/toolkit/look/IImageManager.h"

#include <QPainter>


GraphicsImagePrimitive::GraphicsImagePrimitive(QGraphicsItem* parent, Qt::WindowFlags flags)
    : QGraphicsVortWidget(parent, flags)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

GraphicsImagePrimitive::GraphicsImagePrimitive(const QString& imageName, QGraphicsItem* parent, Qt::WindowFlags flags)
    : QGraphicsVortWidget(parent, flags), imageName_(imageName)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

GraphicsImagePrimitive::GraphicsImagePrimitive(QGraphicsItem* parent, const QString& objectName, Qt::WindowFlags flags)
    : QGraphicsVortWidget(parent, flags)
{
    SetObjectNameAndApplyTheme(this, objectName);
}

GraphicsImagePrimitive::GraphicsImagePrimitive(const QString& imageName, QGraphicsItem* parent,
                                               const QString& objectName, Qt::WindowFlags flags)
    : QGraphicsVortWidget(parent, flags), imageName_(imageName)
{
    SetObjectNameAndApplyTheme(this, objectName);
}

void GraphicsImagePrimitive::setImageName(const QString& name)
{
    if (name == imageName_)
        return;
    imageName_ = name;
    picture_.reset();
    pictureLookedUp_ = false;
    update();
}

void GraphicsImagePrimitive::setAlignment(int alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    update();
}

void GraphicsImagePrimitive::setImageOffset(const QPointF& offset)
{
    setImageOffset(QPoint(RoundHalfUp(offset.x()), RoundHalfUp(offset.y())));
}

void GraphicsImagePrimitive::setImageOffset(const QPoint& offset)
{
    if (offset == offset_)
        return;
    offset_ = offset;
    update();
}

QString GraphicsImagePrimitive::ImageNameForState() const
{
    if (!isEnabled())
        return TestFlag(FlagChecked) ? checkedSuffix : disabledSuffix;
    if (TestFlag(FlagPressed))
        return pressedSuffix;
    return TestFlag(FlagChecked) ? checkedSuffix : defaultSuffix;
}

bool GraphicsImagePrimitive::LoadPicture()
{
    if (!pictureLookedUp_) {
        if (const auto manager = Resolve<System::IImageManager>())
            picture_ = manager->GetCollection(imageName_);
        pictureLookedUp_ = true;
    }
    return picture_ != nullptr;
}

boost::shared_ptr<System::IPictureCollection> GraphicsImagePrimitive::GetPicture()
{
    LoadPicture();
    return picture_;
}

QSizeF GraphicsImagePrimitive::GetImageSize()
{
    if (!LoadPicture())
        return QSizeF(0, 0);
    return QSizeF(picture_->SourceSize(ImageNameForState()));
}

void GraphicsImagePrimitive::DrawImage(QPainter* painter, QRectF* drawn)
{
    if (painter)
        QGraphicsVortWidget::paint(painter, nullptr, nullptr);
    if (size().width() < 2 || size().height() < 2 || !LoadPicture())
        return;
    const QMargins m = margins();
    const qreal available[2] = {size().width() - m.left() - m.right(), size().height() - m.top() - m.bottom()};
    const QImage image = picture_->GetImage(ImageNameForState(), RoundHalfUp(available[0]),
                                            RoundHalfUp(available[1]), 0, nullptr);
    if (image.isNull()) {
        if (drawn)
            *drawn = QRectF(0, 0, 0, 0);
        return;
    }
    const int dx = int(available[0] - image.width());
    const int dy = int(available[1] - image.height());
    QPointF at(m.left(), m.top());
    if (alignment_ & Qt::AlignRight)
        at.rx() += dx;
    else if (alignment_ & Qt::AlignHCenter)
        at.rx() += dx / 2;
    if (alignment_ & Qt::AlignBottom)
        at.ry() += dy;
    else if (alignment_ & Qt::AlignVCenter)
        at.ry() += dy / 2;
    at -= offset_;
    const QPoint placed(RoundHalfUp(at.x()), RoundHalfUp(at.y()));
    if (painter)
        painter->drawImage(placed, image);
    if (drawn)
        *drawn = QRectF(placed, QSizeF(image.size()));
}

void GraphicsImagePrimitive::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    DrawImage(painter, nullptr);
}

QSizeF GraphicsImagePrimitive::DescribedSize(System::IPictureCollection* picture, const QString& subtype,
                                             const QSize& box)
{
    if (!picture)
        return QSizeF(0, 0);
    System::PictureKey key;
    picture->GetImage(subtype, box, System::IPictureCollection::ImageFlagKeyOnly, &key);
    if (!key.found)
        return QSizeF(0, 0);
    return key.size == QSize(1, 1) ? QSizeF(QImage(key.path).size()) : QSizeF(key.size);
}

QSizeF GraphicsImagePrimitive::HintFor(const QSize& box) const
{
    auto* self = const_cast<GraphicsImagePrimitive*>(this);
    const QSizeF size = DescribedSize(self->LoadPicture() ? picture_.get() : nullptr, ImageNameForState(), box);
    const QMargins m = margins();
    return WithinBounds(size + QSizeF(m.left() + m.right(), m.top() + m.bottom()));
}

QSizeF GraphicsImagePrimitive::SizeHintForWidth(int width) const
{
    if (width == 0)
        return QSizeF(-1, -1);
    const QMargins m = margins();
    return HintFor(QSize(width - m.left() - m.right(), c_maxVortWidgetSize_));
}

QSizeF GraphicsImagePrimitive::SizeHintForHeight(int height) const
{
    if (height == 0)
        return QSizeF(-1, -1);
    const QMargins m = margins();
    return HintFor(QSize(c_maxVortWidgetSize_, height - m.top() - m.bottom()));
}

void GraphicsImagePrimitive::LanguageChanged()
{
    Core::Theme::ApplyWidgetStyle(this, false);
}
