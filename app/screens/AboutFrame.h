#pragma once

#include "app/screens/PageFrame.h"

// The about screen (component name "about_frame"). GUI thread only.
class AboutFrame : public PageFrame
{
    Q_OBJECT
public:
    AboutFrame();
    void Register() override;
};
