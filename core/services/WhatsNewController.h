#pragma once

#include "core/services/IWhatsNewController.h"
#include "system/registry/QZComponentBase.h"

#include <QString>

namespace Core {

// The component "WhatsNewController". All its state is the setting "Core"/"LastWhatsNew"
// (global scope): the tag of the version whose page was shown last. GUI thread only.
class WhatsNewController : public System::QZComponentBase, public IWhatsNewController
{
    Q_OBJECT
    Q_INTERFACES(Core::IWhatsNewController)

public:
    WhatsNewController();

    void Initialize() override {}
    void Register() override;

    bool IsWhatsNewRequired() override;
    void ShowWhatsNew() override;

    // This program's version number in lower-case hexadecimal, without prefix or leading zeros.
    static QString CurrentVersionTag();
};

} // namespace Core
