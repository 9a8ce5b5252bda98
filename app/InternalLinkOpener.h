#pragma once

#include "system/QZComponentBase.h"

// The opener of the application's internal links. GUI thread only.
class InternalLinkOpener : public System::QZComponentBase
{
    Q_OBJECT
public:
    InternalLinkOpener() : QZComponentBase("InternalLinkOpener") {}

    void Initialize() override {}
    void Register() override;
};
