#pragma once

#include "core/common/ICartoHelp.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"

#include <QStringList>

namespace CartographyTest {

// The map's help overlay: records "show <name> <seconds>" and "hide <name>".
class FakeCartoHelp : public System::QZComponentBase, public Cartography::ICartoHelp
{
public:
    FakeCartoHelp() : QZComponentBase("FakeCartoHelp") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoHelp>(this);
    }
    void Show(const QString& name, int seconds) override
    {
        asked << QStringLiteral("show %1 %2").arg(name).arg(seconds);
    }
    void Hide(const QString& name) override { asked << QStringLiteral("hide %1").arg(name); }
    bool IsShown() override { return false; }

    QStringList asked;
};

} // namespace CartographyTest
