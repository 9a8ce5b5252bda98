#pragma once

#include "app/screens/PageFrame.h"

// The directories screen (component name "directories_frame"). GUI thread only.
class DirectoriesFrame : public PageFrame
{
    Q_OBJECT
public:
    DirectoriesFrame();
    void Register() override;
};
