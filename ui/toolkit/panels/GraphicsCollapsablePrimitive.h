#pragma once

#include "ui/toolkit/buttons/GraphicsButtonPrimitive.h"

#include <QPointer>

// A vertical panel of a caption button over a content panel; toggling the caption shows or hides
// the content. Items added to it go into the content panel. GUI thread only.
class GraphicsCollapsablePrimitive : public GraphicsPanelPrimitive
{
    Q_OBJECT
    Q_PROPERTY(int contentsSpacing READ contentsSpacing WRITE setContentsSpacing)
    Q_PROPERTY(QMargins contentsMargins READ contentsMargins WRITE setContentsMargins)

public:
    explicit GraphicsCollapsablePrimitive(QGraphicsItem* parent = nullptr, bool expanded = false);
    // Collapsed; the content panel is named "<objectName>-content".
    GraphicsCollapsablePrimitive(const QString& objectName, QGraphicsItem* parent);

    // Puts the button first, checked when the panel is expanded; its toggles open and close it.
    void SetCaptionButton(GraphicsButtonPrimitive* button);
    GraphicsButtonPrimitive* CaptionButton() const { return caption_; }
    GraphicsPanelPrimitive* ContentPanel() const { return content_; }
    QGraphicsVortWidget* ContentItemAt(int index) const { return content_->ItemAt(index); }
    int ContentItemCount() const { return content_->ItemCount(); }

    int contentsSpacing() const { return content_->spacing(); }
    void setContentsSpacing(int spacing) { content_->setSpacing(spacing); }
    QMargins contentsMargins() const { return content_->margins(); }
    void setContentsMargins(const QMargins& margins) { content_->setMargins(margins); }

    void AddItem(QGraphicsVortWidget* item, StretchPolicy policy) override { content_->AddItem(item, policy); }
    bool RemoveItem(QGraphicsVortWidget* item) override { return content_->RemoveItem(item); }
    void ApplyTheme() override;
    using GraphicsPanelPrimitive::ApplyTheme;

public slots:
    void OnCaptionToggled(bool on);

private:
    GraphicsPanelPrimitive* content_;             // child item
    QPointer<GraphicsButtonPrimitive> caption_;   // child item once set
    bool expanded_;
};
