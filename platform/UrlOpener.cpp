#include "platform/UrlOpener.h"

#include <QDesktopServices>

namespace Platform {

bool UrlOpenerQt::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace Platform
