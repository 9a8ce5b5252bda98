#include "core/services/WhatsNewController.h"

#include "core/common/IHtmlFrame.h"
#include "core/resources/ResolvePath.h"
#include "core/settings/ISettings.h"
#include "system/build/AppConstants.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "system/strings/UIString.h"

namespace Core {

namespace {

const char* const kWhatsNewGroup = "Core";
const char* const kLastShownKey = "LastWhatsNew";

} // namespace

WhatsNewController::WhatsNewController() : System::QZComponentBase("WhatsNewController") {}

void WhatsNewController::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IWhatsNewController>(this);
}

QString WhatsNewController::CurrentVersionTag()
{
    return QString::number(AppConstants::GetVersionNumber(), 16);
}

bool WhatsNewController::IsWhatsNewRequired()
{
    QString stored;
    if (const auto entry = GetSettingEntry(QLatin1String(kWhatsNewGroup), ScopeGlobal)) {
        bool found = true;
        stored = entry->GetString(QLatin1String(kLastShownKey), QString(), &found);
        if (!found)
            stored.clear();
    }
    return stored != CurrentVersionTag();
}

void WhatsNewController::ShowWhatsNew()
{
    const auto frames = ResolveList<IHtmlFrame>(std::string(), 1);
    if (frames.empty())
        return;
    const System::UIString caption("WhatsNewDisplayer", "What's New");
    const QString page = Resources::ResolveLocalizedPath(
        System::UIString("VortResources", ":/textfiles/whatsnew_meego_en.html"));
    frames.front()->ShowFile(caption, page, true, true, true);
    if (const auto entry = GetSettingEntry(QLatin1String(kWhatsNewGroup), ScopeGlobal))
        entry->SetString(QLatin1String(kLastShownKey), CurrentVersionTag());
}

} // namespace Core
