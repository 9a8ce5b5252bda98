#pragma once

#include "system/strings/UIString.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"
#include "ui/toolkit/buttons/GraphicsButtonPrimitive.h"

#include <QPointer>

// A button of up to three items (typically a text and a picture), appended in order; null items
// are skipped. The last text and the last picture put into the button are its text and image
// children, whose look the button's own properties (theme keys) reach; without the child a
// property reads its default and ignores writes. With an object name the name is set and the
// theme applied.
class GraphicsAdvButtonPrimitive : public GraphicsButtonPrimitive
{
    Q_OBJECT
    Q_PROPERTY(int textAlignment READ textAlignment WRITE setTextAlignment)
    Q_PROPERTY(QString textFontStyleName READ textFontStyleName WRITE setTextFontStyleName)
    Q_PROPERTY(QMargins textMargins READ textMargins WRITE setTextMargins)
    Q_PROPERTY(QString imageName READ imageName WRITE setImageName)
    Q_PROPERTY(int imageAlignment READ imageAlignment WRITE setImageAlignment)
    Q_PROPERTY(QPointF imageOffset READ imageOffset WRITE setImageOffset)

public:
    GraphicsAdvButtonPrimitive(const QString& objectName, QGraphicsItem* parent, QGraphicsVortWidget* first,
                               StretchPolicy firstPolicy, QGraphicsVortWidget* second = nullptr,
                               StretchPolicy secondPolicy = StretchPreferred, QGraphicsVortWidget* third = nullptr,
                               StretchPolicy thirdPolicy = StretchPreferred, Qt::Orientation orientation = Qt::Horizontal);

    virtual System::UIString Text() const;
    // Also asks for a new layout, with or without a text child.
    virtual void SetText(const System::UIString& text);
    virtual int textAlignment() const;
    virtual void setTextAlignment(int alignment);
    virtual QString textFontStyleName() const;
    virtual void setTextFontStyleName(const QString& name);
    virtual QMargins textMargins() const;
    virtual void setTextMargins(const QMargins& margins);
    virtual QString imageName() const;
    virtual void setImageName(const QString& name);
    virtual int imageAlignment() const;
    virtual void setImageAlignment(int alignment);
    virtual QPointF imageOffset() const;
    virtual void setImageOffset(const QPointF& offset);

    GraphicsTextPrimitive* TextChild() const { return text_; }
    GraphicsImagePrimitive* ImageChild() const { return image_; }
    QGraphicsVortWidget* FirstItem() const { return items_[0]; }
    QGraphicsVortWidget* SecondItem() const { return items_[1]; }
    QGraphicsVortWidget* ThirdItem() const { return items_[2]; }

    // Appends an item unless it is null.
    void AddButtonItem(QGraphicsVortWidget* item, StretchPolicy policy);

    void InsertItem(int index, QGraphicsVortWidget* item, StretchPolicy policy) override;
    void ReplaceItemAt(int index, QGraphicsVortWidget* item, StretchPolicy policy) override;
    QGraphicsVortWidget* ReplaceItem(QGraphicsVortWidget* oldItem, QGraphicsVortWidget* newItem,
                                     StretchPolicy policy) override;

private:
    // A picture or a text becomes the image or text child; the theme applies to the item.
    void Adopt(QGraphicsVortWidget* item);

    QPointer<GraphicsImagePrimitive> image_;
    QPointer<GraphicsTextPrimitive> text_;
    QPointer<QGraphicsVortWidget> items_[3];
};

// A button showing one text (empty until SetText when none is given); `alignment` is the text's
// alignment and text flags.
class GraphicsTextButtonPrimitive : public GraphicsAdvButtonPrimitive
{
    Q_OBJECT
    Q_PROPERTY(int alignment READ alignment WRITE setAlignment)

public:
    static constexpr int DefaultAlignment = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;

    GraphicsTextButtonPrimitive(const QString& objectName, const System::UIString& text, QGraphicsItem* parent = nullptr);
    GraphicsTextButtonPrimitive(const QString& objectName, const System::UIString& text, int alignment,
                                QGraphicsItem* parent = nullptr);
    GraphicsTextButtonPrimitive(const System::UIString& text, int alignment, QGraphicsItem* parent = nullptr);
    explicit GraphicsTextButtonPrimitive(const QString& objectName, QGraphicsItem* parent = nullptr);
    explicit GraphicsTextButtonPrimitive(QGraphicsItem* parent = nullptr);

    int alignment() const { return textAlignment(); }
    void setAlignment(int alignment) { setTextAlignment(alignment); }
};
