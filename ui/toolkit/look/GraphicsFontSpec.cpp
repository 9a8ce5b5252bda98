#include "ui/toolkit/look/GraphicsFontSpec.h"

#include "system/services/IFontManager.h"
#include "system/registry/Resolve.h"

GraphicsFontSpec::GraphicsFontSpec(const QString& styleName)
{
    const boost::shared_ptr<System::IFontManager> manager = Resolve<System::IFontManager>();
    if (manager)
        *this = manager->GetFontSpec(styleName);
    if (!IsNull())
        return;
    *this = Named(styleName);
    if (manager) {
        manager->LoadFontSpec(styleName, *this);
        manager->SetFontSpec(styleName, *this);
    }
}
