#pragma once

#include "ui/framework/FrameContext.h"
#include "ui/framework/IScreenFrame.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <boost/weak_ptr.hpp>

#include <vector>

namespace Search {
class ISearchEditBox;
}
namespace System {
class ISimpleButton;
}

// The title bar's buttons; each is a class of its own so that the theme styles it by name.
class MainMenuButton : public GraphicsAdvButtonPrimitive
{
    Q_OBJECT
public:
    explicit MainMenuButton(QGraphicsItem* parent);
};

class OpenSearchButton : public GraphicsAdvButtonPrimitive
{
    Q_OBJECT
public:
    explicit OpenSearchButton(QGraphicsItem* parent);
};

class ActionOverflowButton : public GraphicsAdvButtonPrimitive
{
    Q_OBJECT
public:
    explicit ActionOverflowButton(QGraphicsItem* parent);
};

// A frame's action button in the title bar: a click runs the component button's click, and
// nothing once the component has gone.
class ActionButton : public GraphicsAdvButtonPrimitive
{
    Q_OBJECT
public:
    ActionButton(QGraphicsItem* parent, const boost::shared_ptr<System::ISimpleButton>& simpleButton);
    void Click() override;
    boost::shared_ptr<System::ISimpleButton> SimpleButton() const { return simpleButton_.lock(); }

private:
    boost::weak_ptr<System::ISimpleButton> simpleButton_;
};

class MainMenuCaption : public GraphicsTextPrimitive
{
    Q_OBJECT
public:
    explicit MainMenuCaption(QGraphicsItem* parent);
};

// The title bar: the main-menu button, the frame's left action buttons, the caption or the
// global search box, the open-search button, the right action buttons and the overflow
// button, chosen anew for the frame each switch leads to. GUI thread only.
class MainMenuPanel : public GraphicsPanelPrimitive, public System::IScreenElement
{
    Q_OBJECT
    Q_PROPERTY(int editLineLeftMarginIfNoLeftButton MEMBER editLineLeftMarginIfNoLeftButton_)
    Q_PROPERTY(int editLineRightMarginIfNoRightButtons MEMBER editLineRightMarginIfNoRightButtons_)

public:
    MainMenuPanel(QObject* screenManager, QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {});

    void setGeometry(const QRectF& rect) override;
    void UpdateLayout() override;
    // The bar's part of a switch: 2 shown, other states beside the scene.
    QAbstractAnimation* CreateSwitchAnimation(int mode, int newState) override { return CreateSwitchAnimation(mode, newState, 0); }
    QAbstractAnimation* CreateSwitchAnimation(int mode, int newState, int oldState);
    QRectF TargetGeometry(int mode, int state) const;
    QRectF PanelRect(int position) const;
    // The bar's height: its own, or what its items need while it has none.
    qreal BarHeight() const;
    void Update(const System::IScreenFramePtr& frame);

    MainMenuButton* MainMenu() const { return mainMenuButton_; }
    OpenSearchButton* OpenSearch() const { return openSearchButton_; }
    ActionOverflowButton* Overflow() const { return overflowButton_; }
    MainMenuCaption* Caption() const { return caption_; }
    const std::vector<ActionButton*>& LeftActionButtons() const { return leftActionButtons_; }
    const std::vector<ActionButton*>& RightActionButtons() const { return rightActionButtons_; }
    int SearchBoxMode() const { return searchBoxMode_; }

signals:
    void SignalActionButtonClicked();
    void SignalShowMainMenu();
    void SignalOpenSearch();

public slots:
    void OnStartedSwitchFrame(System::SwitchFrameContextPtr ctx);

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint) const override;

private:
    void RebuildActionButtons(const System::IScreenFramePtr& frame);

    MainMenuButton* mainMenuButton_;         // child item
    OpenSearchButton* openSearchButton_;     // child item
    ActionOverflowButton* overflowButton_;   // child item
    MainMenuCaption* caption_;               // child item
    boost::weak_ptr<Search::ISearchEditBox> searchEditBox_;
    int searchBoxMode_ = 0;
    std::vector<ActionButton*> leftActionButtons_;    // child items
    std::vector<ActionButton*> rightActionButtons_;   // child items, in reverse order
    int editLineLeftMarginIfNoLeftButton_ = 0;
    int editLineRightMarginIfNoRightButtons_ = 0;
};
