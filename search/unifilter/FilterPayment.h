#pragma once

#include "search/unifilter/FilterBase.h"
#include "search/unifilter/IDataProvider.h"

#include <vector>

namespace UniFilter {

struct FilterListParams;

namespace Impl {

// A switch whose state lives elsewhere, reached through an iterator (for the payment filter a
// bit of its states vector): valid while that storage lasts.
template <typename It>
class BoolSwitchT final : public ISwitch
{
public:
    BoolSwitchT(It state, std::string id, std::wstring caption)
        : state(state), id(std::move(id)), caption(std::move(caption))
    {
    }
    void SetOn(bool on) override { *state = on; }
    bool IsOn() const override { return *state; }
    std::string GetId() const override { return id; }
    std::wstring GetCaption() const override { return caption; }
    // Points the switch at where its state now lives.
    void Repoint(It moved) { state = moved; }

private:
    It state;
    std::string id;
    std::wstring caption;
};

// Keeps the filials that accept any switched-on payment type. One group "Payment" with a switch
// per type (id its code, caption its name) whose states are the bits of `states` (bit t-1 for
// type t); switches stay in ascending type order.
class FilterPayment : public FilterBase, public ISwitchFilter
{
public:
    static const char* const c_filter_id;
    static const int c_filter_type = Switch;

    explicit FilterPayment(IFilterDescriptor* descriptor);
    // A switch for every payment type of the provider's payment loader.
    FilterPayment(IFilterDescriptor* descriptor, IDataProvider* provider);

    // For no objects: every payment type. For objects: the types they have (all of them, or only
    // those some have and some lack); null when none or there is no payment loader.
    static boost::shared_ptr<IFilter> Create(IDataProvider* provider, IFilterDescriptor* descriptor,
                                             const FilterListParams& params);

    void Apply(std::vector<Entity*>& entities, IDataProvider* provider,
               const boost::shared_ptr<IStopper>& stopper) override;
    bool IsActive() const override;
    boost::shared_ptr<IFilter> Clone() const override;
    void MergeFrom(const boost::shared_ptr<IFilter>& other) override;
    void CopyStatesFrom(const boost::shared_ptr<IFilter>& other) override;
    bool NeedsReapply() const override { return false; }
    const std::vector<boost::shared_ptr<SwitchGroup>>& GetSwitchGroups() const override { return groups; }

private:
    using PaymentSwitch = BoolSwitchT<std::vector<bool>::iterator>;

    void AddSwitch(std::size_t bit, const std::string& id, const std::wstring& caption);
    void AddSwitch(unsigned short type, const IPaymentLoader& loader);
    void TakeStates(const FilterPayment& other, bool add_missing);

    std::vector<boost::shared_ptr<SwitchGroup>> groups;
    std::vector<bool> states;
    // The bit of each switch of the group, in group order.
    std::vector<std::size_t> bits;
};

} // namespace Impl
} // namespace UniFilter
