#pragma once

#include "directory/navigation/DirectoryScreens.h"
#include "ui/framework/ScreenFrame.h"

#include <QList>
#include <QString>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>

namespace Directory {

class IFilialListWidget;

// One opening of the filial list: what the list shows, how it is filtered and ordered, and the
// key of what it showed. Copies share the group, filters, external filter and click processor.
struct FilialListContent
{
    boost::shared_ptr<FilialObjectsGroup> group;
    boost::shared_ptr<Core::FiltersWrapper> filters = boost::make_shared<Core::FiltersWrapper>();
    boost::shared_ptr<System::IExternalFilter> externalFilter;
    SortOrder sortSettings;
    bool flag = false;
    std::int32_t reserved = 0;
    System::UIString caption;
    System::UIString subtitle;
    // What the list reported it shows: what "Show on map" shows.
    QList<System::ActiveObjectId> filialIds;
    // 0 no button, 2 specify filters, 3 specify filters and show on map.
    std::int32_t menuState = 0;
    boost::shared_ptr<System::ListClickProcessor> clickProcessor = System::ListClickProcessor::Create();
    // Lower-case hexadecimal digest of what the list would show; null before the first show.
    QString key;
};

// The screen listing the filials of one filial group, for example all filials of an
// organization. It reloads its list only when the list's key changed, or on a forward switch,
// or while filters are in force; it drops its widget when the city closes. GUI thread only.
class FilialListFrame : public System::ScreenFrame, public IFilialListFrame, public IFrameAsListWithFilials
{
    Q_OBJECT

public:
    using ContentData = FilialListContent;

    // Data a list widget may attach to one opening; copied with it.
    struct Extension
    {
        virtual ~Extension() = default;
        virtual std::unique_ptr<Extension> Clone() const = 0;
    };

    struct InternalData : public System::IFrameInternalData
    {
        InternalData() = default;
        InternalData(const InternalData& other);
        InternalData& operator=(const InternalData& other);

        ContentData content;
        std::unique_ptr<Extension> extension;
    };

    FilialListFrame();
    ~FilialListFrame() override;

    void Initialize() override;
    void Register() override;
    System::UIString GetCaption() override;
    System::AnimationSettings GetAnimationSettings() override;
    bool HandleTabBarItem(const std::string& name) override;
    QGraphicsWidget* GetWidget() override;

    // Opens the screen for `group` in a new context.
    void ShowGroup(const boost::shared_ptr<FilialObjectsGroup>& group) override;
    // Shows the filials on the city map through the directory manager.
    virtual void ShowOnMap(const QList<System::ActiveObjectId>& ids);
    // 0 before the widget exists.
    int GetFilialPosition(int filialId) const override;
    int GetObjectPosition(const System::ActiveObjectId&) const { return 0; }

    // The content of the current context (a default one stored when the context holds none);
    // null without a context or when the context holds another screen's data.
    ContentData* GetContent() const;
    // The key of `content` as the screen computes it.
    static QString ComputeContentKey(const ContentData& content);

public slots:
    void OnSpecifyFilters();
    void OnShowOnMap();
    void OnShowOnMap(bool& done);
    void OnListToShowReady(QList<System::ActiveObjectId> ids);
    void OnDataFileAboutToClose();

protected:
    void OnShowing(const System::SwitchFrameContextPtr& record) override;
    void OnShown(const System::SwitchFrameContextPtr& record) override;
    void OnHiding(const System::SwitchFrameContextPtr& record) override;
    void PassLocalData(System::IFrameContextContainer<System::IFrameLocalData>& from,
                       System::IFrameContextContainer<System::IFrameLocalData>& to) override;

private:
    IFilialListWidget* Widget();
    void TakePreviousFrameSettings(ContentData& content);
    void SetMenuState(ContentData& content, int state);

    IFilialListWidget* widget_ = nullptr; // owned through its graphics widget
    QString lastKey_;
};

} // namespace Directory
