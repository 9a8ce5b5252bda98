#pragma once

// A background manager for widget tests: makes a background that remembers its name for every
// name it knows (or for any name with `answerAll`), and counts the lookups.

#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"
#include "ui/toolkit/look/GraphicsBackground.h"

#include <set>

namespace toolkittest {

class NamedBackground : public GraphicsBackground
{
public:
    explicit NamedBackground(const QString& name) : name(name) {}
    void Paint(QPainter*, const QRectF&, int) const override {}
    QMap<QString, QVariant> Parameters() const override { return {}; }
    QString name;
};

class FakeBackgroundManager : public System::QZComponentBase, public System::IBackgroundManager
{
public:
    FakeBackgroundManager() : QZComponentBase("FakeBackgroundManager") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<System::IBackgroundManager>(this);
    }
    void AddBackground(const QString&, const QSharedPointer<GraphicsBackground>&) override {}
    void RemoveBackground(const QString&) override {}
    QSharedPointer<GraphicsBackground> GetBackground(const QString& name) override
    {
        ++lookups;
        if (!answerAll && !known.count(name))
            return {};
        return QSharedPointer<GraphicsBackground>(new NamedBackground(name));
    }
    std::set<QString> known;
    bool answerAll = false;
    int lookups = 0;
};

} // namespace toolkittest
