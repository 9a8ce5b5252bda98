#pragma once

#include "system/registry/QZComponentBase.h"

// The default factory of widgets for active objects; the factory of last resort that module
// factories fall back on. Holds no state. GUI thread only.
class GraphicsActiveObjectFactoryDefault : public System::QZComponentBase
{
    Q_OBJECT
public:
    GraphicsActiveObjectFactoryDefault() : QZComponentBase("GraphicsActiveObjectFactoryDefault") {}

    void Initialize() override {}
    void Register() override;
};
