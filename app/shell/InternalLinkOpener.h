#pragma once

#include "system/registry/QZComponentBase.h"

// The opener of the application's internal links. GUI thread only.
class InternalLinkOpener : public System::QZComponentBase
{
    Q_OBJECT
public:
    InternalLinkOpener() : QZComponentBase("InternalLinkOpener") {}

    void Initialize() override {}
    void Register() override;
};
