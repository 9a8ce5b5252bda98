#include "location/device/MessageSenderMeeGo.h"

#include "system/registry/ComponentRegistry.h"

#include <QDesktopServices>

namespace Mobility {

MessageSenderMeeGo::MessageSenderMeeGo()
    : QZComponentBase("MessageSenderMeeGo")
{
}

void MessageSenderMeeGo::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IMailSender>(this);
    System::ComponentPrivate::RegisterInterface<ISmsSender>(this);
}

bool MessageSenderMeeGo::SendSms(const QString&, const QString&)
{
    return false;   // no messaging service on this platform
}

QUrl MessageSenderMeeGo::MailUrl(const QString& to, const QString& subject, const QString& body)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(to, QUrl::DecodedMode);
    const QByteArray query = "&subject=" + QUrl::toPercentEncoding(subject) + "&body=" + QUrl::toPercentEncoding(body);
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

bool MessageSenderMeeGo::SendMail(const QString& to, const QString& subject, const QString& body)
{
    return QDesktopServices::openUrl(MailUrl(to, subject, body));
}

bool MessageSenderMeeGo::SendMail(const QString& subject, const QString& body)
{
    return SendMail(QString(), subject, body);
}

} // namespace Mobility
