#pragma once

#include "location/device/IMailSender.h"
#include "location/device/ISmsSender.h"
#include "system/registry/QZComponentBase.h"

#include <QUrl>

namespace Mobility {

// The mail and SMS sender component ("MessageSenderMeeGo"). Mail is composed by opening a
// "mailto:" link through the platform's URL handler, every field percent-encoded so that no
// text can add recipients or fields to the link. This platform has no messaging service: no
// SMS can be sent. GUI thread only.
class MessageSenderMeeGo : public System::QZComponentBase, public ISmsSender, public IMailSender
{
    Q_OBJECT
public:
    MessageSenderMeeGo();

    void Initialize() override {}
    void Register() override;

    bool SendSms(const QString& recipient, const QString& text) override;
    bool IsSmsAvailable() override { return false; }
    bool SendMail(const QString& to, const QString& subject, const QString& body) override;
    // Opens the composer without a recipient.
    bool SendMail(const QString& subject, const QString& body);
    bool IsMailAvailable() { return true; }

    // "mailto:<to>?&subject=<subject>&body=<body>" with each field percent-encoded.
    static QUrl MailUrl(const QString& to, const QString& subject, const QString& body);
};

} // namespace Mobility
