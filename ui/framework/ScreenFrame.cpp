#include "ui/framework/ScreenFrame.h"

#include "system/registry/ComponentRegistry.h"

#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace System {

ScreenFrame::ScreenFrame(const std::string& componentName, const QString& title)
    : QZComponentBase(componentName)
    , title_(title)
{
}

ScreenFrame::~ScreenFrame()
{
    delete widget_.data();
}

void ScreenFrame::Register()
{
    RegisterComponent();
    ComponentPrivate::RegisterInterface<IScreenFrame>(this);
}

void ScreenFrame::RegisterNames(const std::string& name1, const std::string& name2, const std::string& name3,
                                const std::string& name4, const std::string& name5)
{
    ComponentPrivate::RegisterInterface<IScreenFrame>(this, name1, name2, name3, name4, name5);
}

QGraphicsWidget* ScreenFrame::GetFrameWidget()
{
    if (!widget_) {
        auto* proxy = new QGraphicsProxyWidget;
        QWidget* page = CreateWidget();
        page->setObjectName(QString::fromStdString(GetName()));
        proxy->setWidget(page);
        widget_ = proxy;
    }
    return widget_.data();
}

QWidget* ScreenFrame::CreateWidget()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* caption = new QLabel(title_, page);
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

void ScreenFrame::Activate(const IFrameContextPtr& context, int, const QVariant&)
{
    context_ = context;
}

std::list<std::string> ScreenFrame::GetActionOverflowCategories()
{
    std::call_once(categories_once_, [this] {
        categories_.push_back("action_overflow_menu");
        categories_.push_back(std::string("ActionOverflow:") + metaObject()->className());
    });
    return categories_;
}

} // namespace System
