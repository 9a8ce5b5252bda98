#pragma once

#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

// An item of a flow panel: a text button with centred, word-wrapped text, themed under a class
// name of its own. Made without a parent: the flow panel it is added to owns it.
class GraphicsFlowItemPrimitive : public GraphicsTextButtonPrimitive
{
    Q_OBJECT

public:
    GraphicsFlowItemPrimitive(const QString& objectName, const System::UIString& text);
};
