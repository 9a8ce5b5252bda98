#include "directory/panels/GraphicsActiveObjectFactory.h"

#include "directory/objects/DirectoryGroups.h"
#include "directory/objects/Organization.h"
#include "directory/objects/OrganizationFilial.h"
#include "directory/objects/Rubric1.h"
#include "directory/objects/Rubric2.h"
#include "directory/objects/Rubric3.h"
#include "directory/panels/OrganizationFilialGroupListPanel.h"
#include "directory/panels/OrganizationFilialListPanel.h"
#include "directory/panels/OrganizationPanel.h"
#include "directory/panels/RubricPanel.h"

namespace Directory {

namespace {

using ClassId = IGraphicsActiveObject::ClassId;

ClassId ListPanelId() { return &ClassIdOf<IGraphicsListPanel>(); }
ClassId FilialPanelId() { return &ClassIdOf<IOrganizationFilialListPanel>(); }
ClassId SearchPanelId() { return &ClassIdOf<Search::IGraphicsSearchPanel>(); }
ClassId OrganizationPanelId() { return &ClassIdOf<IOrganizationListPanel>(); }

bool IsRowOfFilial(ClassId id) { return id == ListPanelId() || id == FilialPanelId(); }

IGraphicsActiveObject* FilialRow(int behavior)
{
    auto* panel = new OrganizationFilialListPanel;
    panel->SetBehavior(behavior);
    return panel;
}

IGraphicsActiveObject* MakeWidget(ClassId id, int type)
{
    if (type == OrganizationFilial::ObjectType()) {
        if (IsRowOfFilial(id))
            return FilialRow(OrganizationFilialListPanel::behaviorMicrocomment);
        if (id == SearchPanelId())
            return FilialRow(OrganizationFilialListPanel::behaviorMicrocomment
                             | OrganizationFilialListPanel::behaviorSearchContext);
    } else if (type == Organization::ObjectType()) {
        if (id == ListPanelId())
            return new OrganizationListPanel;
        if (id == OrganizationPanelId())
            return new OrganizationPanel;
    } else if (type == Rubric1::ObjectType() || type == Rubric2::ObjectType()) {
        if (id == ListPanelId())
            return new RubricPanel;
    } else if (type == Rubric3::ObjectType()) {
        if (id == ListPanelId() || id == SearchPanelId())
            return new RubricPanel;
    } else if (type == FilialObjectsGroup::ObjectType()) {
        if (IsRowOfFilial(id))
            return new OrganizationFilialGroupListPanel;
    }
    return nullptr;
}

} // namespace

std::list<GraphicsActiveObjectFactoryBase::Key> GraphicsActiveObjectFactory::GetSupportedKeys() const
{
    const int filial = OrganizationFilial::ObjectType();
    const int organization = Organization::ObjectType();
    return {
        {ListPanelId(), filial},
        {FilialPanelId(), filial},
        {SearchPanelId(), filial},
        {ListPanelId(), organization},
        {OrganizationPanelId(), organization},
        {ListPanelId(), Rubric1::ObjectType()},
        {ListPanelId(), Rubric2::ObjectType()},
        {ListPanelId(), Rubric3::ObjectType()},
        {SearchPanelId(), Rubric3::ObjectType()},
        {ListPanelId(), FilialObjectsGroup::ObjectType()},
        {FilialPanelId(), FilialObjectsGroup::ObjectType()},
    };
}

IGraphicsActiveObject* GraphicsActiveObjectFactory::DoCreate(ClassId id, const System::IActiveObjectPtr& object)
{
    if (!object)
        return nullptr;
    IGraphicsActiveObject* widget = MakeWidget(id, object->GetType());
    if (widget)
        widget->SetActiveObject(object);
    return widget;
}

void GraphicsActiveObjectFactory::Prepare(ClassId id, const System::IActiveObjectPtr& object)
{
    if (!object)
        return;
    const int type = object->GetType();
    if (type == OrganizationFilial::ObjectType()) {
        if (IsRowOfFilial(id) || id == SearchPanelId())
            OrganizationFilialListPanel::PrefetchData(object);
    } else if (type == Organization::ObjectType()) {
        if (id == ListPanelId())
            OrganizationListPanel::PrefetchData(object);
        else if (id == OrganizationPanelId())
            OrganizationPanel::PrefetchData(object);
    } else if (type == FilialObjectsGroup::ObjectType()) {
        if (IsRowOfFilial(id))
            OrganizationFilialGroupListPanel::PrefetchData(object);
    }
}

} // namespace Directory
