#pragma once

#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

// A checkable button whose group is its sibling radio buttons of the same object name: checking
// one unchecks the others, and a checked one is unchecked only when another of its group is
// checked (or it has no parent item). The check picture is the theme's `imageName`.
class GraphicsRadioButton : public GraphicsAdvButtonPrimitive
{
    Q_OBJECT

public:
    GraphicsRadioButton(QGraphicsItem* parent, const QString& objectName);
    // A check picture and `text`.
    GraphicsRadioButton(const QString& objectName, const System::UIString& text, int alignment,
                        QGraphicsItem* parent = nullptr);
    // A check picture, then the given items.
    GraphicsRadioButton(const QString& objectName, QGraphicsItem* parent, Qt::Orientation orientation,
                        QGraphicsVortWidget* first, StretchPolicy firstPolicy, QGraphicsVortWidget* second = nullptr,
                        StretchPolicy secondPolicy = StretchPreferred);

    void setChecked(bool checked) override;
    // Leaves the group without a checked member, silently.
    virtual void ClearGroupSelection();

private:
    // The checked radio buttons of the group among the siblings.
    QList<GraphicsRadioButton*> CheckedSiblings() const;
};
