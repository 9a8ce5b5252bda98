#include "ui/system/WebOpenerQt.h"

#include "platform/UrlOpener.h"
#include "system/registry/ComponentRegistry.h"
#include "system/logging/Logger.h"

#include <QFileInfo>

namespace System {

WebOpenerQt::WebOpenerQt()
    : QZComponentBase("WebOpenerQt")
{
}

void WebOpenerQt::Initialize()
{
}

void WebOpenerQt::Register()
{
    RegisterComponent();
    ComponentPrivate::RegisterInterface<IWebOpener>(this);
}

QUrl WebOpenerQt::ParseAddress(const QString& address)
{
    QUrl url(address, QUrl::TolerantMode);
    if (url.scheme().isEmpty())
        url = QUrl(QStringLiteral("http://") + address, QUrl::TolerantMode);
    return url;
}

bool WebOpenerQt::WebSchemeAllowed(const QString& scheme)
{
    static const char* const kAllowed[] = {"http", "https", "tel", "mailto"};
    for (const char* allowed : kAllowed)
        if (scheme.compare(QLatin1String(allowed), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool WebOpenerQt::Open(const QString& address)
{
    const QUrl url = ParseAddress(address);
    if (!url.isValid() || !WebSchemeAllowed(url.scheme())) {
        QZ_LOG(2, "Open", QStringLiteral("Refusing to open \"%1\": not a web, telephone or mail address.")
                              .arg(address));
        return false;
    }
    return Platform::UrlOpener::Get().OpenUrl(url);
}

bool WebOpenerQt::OpenFile(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        QZ_LOG(2, "OpenFile", QStringLiteral("Refusing to open \"%1\": not an existing file.").arg(path));
        return false;
    }
    return Platform::UrlOpener::Get().OpenUrl(QUrl(QStringLiteral("file://") + path, QUrl::TolerantMode));
}

} // namespace System
