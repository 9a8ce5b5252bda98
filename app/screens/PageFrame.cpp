#include "ui/widgets/GraphicsProxyPage.h"
#include "app/screens/PageFrame.h"

#include "ui/toolkit/primitives/QGraphicsVortWidget.h"
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

PageFrame::PageFrame(const std::string& componentName, const System::UIString& caption)
    : ScreenFrame(componentName)
    , caption_(caption)
{
}

PageFrame::~PageFrame()
{
    delete widget_.data();
}

QGraphicsWidget* PageFrame::GetWidget()
{
    if (!widget_) {
        auto* proxy = new GraphicsProxyPage;
        QWidget* page = CreateWidget();
        page->setObjectName(QString::fromStdString(GetName()));
        proxy->setWidget(page);
        widget_ = proxy;
    }
    return widget_.data();
}

QWidget* PageFrame::CreateWidget()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* caption = new QLabel(Title(), page);
    caption->setObjectName(QStringLiteral("title"));
    caption->setAlignment(Qt::AlignCenter);
    QFont font = caption->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    caption->setFont(font);
    layout->addWidget(caption);
    layout->addStretch(1);
    return page;
}
