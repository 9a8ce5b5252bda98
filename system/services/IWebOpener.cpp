#include "system/services/IWebOpener.h"

namespace System {

bool IWebOpener::OpenFile(const QString& path)
{
    return Open(QStringLiteral("file://") + path);
}

bool IWebOpener::OpenUrl(QString address)
{
    return Open(address);
}

} // namespace System
