#pragma once

#include <QObject>

namespace Core {

// Shows the page of what changed in this version once per version (component
// "WhatsNewController"). GUI thread only.
class IWhatsNewController
{
public:
    virtual ~IWhatsNewController() = default;
    // True while the version tag stored when the page was last shown differs from this
    // program's tag (an update, a downgrade or a first start).
    virtual bool IsWhatsNewRequired() = 0;
    // Shows the page in the HTML page screen and stores this program's tag; nothing happens,
    // and nothing is stored, when no HTML page screen is registered.
    virtual void ShowWhatsNew() = 0;
};

} // namespace Core

Q_DECLARE_INTERFACE(Core::IWhatsNewController, "IWhatsNewController")
