#pragma once

// Stand-ins for the screens the directory navigation opens: a screen manager that records the
// switches, and frames of each directory screen interface that record what they are given.

#include "directory/navigation/DirectoryScreens.h"
#include "directory/objects/DirectoryGroups.h"
#include "system/registry/ComponentRegistry.h"
#include "ui/framework/IScreenManager.h"

#include <vector>

namespace TestSupport {

class FakeScreenManager : public System::QZComponentBase, public System::IScreenManager
{
public:
    struct Switch
    {
        System::IScreenFramePtr frame;
        System::IFrameContextPtr context;
        int kind;
    };

    FakeScreenManager() : QZComponentBase("FakeScreenManager") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<System::IScreenManager>(this);
    }
    void ShowScreenFrame(System::IScreenFramePtr frame, System::IFrameContextPtr context, int kind,
                         const QVariant&) override
    {
        switches.push_back({frame, context, kind});
    }
    void SetMainMenuFrameId(const char*) override {}
    void ShowMainMenu(bool) override {}
    void OpenModalDialog(boost::shared_ptr<System::IModalDialog>) override {}
    System::IScreenFramePtr GetCurrentFrame() override { return current; }
    QGraphicsScene* GetScene() override { return nullptr; }
    int GetInteractionState() override { return 0; }
    int defaultAnimationPeriod() override { return 0; }

    std::vector<Switch> switches;
    System::IScreenFramePtr current;
};

// A screen component implementing the directory screen interface I.
template <class I>
class FakeFrame : public System::QZComponentBase, public System::IScreenFrame, public I
{
public:
    explicit FakeFrame(const char* name) : QZComponentBase(name) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<System::IScreenFrame>(this);
        System::ComponentPrivate::RegisterInterface<I>(this);
    }
    int GetFrameState() const override { return 3; }
    QGraphicsWidget* GetFrameWidget() override { return nullptr; }
    void Activate(const System::IFrameContextPtr&, int, const QVariant&) override {}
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
