#pragma once

#include "core/common/IDeviceManager.h"
#include "system/registry/ComponentRegistry.h"

#include <QObject>

namespace TestSupport {

// A device manager whose online state the test sets.
class FakeDevice : public System::QZComponentBase, public Mobility::IDeviceManager
{
    Q_OBJECT
public:
    FakeDevice() : QZComponentBase("FakeDevice") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Mobility::IDeviceManager>(this);
    }
    void SetApplicationActive(bool active) override { emit SignalActivate(active); }
    void PrepareForQuit() override {}
    void NotifyFileChanged(const QString&) override {}
    boost::logic::tribool IsOnline() override { return online; }

    bool online = true;

signals:
    void SignalActivate(bool active);
};

} // namespace TestSupport
