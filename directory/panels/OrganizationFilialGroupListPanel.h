#pragma once

#include "directory/panels/FilialPanels.h"
#include "directory/panels/PanelMicrocomment.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QPointer>

#include <boost/shared_ptr.hpp>

namespace Directory {
class FilialObjectsGroup;
}

// A filial group as a list row: its caption, its hint ("Total filials: %1" unless set) and the
// microcomment of its first filial's organization for the current rubric. Anything but a filial
// group empties the row. Made and reused by the directory's widget factory, which keeps the
// behaviour bits across objects. GUI thread only, except PrefetchData.
class OrganizationFilialGroupListPanel : public GraphicsPanelPrimitive, public IOrganizationFilialListPanel
{
    Q_OBJECT
    Q_INTERFACES(IOrganizationFilialListPanel)

public:
    OrganizationFilialGroupListPanel();
    ~OrganizationFilialGroupListPanel() override;

    System::IActiveObjectPtr GetActiveObject() override;
    // Always resets the rubric; refreshes only for another group.
    void SetActiveObject(const System::IActiveObjectPtr& object) override;
    QGraphicsWidget* GetWidget() override { return this; }
    void SetRubricId(int rubricId) override;
    int GetRubricId() const { return rubricId_; }
    // Only the promoted bit (0x200) changes the row; refreshes the texts whatever changed.
    void SetBehavior(int bits);

    // Loads what the row shows of a group into the directory objects' caches; touches no
    // widget, so any thread may call it.
    static void PrefetchData(const System::IActiveObjectPtr& object);

    GraphicsTextPrimitive* CaptionText() const { return caption_; }
    GraphicsTextPrimitive* HintText() const { return hint_; }
    PanelMicrocomment* Microcomment() const { return microcomment_; }

private:
    void UpdateTexts();
    void UpdateMicrocomment();

    boost::shared_ptr<Directory::FilialObjectsGroup> group_;
    int rubricId_;
    int behavior_ = 0;
    QPointer<GraphicsTextPrimitive> caption_;
    QPointer<GraphicsTextPrimitive> hint_;
    QPointer<PanelMicrocomment> microcomment_;
};
