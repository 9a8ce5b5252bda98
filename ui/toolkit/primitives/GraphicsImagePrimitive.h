#pragma once

#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QPoint>

#include <boost/shared_ptr.hpp>

namespace System {
class IPictureCollection;
}

// A picture of the picture store shown inside the margins, aligned and shifted by an offset, in
// the variant of the widget's state (normal, pressed, checked, disabled). The picture is looked
// up once per image name, at the first paint or size query. Without an image manager nothing is
// drawn and sizes are the margins. GUI thread only.
class GraphicsImagePrimitive : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(int alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(QString imageName READ imageName WRITE setImageName)
    Q_PROPERTY(QPointF imageOffset READ imageOffset WRITE setImageOffset)

public:
    explicit GraphicsImagePrimitive(QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {});
    explicit GraphicsImagePrimitive(const QString& imageName, QGraphicsItem* parent = nullptr,
                                    Qt::WindowFlags flags = {});
    // With an object name: the theme's entries for that name give the picture.
    GraphicsImagePrimitive(QGraphicsItem* parent, const QString& objectName, Qt::WindowFlags flags = {});
    GraphicsImagePrimitive(const QString& imageName, QGraphicsItem* parent, const QString& objectName,
                           Qt::WindowFlags flags = {});

    virtual QString imageName() const { return imageName_; }
    // A new name drops the picture and repaints; the layout is not asked again.
    virtual void setImageName(const QString& name);
    virtual int alignment() const { return alignment_; }
    virtual void setAlignment(int alignment);
    virtual QPointF imageOffset() const { return QPointF(offset_); }
    // Each coordinate rounded, halves up.
    virtual void setImageOffset(const QPointF& offset);
    virtual void setImageOffset(const QPoint& offset);
    // The picture variant of the state: disabled shows "checked" when checked, else "disabled";
    // enabled shows "pressed", then "checked", then the picture itself.
    virtual QString ImageNameForState() const;
    // The size of the state's source picture; (0, 0) without one.
    virtual QSizeF GetImageSize();
    // Paints the background and the picture; `drawn` (optional) receives where the picture went,
    // an empty rectangle when the state's image is null, and is left alone when nothing was tried.
    virtual void DrawImage(QPainter* painter, QRectF* drawn);
    // Looks the picture up once per image name; whether there is one.
    virtual bool LoadPicture();

    // The size a picture describes for the subtype fitted to `box` (no image is produced); the
    // file's own size when the description says 1 x 1; (0, 0) when there is none.
    static QSizeF DescribedSize(System::IPictureCollection* picture, const QString& subtype, const QSize& box);

    // The picture (looked up first), null without one.
    boost::shared_ptr<System::IPictureCollection> GetPicture();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QSizeF SizeHintForWidth(int width) const override;
    QSizeF SizeHintForHeight(int height) const override;
    void LanguageChanged() override;

private:
    QSizeF HintFor(const QSize& box) const;

    QString imageName_;
    QPoint offset_;
    int alignment_ = Qt::AlignHCenter | Qt::AlignVCenter;
    boost::shared_ptr<System::IPictureCollection> picture_;
    bool pictureLookedUp_ = false;
};
