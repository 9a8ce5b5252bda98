#pragma once

#include "system/strings/UIString.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QPointer>

namespace Directory {
class Organization;
}

// An organization's remark in a list row: the microcomment over its warning, each line shown
// only while it has a text. GUI thread only.
class PanelMicrocomment : public GraphicsPanelPrimitive
{
    Q_OBJECT
public:
    explicit PanelMicrocomment(QGraphicsItem* parent = nullptr);

    void SetMicrocomment(const System::UIString& text);
    void SetWarning(const System::UIString& text);
    // True while at least one of the two lines has a text.
    bool HasText() const;
    // The organization's microcomment and warning for the rubric (System::IActiveObject::UnknownId:
    // the general ones); both empty without an organization. The panel shows only while it has
    // a text.
    void ShowRemarkOf(const Directory::Organization* organization, int rubricId);

    GraphicsTextPrimitive* MicrocommentText() const { return microcomment_; }
    GraphicsTextPrimitive* WarningText() const { return warning_; }

private:
    QPointer<GraphicsTextPrimitive> microcomment_;
    QPointer<GraphicsTextPrimitive> warning_;
};
