#pragma once

#include "ui/framework/GraphicsListPanel.h"

// A list row that shows an organization's remark for one rubric: a filial or a filial group.
class IOrganizationFilialListPanel : public IGraphicsListPanel
{
public:
    ~IOrganizationFilialListPanel() override = default;
    // The rubric whose microcomment the row shows; System::IActiveObject::UnknownId: the general one.
    virtual void SetRubricId(int rubricId) = 0;
};

Q_DECLARE_INTERFACE(IOrganizationFilialListPanel, "IOrganizationFilialListPanel")

namespace Directory {

// A widget showing a filial that takes the display options of filial rows (the bits of
// OrganizationFilialListPanel::Behavior).
class IGraphicsFilialPanel : public virtual IGraphicsActiveObject
{
public:
    ~IGraphicsFilialPanel() override = default;
    virtual void SetBehavior(int bits) = 0;
};

} // namespace Directory

Q_DECLARE_INTERFACE(Directory::IGraphicsFilialPanel, "Directory::IGraphicsFilialPanel")
