#pragma once

#include "system/strings/UIString.h"
#include "ui/widgets/GraphicsButtonPrimitive.h"

// A checkable button, exclusive among sibling radio buttons of the same object name: checking
// one unchecks the others; a checked one is unchecked only by checking another.
class GraphicsRadioButton : public GraphicsButtonPrimitive
{
    Q_OBJECT

public:
    GraphicsRadioButton(QGraphicsItem* parent, const QString& objectName);
    // A radio button showing `text`.
    GraphicsRadioButton(const QString& objectName, const System::UIString& text, int alignment,
                        QGraphicsItem* parent = nullptr);

    void setChecked(bool checked) override;

private:
    QList<GraphicsRadioButton*> Siblings() const;
};
