#pragma once

#include "ui/framework/ISettingsMember.h"
#include "ui/framework/ScreenFrame.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

// The language list as its frame drives it; made by the widget factory.
class ILanguageChoiceWidget
{
public:
    virtual ~ILanguageChoiceWidget() = default;
    virtual QGraphicsWidget* GetGraphicsWidget() = 0;
    virtual void FillLanguages() = 0;
};

// The language choice screen (found by its class; caption "Choose language"): the list of
// interface languages; a choice takes effect at once and goes back. Also a member of the
// general settings ("general_settings"), whose section opens this screen. GUI thread only.
class LanguageChoiceFrame : public System::ScreenFrame, public Mine::ISettingsMember
{
    Q_OBJECT
public:
    LanguageChoiceFrame();

    void Register() override;
    System::UIString GetCaption() override;
    void OnShowing(const System::SwitchFrameContextPtr& record) override;
    void OnHidden(const System::SwitchFrameContextPtr& record) override;
    boost::shared_ptr<Mine::ISettingsWidget> CreateSettingsWidget() override;
    QGraphicsWidget* GetWidget() override;

public slots:
    void SlotWidgetDone();

private:
    ILanguageChoiceWidget* widget_ = nullptr;   // released each time the frame is hidden
};

// The general settings' language section: "Language Settings" and a button "Select Shell
// Language" that opens the language choice screen. Ordered by its `priority` ("0" when unset).
class LanguageSettingsWidget : public GraphicsPanelPrimitive, public Mine::ISettingsWidget
{
    Q_OBJECT
    Q_PROPERTY(QString priority READ priority WRITE setPriority)
public:
    explicit LanguageSettingsWidget(QGraphicsItem* parent = nullptr);

    QGraphicsWidget* GetWidget() override { return this; }
    void Apply() override {}
    QString GetPriority() override { return priority_.isEmpty() ? QStringLiteral("0") : priority_; }
    QString priority() const { return priority_; }
    void setPriority(const QString& priority) { priority_ = priority; }

public slots:
    void SlotSelectLanguage();

private:
    QString priority_;
};
