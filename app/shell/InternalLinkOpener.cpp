#include "app/shell/InternalLinkOpener.h"

#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenFrame.h"
#include "ui/framework/IScreenManager.h"

#include <boost/make_shared.hpp>

namespace {

const QString kInternalScheme = QString::fromLatin1("tuvomobile:");

// Shows one frame when run; false without a screen manager.
class FrameOpener : public System::Runnable
{
public:
    explicit FrameOpener(System::IScreenFramePtr frame) : frame_(std::move(frame)) {}
    bool Run() override
    {
        const auto manager = Resolve<System::IScreenManager>();
        if (!manager || !frame_)
            return false;
        manager->ShowScreenFrame(frame_, System::IFrameContextPtr(), 1, QVariant());
        return true;
    }

private:
    System::IScreenFramePtr frame_;
};

} // namespace

void InternalLinkOpener::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<InternalLinkOpener>(this);
    System::ComponentPrivate::RegisterInterface<System::IInternalLinkOpener>(this);
}

bool InternalLinkOpener::CanOpen(const QString& uri)
{
    return uri.startsWith(kInternalScheme);
}

boost::shared_ptr<System::Runnable> InternalLinkOpener::GetRunnableForInternalLink(const QString& uri)
{
    if (!CanOpen(uri))
        return {};
    const QString command = uri.mid(kInternalScheme.size());
    if (command == QLatin1String("pushtodial")) {
        const auto frame = System::ResolveByName<System::IScreenFrame>("pushdial_frame");
        return frame ? boost::make_shared<FrameOpener>(frame) : boost::shared_ptr<System::Runnable>();
    }
    QZ_LOG(2, "GetRunnableForInternalLink",
           QStringLiteral("Unknown internal URI command: \"%1\"").arg(LoggedCommand(command)));
    return {};
}

QString InternalLinkOpener::LoggedCommand(const QString& command)
{
    QString logged;
    for (const QChar c : command.left(kLoggedCommandLength)) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            logged += QLatin1Char('\\') + QString(c);
        else if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
                 c.category() == QChar::Separator_Paragraph)
            logged += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            logged += c;
    }
    if (command.size() > kLoggedCommandLength)
        logged += QLatin1String("...");
    return logged;
}
