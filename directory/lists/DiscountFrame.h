#pragma once

#include "system/objects/IActiveObject.h"
#include "ui/framework/ScreenFrame.h"

#include <boost/any.hpp>

#include <map>
#include <string>

class QGraphicsWidget;

namespace Directory {

// The coupon view of the discount screen, made for the screen through the widget factory.
class IDiscountWidget
{
public:
    virtual ~IDiscountWidget() = default;
    virtual QGraphicsWidget* GetGraphicsWidget() = 0;
    // Shows the discount stored under `discountIndex` among the filial's discounts.
    virtual void ShowDiscount(int filialId, unsigned int discountIndex) = 0;
};

// The screen of one discount coupon of a filial, opened from the filial's card. What it shows
// travels in its context's parameters ("filial_id", "discount_index"), so a step back through
// the history shows the same coupon again; each showing is counted in the business statistics.
// The widget lives while the screen is shown. GUI thread only.
class DiscountFrame : public System::ScreenFrame
{
    Q_OBJECT

public:
    DiscountFrame();
    ~DiscountFrame() override;

    void Initialize() override;
    void Register() override;
    // The shown filial's caption once one was shown, else "Discount coupon".
    System::UIString GetCaption() override;
    QGraphicsWidget* GetWidget() override;

    // Switches to the screen showing the coupon; nothing without the screen manager.
    void ShowDiscount(int filialId, unsigned int discountIndex);

    const System::IActiveObjectPtr& GetFilial() const { return filial_; }

protected:
    void OnEnterParameters(std::map<std::string, boost::any>& parameters) override;
    void SaveParameters(std::map<std::string, boost::any>& parameters) override;
    void OnShowing(const System::SwitchFrameContextPtr& record) override;
    void OnHidden(const System::SwitchFrameContextPtr& record) override;

private:
    IDiscountWidget* widget_ = nullptr; // owned through its graphics widget
    System::IActiveObjectPtr filial_;
    std::map<std::string, boost::any> parameters_;
};

} // namespace Directory
