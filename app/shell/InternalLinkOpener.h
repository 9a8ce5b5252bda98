#pragma once

#include "system/registry/QZComponentBase.h"
#include "ui/framework/IInternalLinkOpener.h"

// The opener of the application's internal links: "tuvomobile:" followed by a command;
// "pushtodial" opens the frame named "pushdial_frame". GUI thread only.
class InternalLinkOpener : public System::QZComponentBase, public System::IInternalLinkOpener
{
    Q_OBJECT
public:
    InternalLinkOpener() : QZComponentBase("InternalLinkOpener") {}

    void Initialize() override {}
    void Register() override;

    bool IsInternalLink(const QString& link) override;
    boost::shared_ptr<System::Runnable> GetRunnableForInternalLink(const QString& link) override;
};
