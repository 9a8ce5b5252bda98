#include "directory/lists/DiscountFrame.h"

#include "directory/lists/FrameSupport.h"
#include "directory/objects/DirectoryGroups.h"
#include "statistics/KXBusinessStat.h"
#include "system/registry/Resolve.h"
#include "ui/framework/FrameContext.h"
#include "ui/framework/IScreenManager.h"

#include <QGraphicsWidget>

#include <boost/make_shared.hpp>

namespace Directory {

namespace {

const char* const kFilialId = "filial_id";
const char* const kDiscountIndex = "discount_index";

// The value stored under `key` as exactly T; `fallback` when absent or of another type.
template <class T>
T GetParameter(const std::map<std::string, boost::any>& parameters, const std::string& key, T fallback)
{
    const auto found = parameters.find(key);
    if (found == parameters.end())
        return fallback;
    const T* value = boost::any_cast<const T>(&found->second);
    return value ? *value : fallback;
}

template <class T>
void SetParameter(std::map<std::string, boost::any>& parameters, const std::string& key, T value)
{
    parameters[key] = boost::any(static_cast<const T>(value));
}

} // namespace

DiscountFrame::DiscountFrame() : ScreenFrame("DiscountFrame") {}

DiscountFrame::~DiscountFrame() = default;

void DiscountFrame::Initialize()
{
    GetWidget();
}

void DiscountFrame::Register()
{
    ScreenFrame::Register();
    RegisterNames("tabbar_directory");
}

System::UIString DiscountFrame::GetCaption()
{
    return filial_ ? filial_->GetCaption() : System::UIString("DiscountFrame", "Discount coupon");
}

QGraphicsWidget* DiscountFrame::GetWidget()
{
    IDiscountWidget* widget = EnsureScreenWidget(widget_, this);
    return widget != nullptr ? widget->GetGraphicsWidget() : nullptr;
}

void DiscountFrame::ShowDiscount(int filialId, unsigned int discountIndex)
{
    parameters_.clear();
    SetParameter<int>(parameters_, kFilialId, filialId);
    SetParameter<unsigned int>(parameters_, kDiscountIndex, discountIndex);
    const System::IScreenFramePtr self = System::ResolveById<System::IScreenFrame>(GetId());
    const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>();
    if (!self || !screens)
        return;
    const System::IFrameContextPtr context = System::MakeFrameContext();
    context->parameters = parameters_;
    screens->ShowScreenFrame(self, context, 1, QVariant());
}

void DiscountFrame::OnEnterParameters(std::map<std::string, boost::any>& parameters)
{
    const int filialId = GetParameter<int>(parameters, kFilialId, 0);
    const unsigned int discountIndex = GetParameter<unsigned int>(parameters, kDiscountIndex, 0u);
    parameters_ = parameters;
    GetWidget();
    if (!filial_ || filial_->GetId() != filialId)
        filial_ = MakeFilialObject(filialId);
    if (widget_ != nullptr)
        widget_->ShowDiscount(filialId, discountIndex);
}

void DiscountFrame::SaveParameters(std::map<std::string, boost::any>& parameters)
{
    if (&parameters != &parameters_)
        parameters = parameters_;
}

void DiscountFrame::OnShowing(const System::SwitchFrameContextPtr&)
{
    if (IsActive())
        return;
    const auto collector = Resolve<Statistics::KXBusinessStat::IBusinessStatCollector>();
    const auto top = collector ? collector->CurrentContext() : nullptr;
    if (top)
        PushBusinessContext(boost::make_shared<Statistics::KXBusinessStat::Context>(*top));
}

void DiscountFrame::OnHidden(const System::SwitchFrameContextPtr&)
{
    if (widget_ != nullptr) {
        QGraphicsWidget* item = widget_->GetGraphicsWidget();
        widget_ = nullptr;
        DisposeScreenWidget(item);
        parameters_.clear();
    }
    if (IsActive())
        PopBusinessContext();
}

} // namespace Directory
