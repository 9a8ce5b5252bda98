#pragma once

#include "ui/framework/GraphicsListPanel.h"
#include "ui/toolkit/buttons/DoubleLineTextPanelPrimitive.h"

namespace Directory {

// The list and search row of a rubric of any level: its caption over the caption of the object
// through which a search found it, or, for a first-level rubric, over its sub-rubrics. Any other
// object empties the row. Made and reused by the directory's widget factory; GUI thread only.
class RubricPanel : public DoubleLineTextPanelPrimitive, public IGraphicsListPanel, public Search::IGraphicsSearchPanel
{
    Q_OBJECT
    Q_INTERFACES(IGraphicsListPanel Search::IGraphicsSearchPanel)
    Q_PROPERTY(QString text1FontStyleName READ text1FontStyleName WRITE setText1FontStyleName)
    Q_PROPERTY(QString text2FontStyleName READ text2FontStyleName WRITE setText2FontStyleName)

public:
    explicit RubricPanel(QGraphicsItem* parent = nullptr);
    ~RubricPanel() override;

    System::IActiveObjectPtr GetActiveObject() override { return activeObject; }
    void SetActiveObject(const System::IActiveObjectPtr& object) override;
    QGraphicsWidget* GetWidget() override { return this; }
    void OnReturnedToFactory() override;
    void SetContextObject(const System::IActiveObjectPtr& context) override;
    bool AllowsSecondaryActivate() const override { return true; }
    bool AllowsSecondaryShowOnMap() const override { return false; }

    QString text1FontStyleName() const;
    void setText1FontStyleName(const QString& name);
    QString text2FontStyleName() const;
    void setText2FontStyleName(const QString& name);

private:
    void UpdateTexts();

    System::IActiveObjectPtr activeObject;
    System::IActiveObjectPtr searchContext;
};

} // namespace Directory
