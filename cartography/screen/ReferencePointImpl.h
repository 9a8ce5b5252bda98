#pragma once

#include "cartography/screen/IReferencePoint.h"
#include "system/registry/QZComponentBase.h"

namespace Cartography {

// The component "ReferencePointImpl": reads and writes the reference point in the local data of
// the current frame switch (the first screen manager's). Without a screen manager or a current
// switch the setters do nothing and GetData answers empty. GUI thread only.
class ReferencePointImpl : public System::QZComponentBase, public IReferencePoint
{
    Q_OBJECT

public:
    ReferencePointImpl();

    void Initialize() override {}
    void Register() override;

    void SetData(const Data& data) override;
    void SetSharedData(const boost::shared_ptr<Data>& data) override;
    void SetPoint(const System::IActiveObjectPtr& object) override;
    void SetPointWithRadius(const System::IActiveObjectPtr& object, const int& radius, int kind) override;
    boost::shared_ptr<Data> GetData() override;
};

} // namespace Cartography
