#pragma once

// Stand-ins for the screens the directory navigation opens: a screen manager that records the
// switches, and frames of each directory screen interface that record what they are given.

#include "directory/navigation/DirectoryScreens.h"
#include "directory/objects/DirectoryGroups.h"
#include "system/registry/ComponentRegistry.h"
#include "tests/support/ui/UiFakes.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/ScreenFrame.h"

#include <vector>

namespace TestSupport {

// A screen manager that records each switch with its context and kind, and answers `current`
// as the shown frame.
class DirectoryScreenManager : public FakeScreenManager
{
public:
    struct Switch
    {
        System::IScreenFramePtr frame;
        System::IFrameContextPtr context;
        int kind;
    };

    using FakeScreenManager::ShowScreenFrame;
    void ShowScreenFrame(const System::IScreenFramePtr& f, const System::IFrameContextPtr& c, int kind,
                         const QVariant& p) override
    {
        FakeScreenManager::ShowScreenFrame(f, c, kind, p);
        recorded.push_back({f, c, kind});
    }
    System::IScreenFramePtr GetCurrentFrame() override { return current; }

    std::vector<Switch> recorded;
    System::IScreenFramePtr current;
};

// A screen component implementing the directory screen interface I.
template <class I>
class FakeFrame : public System::ScreenFrame, public I
{
public:
    explicit FakeFrame(const char* name) : ScreenFrame(name) {}
    void Register() override
    {
        ScreenFrame::Register();
        System::ComponentPrivate::RegisterInterface<I>(this);
    }
    QGraphicsWidget* GetWidget() override { return nullptr; }
};

class FakeFilialList : public FakeFrame<Directory::IFilialListFrame>, public Directory::IFrameAsListWithFilials
{
public:
    FakeFilialList() : FakeFrame("FakeFilialList") {}
    void ShowGroup(const boost::shared_ptr<Directory::FilialObjectsGroup>& group) override { shown.push_back(group); }
    int GetFilialPosition(int filialId) const override { return filialId * 10; }
    std::vector<boost::shared_ptr<Directory::FilialObjectsGroup>> shown;
};

class FakeOrganizationList : public FakeFrame<Directory::IOrganizationListFrame>
{
public:
    FakeOrganizationList() : FakeFrame("FakeOrganizationList") {}
    void ShowContent(const ContentData& content, const System::IFrameContextPtr& context) override
    {
        shown.push_back(content);
        contexts.push_back(context);
    }
    std::vector<ContentData> shown;
    std::vector<System::IFrameContextPtr> contexts;
};

class FakeMapElement : public System::QZComponentBase, public Directory::IMapElementOrganization
{
public:
    FakeMapElement() : QZComponentBase("FakeMapElement") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Directory::IMapElementOrganization>(this);
    }
    void ShowFilials(const QList<int>& filialIds, int mode, int statContextType) override
    {
        shown.push_back({filialIds, mode, statContextType});
    }
    void ShowFilialOnIndoor(int filialId, int statContextType) override
    {
        indoor.push_back({{filialId}, 0, statContextType});
    }
    struct Call
    {
        QList<int> ids;
        int mode;
        int context;
    };
    std::vector<Call> shown, indoor;
};

} // namespace TestSupport
