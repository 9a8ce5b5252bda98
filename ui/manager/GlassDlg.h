#pragma once

#include "ui/manager/ModalDialogBase.h"

#include <QPointer>

class GlassDlgContent;

// A translucent modal dialog: a caption, a text and an optional animation (by name; "Loading"
// is the loading animation, empty none). The second name names the animation item for the
// theme. The content is a column of the text and the animation under the frame's caption.
class GlassDlg : public ModalDialogBase
{
    Q_OBJECT
public:
    GlassDlg(const System::UIString& caption, const System::UIString& text, const QString& animation,
             const QString& secondName, const System::UIString& leftText, const System::UIString& rightText,
             int leftCloses, int rightCloses);
    ~GlassDlg() override;

    static QString LoadingAnimation() { return QStringLiteral("Loading"); }

    QGraphicsWidget* GetWidget() override;
    QString GetBackgroundName() const override { return backgroundName_; }
    void SetBackgroundName(const QString& name) override { backgroundName_ = name; }

    QString Caption() const;
    QString Text() const;
    QString Animation() const { return animation_; }

public slots:
    void OnTextChange(System::UIString text);
    void OnChangeAnimation(QString name);

private:
    QPointer<GlassDlgContent> content_;
    QString animation_;
    QString backgroundName_;
};
