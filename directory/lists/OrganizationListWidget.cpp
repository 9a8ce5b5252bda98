#include "directory/lists/OrganizationListWidget.h"

#include "directory/lists/OrgListMenuPanel.h"
#include "directory/lists/OrganizationListFrame.h"
#include "directory/objects/DirectoryGroups.h"
#include "directory/objects/OrganizationFilial.h"
#include "ui/framework/WidgetFactory.h"

#include <QGraphicsLinearLayout>

QZ_WIDGET_FACTORY_ITEM(Directory::IOrganizationListWidget, Directory::OrganizationListWidget,
                       Directory::OrganizationListFrame);

namespace Directory {

OrgList::OrgList(OrganizationListFrame* frame) : frame_(frame), loader_(this)
{
    SetLoader(loader_.get());
    connect(loader_.get(), &ASyncOrganizationLoaderImpl::SignalItemCount, this, &OrgList::OnItemCount);
    if (frame_ != nullptr)
        connect(loader_.get(), &ASyncOrganizationLoaderImpl::SignalListToShowReady, frame_,
                &OrganizationListFrame::OnListToShowReady);
}

OrgList::~OrgList()
{
    loader_->Reset();
}

boost::shared_ptr<Core::FiltersWrapper> OrgList::GetFilters() const
{
    return frame_ != nullptr ? frame_->GetFilters() : boost::shared_ptr<Core::FiltersWrapper>();
}

bool OrgList::HasMapObjects() const { return loader_->HasMapObjects(); }

bool OrgList::IsAdvertiser(const System::IActiveObjectPtr& object) const { return loader_->IsAdvertiser(object); }

int OrgList::PositionOf(const System::ActiveObjectId& id) const
{
    for (int i = 0; i < objects_.size(); ++i) {
        const System::IActiveObjectPtr& object = objects_[i];
        if (object->GetType() == id.type && object->GetId() == id.id)
            return i + 1;
        const auto* group = dynamic_cast<const FilialObjectsGroup*>(object.get());
        if (group != nullptr && id.type == OrganizationFilial::ObjectType() && group->GetFilialIds().contains(id.id))
            return i + 1;
    }
    return 0;
}

void OrgList::Load(IOrganizationListFrame::ContentData& content)
{
    ResetList();
    loader_->Load(content);
}

void OrgList::ResetList()
{
    loader_->Reset();
    objects_.clear();
    itemCount_ = 0;
    bulk_insertion_ = true;   // the list starts over
}

void OrgList::OnNewObject(System::IActiveObjectPtr object)
{
    if (object)
        objects_.append(object);
}

void OrgList::OnItemCount(int count) { itemCount_ = count; }

OrganizationListWidget::OrganizationListWidget(OrganizationListFrame* frame)
    : menuPanel_(new OrgListMenuPanel), list_(new OrgList(frame))
{
    menuPanel_->setVisible(false);
    if (frame != nullptr) {
        connect(menuPanel_, &OrgListMenuPanel::SignalSpfResultClicked, frame, &OrganizationListFrame::OnSpecifyFilters);
        connect(menuPanel_, &OrgListMenuPanel::SignalShowOnMapClicked, frame,
                static_cast<void (OrganizationListFrame::*)()>(&OrganizationListFrame::OnShowOnMap));
    }
    auto* layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(menuPanel_);
    layout->addItem(list_);
    setLayout(layout);
}

void OrganizationListWidget::SetMenuButtons(int flags)
{
    menuButtons_ = flags;
    menuPanel_->SetShowOnMapVisible((flags & 1) != 0);
    menuPanel_->SetSpfResultVisible((flags & 2) != 0);
    menuPanel_->UpdateVisibility();
}

void OrganizationListWidget::SetContent(IOrganizationListFrame::ContentData& content, int statValue)
{
    list_->SetMaxItemCount(statValue);   // the list's statistics value
    list_->Load(content);
}

void OrganizationListWidget::ResumeLoading() { list_->PostLoadRequest(); }

void OrganizationListWidget::Clear()
{
    list_->ResetList();
}

} // namespace Directory
