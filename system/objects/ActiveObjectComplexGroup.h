#pragma once

#include "system/objects/ActiveObject.h"
#include "system/objects/IActiveObjectGroup.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace System {

class IScreenFrame;

// A group of active objects with a caption of its own; opening it shows the common group screen
// "complex_group_frame". Concrete groups register a kind and answer it from GetType. A group is
// built by one thread before it is shared; its id is fixed at construction.
class ActiveObjectComplexGroup : public ActiveObject<IActiveObjectComplexGroup>
{
public:
    // What the group screen receives; defined beside the screen services (ui).
    class InternalFrameData;

    // The screen services a group needs, installed by the layer that provides screens. Without
    // them no group can be opened.
    struct ScreenHooks
    {
        // The screen registered as "complex_group_frame"; empty when there is none.
        boost::shared_ptr<IScreenFrame> (*findFrame)();
        // Shows `frame` with the group's frame data through the screen manager.
        void (*show)(const boost::shared_ptr<IScreenFrame>& frame, const ActiveObjectComplexGroup& group);
    };
    // `hooks` must outlive every group (a static). Thread-safe.
    static void SetScreenHooks(const ScreenHooks* hooks);

    // AutoDetect (-2) takes the next number of a process-wide counter (1, 2, ...).
    explicit ActiveObjectComplexGroup(std::int32_t id);

    std::int32_t GetId() const override;
    UIString GetTypeCaption() const override;
    void Open() override;
    bool CanOpen() const override;
    QList<IActiveObjectPtr> GetObjects() const override;
    int GetCount() const override;
    QString GetGroupCaption() const override;
    void SetGroupCaption(const QString& caption) override;
    void Sort(const Less& less) override;
    void Append(const IActiveObjectPtr& object) override;
    virtual boost::shared_ptr<IScreenFrame> GetFrame() const;

    // Test-only: the next AutoDetect group gets 1 again.
    static void ResetCounterForTest();

private:
    std::int32_t id_;
    QString group_caption_;
    QList<IActiveObjectPtr> objects_;
};

} // namespace System
