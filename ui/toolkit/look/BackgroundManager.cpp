#include "ui/toolkit/look/BackgroundManager.h"

#include "core/settings/ISettingEntry.h"
#include "core/settings/ISettings.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/toolkit/look/ImageBackground.h"
#include "ui/toolkit/look/SimpleBackground.h"

const QSharedPointer<GraphicsBackground> GraphicsBackground::null_ptr;

namespace System {

namespace {

const int kInheritanceDepth = 10;

boost::shared_ptr<IBackgroundFactory> FactoryOf(const QString& className)
{
    if (className.isEmpty())
        return nullptr;
    return ResolveByName<IBackgroundFactory>(BackgroundFactoryKey(className));
}

} // namespace

std::string BackgroundFactoryKey(const QString& className)
{
    return "BackgroundFactory:" + className.toLatin1().toStdString();
}

void BackgroundFactoryBase::Register()
{
    RegisterComponent();
    for (const QString& className : SupportedClasses())
        ComponentPrivate::RegisterInterface<IBackgroundFactory>(this, BackgroundFactoryKey(className));
}

BackgroundManager::BackgroundManager() : QZComponentBase("BackgroundManager") {}

void BackgroundManager::Initialize()
{
    AddOwnedComponent(new BackgroundFactory::Image);
    AddOwnedComponent(new BackgroundFactory::Simple);
}

void BackgroundManager::Register()
{
    RegisterComponent();
    ComponentPrivate::RegisterInterface<IBackgroundManager>(this);
}

void BackgroundManager::AddBackground(const QString& name, const QSharedPointer<GraphicsBackground>& background)
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex_);
    if (!background || backgroundCache_.contains(name))
        return;
    backgroundCache_.insert(name, background);
}

void BackgroundManager::RemoveBackground(const QString& name)
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex_);
    backgroundCache_.remove(name);
}

QSharedPointer<GraphicsBackground> BackgroundManager::GetBackground(const QString& name)
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex_);
    const auto cached = backgroundCache_.constFind(name);
    if (cached != backgroundCache_.constEnd())
        return *cached;
    if (name.isEmpty() || name.startsWith(QLatin1Char(':')))
        return GraphicsBackground::null_ptr;
    const int split = name.indexOf(QLatin1Char(';'));
    const QString base = split < 0 ? name : name.left(split);
    const QString state = split < 0 ? QString() : name.mid(split + 1);
    const QStringList candidates = state.isEmpty() ? QStringList{base, base + QLatin1Char('-')}
                                                   : QStringList{base + QLatin1Char('-') + state};
    for (const QString& candidate : candidates) {
        if (!descriptionCache_.contains(candidate))
            LoadDescription(candidate, kInheritanceDepth);
        const QMap<QString, QVariant> parameters = descriptionCache_.value(candidate);
        if (parameters.isEmpty())
            continue;
        const auto factory = FactoryOf(parameters.value(QStringLiteral("className")).toString());
        if (!factory)
            continue;
        const QSharedPointer<GraphicsBackground> made = factory->CreateBackground(parameters);
        if (!made)
            continue;
        backgroundCache_.insert(name, made);
        return made;
    }
    return GraphicsBackground::null_ptr;
}

bool BackgroundManager::LoadDescription(const QString& name, int depth)
{
    std::lock_guard<std::recursive_mutex> lock(cacheMutex_);
    if (depth < 0)
        return false;
    QMap<QString, QVariant> parameters;
    bool usable = false;
    if (const auto entry = Core::GetSettingEntry(name, Core::ScopeTheme)) {
        QString className = entry->GetString(QStringLiteral("className"));
        const QString inherit = entry->GetString(QStringLiteral("inherit"));
        for (const QString& part : inherit.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString parent = part.simplified();
            if (parent.isEmpty())
                continue;
            if (!descriptionCache_.contains(parent) && !LoadDescription(parent, depth - 1))
                continue;
            const QMap<QString, QVariant> inherited = descriptionCache_.value(parent);
            for (auto it = inherited.constBegin(); it != inherited.constEnd(); ++it)
                parameters.insert(it.key(), it.value());
        }
        if (parameters.contains(QStringLiteral("className")))
            className = parameters.value(QStringLiteral("className")).toString();
        if (FactoryOf(className)) {
            for (const QString& key : entry->ChildKeys()) {
                bool found = false;
                const QVariant value = entry->Value(key, QVariant(), &found);
                if (found)
                    parameters.insert(key, value);
            }
            usable = true;
        }
    }
    if (!usable)
        parameters.clear();
    descriptionCache_.insert(name, parameters);
    return usable;
}

} // namespace System
