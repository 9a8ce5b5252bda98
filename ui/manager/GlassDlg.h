#pragma once

#include "ui/manager/ModalDialogBase.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

class GraphicsAnimationPrimitive;
class GraphicsImagePrimitive;
class GraphicsTextPrimitive;

// The content of a GlassDlg: a text and an animation that can change while the dialog is open.
class GlassDlgWidgetBase : public QGraphicsVortWidget
{
public:
    using QGraphicsVortWidget::QGraphicsVortWidget;
    virtual void SetText(const System::UIString&) {}
    virtual void SetAnimation(const QString&) {}
};

// A centred column of an optional picture, an optional frame animation and a text; the names
// given for the picture and the animation are their theme object names.
class GlassDlgWidget : public GlassDlgWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(QString fontStyleName READ fontStyleName WRITE setFontStyleName)

public:
    GlassDlgWidget(const System::UIString& text, const QString& animation, const QString& picture);

    QString fontStyleName() const override;
    void setFontStyleName(const QString& name) override;
    void SetText(const System::UIString& text) override;
    void SetAnimation(const QString& name) override;

    GraphicsImagePrimitive* Picture() const { return picture_; }
    GraphicsTextPrimitive* Text() const { return text_; }
    GraphicsAnimationPrimitive* Animation() const { return animation_; }

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    void LayOut();

    GraphicsImagePrimitive* picture_ = nullptr;       // child item, null without a picture
    GraphicsTextPrimitive* text_ = nullptr;           // child item
    GraphicsAnimationPrimitive* animation_ = nullptr; // child item, null without an animation
};

// The standard message dialog: caption, GlassDlgWidget content and up to two buttons. Used
// for questions, errors and progress; its text and animation can change while it is open.
class GlassDlg : public ModalDialogBase
{
    Q_OBJECT
public:
    GlassDlg(const System::UIString& caption, const System::UIString& text, const QString& animation,
             const QString& picture, const System::UIString& leftText, const System::UIString& rightText,
             bool closeOnLeft, bool closeOnRight);
    // The same with a ready content widget; the dialog becomes its QObject parent.
    GlassDlg(GlassDlgWidgetBase* widget, const System::UIString& caption, const System::UIString& leftText,
             const System::UIString& rightText, bool closeOnLeft, bool closeOnRight);

    static QString QuestionName() { return QStringLiteral("Question"); }
    static QString SuccessName() { return QStringLiteral("Success"); }
    static QString ErrorName() { return QStringLiteral("Error"); }
    static QString LoadingName() { return QStringLiteral("Loading"); }

    QGraphicsWidget* GetWidget() override { return widget_; }
    QString GetBackgroundName() const override;
    void SetBackgroundName(const QString& name) override;

public slots:
    void OnTextChange(System::UIString txt);
    void OnChangeAnimation(QString anim);

private:
    GlassDlgWidgetBase* widget_;   // QObject child
};

// A dialog of two texts one under the other ("text1", "text2").
class MessageDlgWidget : public GraphicsPanelPrimitive
{
    Q_OBJECT
public:
    MessageDlgWidget(const System::UIString& text1, const System::UIString& text2);
};

class MessageDlg : public ModalDialogBase
{
    Q_OBJECT
public:
    MessageDlg(const System::UIString& caption, const System::UIString& text1, const System::UIString& text2,
               const System::UIString& leftText, const System::UIString& rightText, bool closeOnLeft,
               bool closeOnRight);

    QGraphicsWidget* GetWidget() override { return widget_; }
    QString GetBackgroundName() const override;
    void SetBackgroundName(const QString& name) override;

private:
    MessageDlgWidget* widget_;   // QObject child
};
