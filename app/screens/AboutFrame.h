#pragma once

#include "ui/framework/ScreenFrame.h"

// The about screen's list as its frame drives it; made by the widget factory.
class IAboutWidget
{
public:
    virtual ~IAboutWidget() = default;
    virtual QGraphicsWidget* GetGraphicsWidget() = 0;
    virtual void Clear() = 0;
    // Appends one entry: kind 0 a two-line button, 1 the same with a themed picture, 2 a text;
    // a click calls the frame's `slot` (a SLOT() signature; null: none).
    virtual void AddItem(const QString& objectName, const char* slot, const System::UIString& caption,
                         const System::UIString& subtitle, int kind) = 0;
};

// The about screen: program and version, what's new, support mail, user agreement, the open
// city's data and its publisher, copyright, the font licence, the serial number and, in
// developer, testing and hidden-features modes, the technical details. Opened by its "About"
// button (key "zzz") under "mine_panel" and "control_panel". A language change refills the
// list. GUI thread only.
class AboutFrame : public System::ScreenFrame
{
    Q_OBJECT
public:
    AboutFrame();

    void Initialize() override;
    void Register() override;
    System::UIString GetCaption() override;
    System::AnimationSettings GetAnimationSettings() override;
    void OnShowing(const System::SwitchFrameContextPtr& record) override;
    void OnHidden(const System::SwitchFrameContextPtr& record) override;
    QGraphicsWidget* GetWidget() override;

    // "tuvoMobile 3.19.4", with the beta suffix of a beta, and in developer or hidden-features
    // mode the CPU name and the release code name on a second line.
    static System::UIString BuildProgramVersionText();
    // The technical details, one per line ending in `separator`; the extended form adds the Qt
    // versions, the user id and the hardware id.
    static System::UIString BuildInternalsText(bool extended, const QString& separator);
    // The open city's support address, else the maker's.
    static QString GetSupportAddress();
    // The open city's site and company links, else the maker's addresses (text and link alike).
    static std::pair<QString, QString> GetSiteLink();
    static std::pair<QString, QString> GetCompanyLink();

public slots:
    void OnWebClick();
    void OnAdClick() {}
    void OnCopyrightClick();
    void OnEmailClick();
    void OnFontsLicenseClick();
    void OnDataPublisherClick();
    void OnLicenseClick();
    void OnWhatsNewClick();
    void OnConvertXStatClick() {}
    void OnLanguageChangeRequest();

private:
    void FillList();

    IAboutWidget* widget_ = nullptr;   // released each time the frame is hidden
};
