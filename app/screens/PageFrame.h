#pragma once

#include "ui/widgets/GraphicsProxyPage.h"
#include "ui/framework/ScreenFrame.h"

#include <QPointer>
#include <QString>

class GraphicsProxyPage;
class QWidget;

// A shell screen shown as a plain page: its caption above what CreateWidget adds. The page is
// made on the first GetWidget and kept with the frame. GUI thread only.
class PageFrame : public System::ScreenFrame
{
    Q_OBJECT
public:
    PageFrame(const std::string& componentName, const System::UIString& caption);
    ~PageFrame() override;

    System::UIString GetCaption() override { return caption_; }
    QGraphicsWidget* GetWidget() override;
    QString Title() const { return caption_.toString(); }

protected:
    // The frame's page; called once. The default shows the caption.
    virtual QWidget* CreateWidget();

private:
    System::UIString caption_;
    QPointer<GraphicsProxyPage> widget_;
};
