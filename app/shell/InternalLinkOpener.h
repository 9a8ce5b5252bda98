#pragma once

#include "system/registry/QZComponentBase.h"
#include "ui/framework/IInternalLinkOpener.h"

// The opener of the application's own links, "tuvomobile:" followed by a command compared whole
// and case-sensitively; "pushtodial" opens the screen published as "pushdial_frame". An unknown
// command is logged as a warning (category "GetRunnableForInternalLink"), escaped and cut to a
// readable length. GUI thread only.
class InternalLinkOpener : public System::QZComponentBase, public System::IInternalLinkOpener
{
    Q_OBJECT
public:
    InternalLinkOpener() : QZComponentBase("InternalLinkOpener") {}

    void Initialize() override {}
    void Register() override;

    bool CanOpen(const QString& uri) override;
    boost::shared_ptr<System::Runnable> GetRunnableForInternalLink(const QString& uri) override;

    // A command as the log shows it: backslashes, double quotation marks and control characters
    // escaped, cut after kLoggedCommandLength characters with "..." appended.
    static QString LoggedCommand(const QString& command);
    static constexpr int kLoggedCommandLength = 64;
};
