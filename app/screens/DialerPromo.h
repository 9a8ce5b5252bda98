#pragma once

#include "system/registry/QZComponentBase.h"

// The offer of the maker's separate dialer application. GUI thread only.
class DialerPromo : public System::QZComponentBase
{
    Q_OBJECT
public:
    DialerPromo() : QZComponentBase("DialerPromo") {}

    void Initialize() override {}
    void Register() override;
};
