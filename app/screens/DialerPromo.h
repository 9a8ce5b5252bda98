#pragma once

#include "system/registry/QZComponentBase.h"
#include "ui/manager/ModalDialogBase.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

class GraphicsImagePrimitive;
class GraphicsPanelPrimitive;
class GraphicsTextButtonPrimitive;
class GraphicsTextPrimitive;

// The offer of the maker's dialer application ("start_up"): while "AlwaysShowDialerPromo" of
// "Core" is true (read once per run, "Additional.conf" first) and no edition flag is set, the
// offer dialog is shown when the first screen is requested and at every activation; each showing
// sets "DialerPromoShown" and reports "DialerShow". "Install" opens the store link. GUI thread only.
class DialerPromo : public System::QZComponentBase
{
    Q_OBJECT
public:
    DialerPromo();

    void Initialize() override;
    void Register() override;

    // Whether the offer is due in this run.
    static bool IsPromoRequired();
    // The link "Install" opens.
    static QString InstallLink();
    // Test support: the next IsPromoRequired reads the flag again.
    static void ForgetAnswerForTesting();

public slots:
    void OnApplicationActivate(bool active);
    void OnFirstFrameShown();
    void OnDialogClosed();
    void OnLoad();

private:
    bool ShowPromoMessage();
    void MarkPromoShown();
};

// The offer's content: a themed picture, the promotional text and a "Load" button.
class PromoWidget : public GraphicsListWidget
{
    Q_OBJECT
    Q_PROPERTY(QString fontStyleName READ fontStyleName WRITE setFontStyleName)
public:
    PromoWidget();

    QString fontStyleName() const override;
    void setFontStyleName(const QString& name) override;
    void LanguageChanged() override;

signals:
    void SignalLoad();

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    GraphicsImagePrimitive* image_;
    GraphicsTextPrimitive* text_;
    GraphicsTextButtonPrimitive* button_;
    GraphicsPanelPrimitive* panel_;
};

// The offer's dialog: closes on its left button only; relays the content's SignalLoad().
class GlassDlgPromo : public ModalDialogBase
{
    Q_OBJECT
public:
    GlassDlgPromo(PromoWidget* widget, const System::UIString& caption, const System::UIString& leftText,
                  const System::UIString& rightText);

    QGraphicsWidget* GetWidget() override { return widget_; }
    QString GetBackgroundName() const override;
    void SetBackgroundName(const QString&) override {}

signals:
    void SignalLoad();

public slots:
    void OnTextChange(System::UIString) {}
    void OnChangeAnimation(QString) {}

private:
    PromoWidget* widget_;   // QObject child
};
