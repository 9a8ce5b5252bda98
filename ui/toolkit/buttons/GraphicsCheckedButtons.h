#pragma once

#include "ui/toolkit/buttons/DoubleLineTextPanelPrimitive.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

// A check box: a click toggles it; its check picture (the theme's `imageName`) shows the state.
class GraphicsCheckedButtonPrimitive : public GraphicsAdvButtonPrimitive
{
    Q_OBJECT

public:
    // A check picture (unless `withoutImage`), then `text`.
    GraphicsCheckedButtonPrimitive(QGraphicsItem* parent, Qt::Orientation orientation, bool withoutImage,
                                   const System::UIString& text);
    // The check picture alone (unless `withoutImage`).
    GraphicsCheckedButtonPrimitive(QGraphicsItem* parent, Qt::Orientation orientation, bool withoutImage);
    GraphicsCheckedButtonPrimitive(const System::UIString& text, int alignment, QGraphicsItem* parent = nullptr);
    // A check picture, then the given items.
    GraphicsCheckedButtonPrimitive(QGraphicsItem* parent, Qt::Orientation orientation, QGraphicsVortWidget* first,
                                   StretchPolicy firstPolicy, QGraphicsVortWidget* second, StretchPolicy secondPolicy);
    // The given items only.
    GraphicsCheckedButtonPrimitive(QGraphicsItem* parent, Qt::Orientation orientation, QGraphicsVortWidget* first,
                                   StretchPolicy firstPolicy, QGraphicsVortWidget* second, StretchPolicy secondPolicy,
                                   QGraphicsVortWidget* third, StretchPolicy thirdPolicy);
};

// A button of two text lines; the second shows only when it is not empty and differs from the
// first.
class GraphicsDoubleLineButtonPrimitive : public GraphicsAdvButtonPrimitive
{
    Q_OBJECT

public:
    GraphicsDoubleLineButtonPrimitive(const System::UIString& first, const System::UIString& second,
                                      QGraphicsItem* parent = nullptr);

    DoubleLineTextPanelPrimitive* DoubleLinePanel() const { return panel_; }
    System::UIString FirstLine() const { return panel_->GetFirstText(); }
    System::UIString SecondLine() const { return panel_->GetSecondText(); }
    void SetTexts(const System::UIString& first, const System::UIString& second) { panel_->SetTexts(first, second); }

private:
    DoubleLineTextPanelPrimitive* panel_;   // child item
};

// Two text lines with a picture on their right (when `withImage`); the panel and the picture
// carry the button's object name, so one theme entry styles all three by class.
class GraphicImageTwoLineButton : public GraphicsButtonPrimitive
{
    Q_OBJECT
    Q_PROPERTY(QString imageName READ imageName WRITE setImageName)
    Q_PROPERTY(int imageAlignment READ imageAlignment WRITE setImageAlignment)
    Q_PROPERTY(QPointF imageOffset READ imageOffset WRITE setImageOffset)

public:
    GraphicImageTwoLineButton(QGraphicsItem* parent, const QString& objectName, const System::UIString& first,
                              const System::UIString& second, bool withImage);

    virtual QString imageName() const { return image_ ? image_->imageName() : QString(); }
    virtual void setImageName(const QString& name);
    virtual int imageAlignment() const { return image_ ? image_->alignment() : 0; }
    virtual void setImageAlignment(int alignment);
    virtual QPointF imageOffset() const { return image_ ? image_->imageOffset() : QPointF(); }
    virtual void setImageOffset(const QPointF& offset);

    System::UIString FirstLine() const { return panel_->GetFirstText(); }
    System::UIString SecondLine() const { return panel_->GetSecondText(); }
    void SetFirstLine(const System::UIString& text) { panel_->SetFirstText(text); }
    void SetSecondLine(const System::UIString& text) { panel_->SetSecondText(text); }
    GraphicsImagePrimitive* Image() const { return image_; }

private:
    DoubleLineTextPanelPrimitive* panel_;                  // child item
    GraphicsImagePrimitive* image_ = nullptr;              // child item, null without a picture
};

// A picture on the left of two text lines, both carrying the button's object name.
class GraphicsLeftImageTwoLineButton : public GraphicsButtonPrimitive
{
    Q_OBJECT

public:
    GraphicsLeftImageTwoLineButton(const QString& objectName, const System::UIString& first,
                                   const System::UIString& second, QGraphicsItem* parent = nullptr);

    System::UIString FirstLine() const { return panel_->GetFirstText(); }
    System::UIString SecondLine() const { return panel_->GetSecondText(); }
    void SetFirstLine(const System::UIString& text) { panel_->SetFirstText(text); }
    void SetSecondLine(const System::UIString& text) { panel_->SetSecondText(text); }

private:
    DoubleLineTextPanelPrimitive* panel_;   // child item
};
