#pragma once

#include "app/screens/PageFrame.h"

// The objects screen (component name "complex_group_frame"). GUI thread only.
class ComplexGroupFrame : public PageFrame
{
    Q_OBJECT
public:
    ComplexGroupFrame();
    void Register() override;
};
