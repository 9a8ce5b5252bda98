#pragma once

#include "system/registry/QZComponentBase.h"
#include "ui/toolkit/look/GraphicsBackground.h"

#include <mutex>

namespace System {

// The common part of background factory components: registered under the factory key of each
// supported class.
class BackgroundFactoryBase : public QZComponentBase, public IBackgroundFactory
{
public:
    explicit BackgroundFactoryBase(const char* componentName) : QZComponentBase(componentName) {}
    void Initialize() override {}
    void Register() override;
};

// The background manager component ("BackgroundManager"). A requested name "B" tries the theme
// descriptions B, then "B-"; "B;S" tries only "B-S". A description is a theme group: its
// "className" picks the factory, "inherit" names parent descriptions (blank-separated, at most
// 10 levels) whose keys come first, and its own keys override theirs. Descriptions are read once
// per name (failures too); a background is made once per requested name and kept for the run.
// Every operation holds one recursive mutex, also while a factory makes a background. Its
// initialisation registers the picture and the drawn background factories.
class BackgroundManager : public QZComponentBase, public IBackgroundManager
{
    Q_OBJECT

public:
    BackgroundManager();

    void Initialize() override;
    void Register() override;

    void AddBackground(const QString& name, const QSharedPointer<GraphicsBackground>& background) override;
    void RemoveBackground(const QString& name) override;
    QSharedPointer<GraphicsBackground> GetBackground(const QString& name) override;

private:
    // Caches the description's complete parameters (empty when unusable); whether it is usable.
    bool LoadDescription(const QString& name, int depth);

    std::recursive_mutex cacheMutex_;
    QMap<QString, QMap<QString, QVariant>> descriptionCache_;                // guarded by cacheMutex_
    QMap<QString, QSharedPointer<GraphicsBackground>> backgroundCache_;     // guarded by cacheMutex_
};

} // namespace System
