#pragma once

#include "directory/lists/IOrganizationListWidget.h"
#include "ui/framework/ScreenFrame.h"

#include <QString>

namespace Directory {

// The screen of one list of organizations or filials. Its content record lives in the frame
// context of each switch, so every history entry keeps its own list. The list loads again on a
// forward switch, after the specify-filter screen when a filter is active or nothing was
// loaded, and otherwise only when its digest changed or, while filters are in force, the
// reference point moved more than 5000 map units. GUI thread only.
class OrganizationListFrame : public System::ScreenFrame, public IOrganizationListFrame, public IFrameAsListWithFilials
{
    Q_OBJECT

public:
    struct InternalData : public System::IFrameInternalData
    {
        ContentData content;
    };

    OrganizationListFrame();
    ~OrganizationListFrame() override;

    void Initialize() override;
    void Register() override;
    System::UIString GetCaption() override;
    System::AnimationSettings GetAnimationSettings() override;
    bool HandleTabBarItem(const std::string& name) override;
    QGraphicsWidget* GetWidget() override;

    // Copies `content` into a new context (none given) and switches to this screen.
    void ShowContent(const ContentData& content, const System::IFrameContextPtr& context) override;
    // Shows the objects on the city map through the directory manager.
    void ShowOnMap(const QList<System::ActiveObjectId>& ids);

    int GetFilialPosition(int filialId) const override;
    int GetObjectPosition(const System::ActiveObjectId& id) const;

    // A filial the content counts as an advertiser, else as the widget answers.
    bool IsAdvertiser(const System::IActiveObjectPtr& object) const;
    // The content's filters; empty without content.
    boost::shared_ptr<Core::FiltersWrapper> GetFilters() const;
    // The content's sort order; the default without content.
    SortOrder GetSortOrder() const;

public slots:
    void OnListToShowReady(QList<System::ActiveObjectId> filtered_filials_ids);
    void OnSpecifyFilters();
    void OnShowOnMap();
    void OnShowOnMap(bool& accepted);
    void OnDataFileAboutToClose();
    void OnObjectClicked(System::IActiveObjectPtr obj);

protected:
    void OnShowing(const System::SwitchFrameContextPtr& record) override;
    void OnShown(const System::SwitchFrameContextPtr& record) override;
    void OnHiding(const System::SwitchFrameContextPtr& record) override;
    void PassLocalData(System::IFrameContextContainer<System::IFrameLocalData>& from,
                       System::IFrameContextContainer<System::IFrameLocalData>& to) override;

private:
    // The content of the current context (installed when the context holds none); null
    // without a context or when it holds another screen's data.
    ContentData* GetContent() const;
    IOrganizationListWidget* Widget();
    bool ShouldLoad(ContentData& content, bool back, bool fromSpecify, bool& hashed);
    void Load(ContentData& content, bool hashed);
    void UpdateReferencePoint(ContentData& content) const;
    void SetMenuButtons(ContentData& content, int flags);
    // A rubric's context for a list of a rubric kind, else a copy of the current one.
    void PushListStatContext(const ContentData& content) const;
    // Leaving forward to a card: a copy of the current context, counted as an advertiser's when
    // the clicked object is one; the clicked object is forgotten.
    void PushCardStatContext(ContentData& content) const;

    IOrganizationListWidget* widget_ = nullptr; // owned through its graphics widget
    QString lastShownHash_;
};

} // namespace Directory
