#pragma once

#include "directory/panels/PanelMicrocomment.h"
#include "ui/framework/GraphicsListPanel.h"
#include "ui/toolkit/activeobjects/GraphicsActiveObjectWrapper.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QPointer>

#include <boost/shared_ptr.hpp>

namespace Directory {

class Organization;

// The list row of an organization shown as a whole (not as its single filial).
class IOrganizationListPanel : public IGraphicsListPanel
{
public:
    ~IOrganizationListPanel() override = default;
};

} // namespace Directory

Q_DECLARE_INTERFACE(Directory::IOrganizationListPanel, "IOrganizationListPanel")

namespace Directory {

// An organization in a list: its caption, "Filials count: %1" and its general microcomment
// with the warning (hidden while both are empty). Any other object empties the texts. Made and
// reused by the directory's widget factory; GUI thread only, except PrefetchData.
class OrganizationPanel : public GraphicsPanelPrimitive, public IOrganizationListPanel
{
    Q_OBJECT
    Q_INTERFACES(Directory::IOrganizationListPanel)

public:
    OrganizationPanel();
    ~OrganizationPanel() override;

    System::IActiveObjectPtr GetActiveObject() override;
    // Refreshes the texts only when the organization changes.
    void SetActiveObject(const System::IActiveObjectPtr& object) override;
    QGraphicsWidget* GetWidget() override { return this; }

    // Loads what the panel shows of an organization (caption, filial count, microcomment and its
    // warning) into the object's caches; touches no widget, so any thread may call it.
    static void PrefetchData(const System::IActiveObjectPtr& object);

    GraphicsTextPrimitive* CaptionText() const { return caption_; }
    GraphicsTextPrimitive* CountText() const { return count_; }
    PanelMicrocomment* Microcomment() const { return microcomment_; }

private:
    void UpdateTexts();
    void UpdateMicrocomment();

    boost::shared_ptr<Organization> organization_;
    QPointer<GraphicsTextPrimitive> caption_;
    QPointer<GraphicsTextPrimitive> count_;
    QPointer<PanelMicrocomment> microcomment_;
};

// An organization as a list row: the row of its single filial (showing the microcomment) when
// it has exactly one, else an OrganizationPanel; both come from the widget factories and go back
// to them when the row changes. Anything but an organization leaves the row empty. GUI thread
// only, except PrefetchData.
class OrganizationListPanel : public GraphicsAnyPanelWrapper<IGraphicsListPanel>
{
    Q_OBJECT
    Q_INTERFACES(IGraphicsListPanel)

public:
    explicit OrganizationListPanel(QGraphicsItem* parent = nullptr);

    // Loads the organization's filial count into its cache; any thread.
    static void PrefetchData(const System::IActiveObjectPtr& object);

protected:
    System::IActiveObjectPtr BuildContent(const System::IActiveObjectPtr& object) override;

private:
    // Takes `widget` as the content when it is a T, else hands it back.
    template <class T>
    T* Adopt(IGraphicsActiveObject* widget);
};

} // namespace Directory
