#include "platform/ContextPanel.h"

bool IsContextPanelOptional(bool& showByDefault)
{
    showByDefault = true;
    return false;
}
