#pragma once

// What a standard dialog shows, for tests of the code that opens it.
#include "ui/manager/GlassDlg.h"
#include "ui/toolkit/buttons/GraphicsAnimationPrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

namespace TestSupport {

// The dialog's text.
inline QString TextOf(GlassDlg* dialog)
{
    auto* widget = dynamic_cast<GlassDlgWidget*>(dialog->GetWidget());
    return widget ? widget->Text()->text().toString() : QString();
}

// The theme name of the dialog's animation; empty without one.
inline QString AnimationOf(GlassDlg* dialog)
{
    auto* widget = dynamic_cast<GlassDlgWidget*>(dialog->GetWidget());
    return widget && widget->Animation() ? widget->Animation()->objectName() : QString();
}

} // namespace TestSupport
