#pragma once

#include "directory/lists/ASyncOrganizationLoaderImpl.h"
#include "directory/lists/IOrgList.h"
#include "directory/lists/IOrganizationListWidget.h"
#include "system/objects/ASyncHolder.h"
#include "ui/toolkit/lists/GraphicsListPagedWidget.h"

#include <QList>

namespace Directory {

class OrganizationListFrame;

// The paged list of an organization list screen: owns the organization loader, keeps the
// delivered objects in list order and answers for them. Its rows are the toolkit's business;
// this list keeps the model they show. GUI thread only.
class OrgList : public GraphicsObjectListPagedWidget, public IOrgList
{
    Q_OBJECT

public:
    explicit OrgList(OrganizationListFrame* frame);
    ~OrgList() override;

    boost::shared_ptr<Core::FiltersWrapper> GetFilters() const override;
    bool HasMapObjects() const;
    bool IsAdvertiser(const System::IActiveObjectPtr& object) const;
    // 1-based position of the entry that is the object or, for a filial, the group holding it;
    // 0 when absent.
    int PositionOf(const System::ActiveObjectId& id) const;
    // Forgets the objects and starts loading `content`.
    void Load(IOrganizationListFrame::ContentData& content);
    void ResetList();
    const QList<System::IActiveObjectPtr>& Objects() const { return objects_; }
    int ItemCount() const { return itemCount_; }

public slots:
    void OnNewObject(System::IActiveObjectPtr object) override;
    void OnItemCount(int count);

private:
    OrganizationListFrame* const frame_;
    System::ASyncHolder<ASyncOrganizationLoaderImpl> loader_;
    QList<System::IActiveObjectPtr> objects_;
    int itemCount_ = 0;
};

class OrgListMenuPanel;

// The widget of the organization list screen: the menu panel over the paged list; the panel's
// buttons reach the screen's "Specify result" and "Show on map".
class OrganizationListWidget : public QGraphicsWidget, public IOrganizationListWidget
{
    Q_OBJECT

public:
    explicit OrganizationListWidget(OrganizationListFrame* frame);

    QGraphicsWidget* GetWidget() override { return this; }
    void SetContent(IOrganizationListFrame::ContentData& content, int statValue) override;
    void ResumeLoading() override;
    void Clear() override;
    // Bit 0: "Show on map", bit 1: "Specify result".
    void SetMenuButtons(int flags) override;
    int MenuButtons() const { return menuButtons_; }
    bool HasMapObjects() const override { return list_->HasMapObjects(); }
    bool IsAdvertiser(const System::IActiveObjectPtr& object) const override { return list_->IsAdvertiser(object); }
    int PositionOf(const System::ActiveObjectId& id) const override { return list_->PositionOf(id); }
    OrgList* List() const { return list_; }
    OrgListMenuPanel* MenuPanel() const { return menuPanel_; }

private:
    OrgListMenuPanel* const menuPanel_; // child item
    OrgList* const list_; // child item
    int menuButtons_ = 0;
};

} // namespace Directory
