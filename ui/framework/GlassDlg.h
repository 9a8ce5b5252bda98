#pragma once

#include "ui/framework/ModalDialogBase.h"

class QLabel;

// A translucent modal dialog: a caption, a text and an optional animation (by name; "Loading"
// is the loading animation, empty none). The second name is kept for the look only.
class GlassDlg : public ModalDialogBase
{
    Q_OBJECT
public:
    GlassDlg(const System::UIString& caption, const System::UIString& text, const QString& animation,
             const QString& secondName, const System::UIString& leftText, const System::UIString& rightText,
             int leftCloses, int rightCloses);

    static QString LoadingAnimation() { return QStringLiteral("Loading"); }

    QString Caption() const;
    QString Text() const;
    QString Animation() const { return animation_; }

public slots:
    void OnTextChange(System::UIString text);
    void OnChangeAnimation(QString name);

private:
    QLabel* caption_;
    QLabel* text_;
    QLabel* animationLabel_;
    QString animation_;
};
