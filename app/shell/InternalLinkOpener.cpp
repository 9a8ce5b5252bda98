#include "app/shell/InternalLinkOpener.h"

#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenFrame.h"
#include "ui/framework/IScreenManager.h"

#include <boost/make_shared.hpp>

namespace {

const QString kPrefix = QStringLiteral("tuvomobile:");

// Switches to the frame published under a name; nothing without the frame or the manager.
class OpenFrameByName : public System::Runnable
{
public:
    explicit OpenFrameByName(std::string name) : name_(std::move(name)) {}
    void Run() override
    {
        const auto frame = System::ResolveByName<System::IScreenFrame>(name_);
        const auto manager = Resolve<System::IScreenManager>();
        if (frame && manager)
            manager->ShowScreenFrame(frame, std::map<std::string, boost::any>(), 1, QVariant());
    }

private:
    std::string name_;
};

} // namespace

void InternalLinkOpener::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<InternalLinkOpener>(this);
    System::ComponentPrivate::RegisterInterface<System::IInternalLinkOpener>(this);
}

bool InternalLinkOpener::IsInternalLink(const QString& link)
{
    return link.startsWith(kPrefix);
}

boost::shared_ptr<System::Runnable> InternalLinkOpener::GetRunnableForInternalLink(const QString& link)
{
    const QString command = IsInternalLink(link) ? link.mid(kPrefix.size()) : link;
    if (IsInternalLink(link) && command == QStringLiteral("pushtodial"))
        return boost::make_shared<OpenFrameByName>("pushdial_frame");
    QZ_LOG(2, "GetRunnableForInternalLink", QStringLiteral("Unknown internal URI command: \"%1\"").arg(command));
    return {};
}
