#pragma once

#include "system/services/IWebOpener.h"
#include "system/registry/QZComponentBase.h"

#include <QUrl>

namespace System {

// The web opener component ("WebOpenerQt"): hands addresses to the platform's URL handlers.
// Only the schemes of WebSchemeAllowed reach the platform through Open; OpenFile is the one
// way to open a local file. GUI thread.
class WebOpenerQt : public QZComponentBase, public IWebOpener
{
    Q_OBJECT

public:
    WebOpenerQt();

    void Initialize() override;
    void Register() override;

    bool Open(const QString& address) override;
    bool OpenFile(const QString& path) override;

    // The address as it would be opened: parsed tolerantly, "http://" put in front when it
    // has no scheme.
    static QUrl ParseAddress(const QString& address);
    // http, https, tel and mailto, in any letter case.
    static bool WebSchemeAllowed(const QString& scheme);
};

} // namespace System
