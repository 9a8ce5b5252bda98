#include "core/localisation/LanguageChangeSignalEmitter.h"

#include "core/settings/ISettings.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "system/strings/UIString.h"

#include <QMutexLocker>

namespace Core {

LanguageChangeSignalEmitter::LanguageChangeSignalEmitter() : QZComponentBase("LanguageChangeSignalEmitter") {}

bool LanguageChangeSignalEmitter::Connect(QObject* receiver, const char* slot)
{
    if (!receiver || !slot)
        return false;
    return static_cast<bool>(
        QObject::connect(this, SIGNAL(SignalLanguageChanged()), receiver, slot, Qt::QueuedConnection));
}

void LanguageChangeSignalEmitter::NotifyLanguageChanged()
{
    g_translation_session.fetchAndAddOrdered(1);
    const std::list<boost::shared_ptr<ISettings>> settings = ResolveList<ISettings>(std::string(), 1);
    if (!settings.empty())
        settings.front()->LoadTheme();
    emit SignalLanguageChanged();
}

void LanguageChangeSignalEmitter::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<ILanguageChangeSignalEmitter>(this);
}

void LanguageChangeSignalEmitter::UnregisterComponent()
{
    if (GetId() != 0) {
        QMutexLocker lock(&System::ComponentPrivate::interface_mutex);
        auto& table = System::ComponentPrivate::InterfaceTable<ILanguageChangeSignalEmitter>();
        const auto it = table.find(GetId());
        if (it != table.end() && --it->second <= 0)
            table.erase(it);
    }
    QZComponentBase::UnregisterComponent();
}

} // namespace Core
