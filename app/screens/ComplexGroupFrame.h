#pragma once

#include "ui/framework/ScreenFrame.h"

// The objects screen (component name "complex_group_frame"). GUI thread only.
class ComplexGroupFrame : public System::ScreenFrame
{
    Q_OBJECT
public:
    ComplexGroupFrame();
    void Register() override;
};
