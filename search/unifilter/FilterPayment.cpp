#include "search/unifilter/FilterPayment.h"

#include "search/unifilter/CompactBoolSwitch.h"
#include "search/unifilter/FiltersFactory.h"
#include "search/unifilter/IStopper.h"

#include <QString>

#include <boost/make_shared.hpp>

#include <algorithm>

namespace UniFilter {
namespace Impl {
namespace {

IPaymentLoader* PaymentLoader(IDataProvider* provider)
{
    return provider != nullptr ? dynamic_cast<IPaymentLoader*>(provider->GetLoader(c_payment_loader_id)) : nullptr;
}

// The entity's types ascending and once each, as the merges below need them.
std::vector<unsigned short> SortedTypes(const PaymentInfo& info)
{
    std::vector<unsigned short> types = info.types;
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    return types;
}

} // namespace

const char* const FilterPayment::c_filter_id = "Payment";

FilterPayment::FilterPayment(IFilterDescriptor* descriptor) : FilterBase(descriptor)
{
    auto group = boost::make_shared<SwitchGroup>();
    group->id = c_filter_id;
    groups.push_back(group);
}

FilterPayment::FilterPayment(IFilterDescriptor* descriptor, IDataProvider* provider) : FilterPayment(descriptor)
{
    const IPaymentLoader* loader = PaymentLoader(provider);
    if (loader == nullptr)
        return;
    const unsigned int count = loader->GetPaymentTypeCount();
    states.assign(count + 1, false);
    for (unsigned int t = 1; t <= count; ++t)
        AddSwitch(static_cast<unsigned short>(t), *loader);
}

void FilterPayment::AddSwitch(std::size_t bit, const std::string& id, const std::wstring& caption)
{
    groups.front()->switches.push_back(boost::make_shared<PaymentSwitch>(states.begin() + std::ptrdiff_t(bit), id, caption));
    bits.push_back(bit);
}

void FilterPayment::AddSwitch(unsigned short type, const IPaymentLoader& loader)
{
    const std::string id = QString::fromStdWString(loader.GetPaymentTypeCode(type)).toUtf8().toStdString();
    AddSwitch(std::size_t(type - 1), id, loader.GetPaymentTypeName(type));
}

boost::shared_ptr<IFilter> FilterPayment::Create(IDataProvider* provider, IFilterDescriptor* descriptor,
                                                 const FilterListParams& params)
{
    if (!params.entities)
        return boost::make_shared<FilterPayment>(descriptor, provider);
    IPaymentLoader* loader = PaymentLoader(provider);
    if (loader == nullptr)
        return boost::shared_ptr<IFilter>();
    const unsigned int count = loader->GetPaymentTypeCount();
    std::vector<int> marks(count, 0);
    const auto cursor = loader->CreateCursor(*params.entities);
    if (cursor && params.list_all_values) {
        unsigned int remaining = count;
        while (remaining > 0 && cursor->Next())
            for (unsigned short t : SortedTypes(cursor->Value()))
                if (t >= 1 && t <= count && marks[t - 1] == 0) {
                    marks[t - 1] = 1;
                    --remaining;
                }
    } else if (cursor && cursor->Next()) {
        // 2: the first entity has the type; 1 (kept): some have it and some lack it.
        for (unsigned short t : SortedTypes(cursor->Value()))
            if (t >= 1 && t <= count)
                marks[t - 1] = 2;
        auto all_split = [&marks] { return std::all_of(marks.begin(), marks.end(), [](int m) { return (m & 1) != 0; }); };
        while (!all_split() && cursor->Next()) {
            const std::vector<unsigned short> types = SortedTypes(cursor->Value());
            auto has = types.begin();
            for (unsigned int t = 1; t <= count; ++t) {
                while (has != types.end() && *has < t)
                    ++has;
                int& mark = marks[t - 1];
                if (has != types.end() && *has == t) {
                    if ((mark & 2) == 0)
                        mark |= 1;
                } else {
                    mark |= mark >> 1;
                }
            }
        }
        for (int& mark : marks)
            mark &= 1;
    }
    if (std::none_of(marks.begin(), marks.end(), [](int m) { return m != 0; }))
        return boost::shared_ptr<IFilter>();
    auto filter = boost::make_shared<FilterPayment>(descriptor);
    filter->states.assign(count, false);
    for (unsigned int t = 1; t <= count; ++t)
        if (marks[t - 1] != 0)
            filter->AddSwitch(static_cast<unsigned short>(t), *loader);
    return filter;
}

void FilterPayment::Apply(std::vector<Entity*>& entities, IDataProvider* provider,
                          const boost::shared_ptr<IStopper>& stopper)
{
    if (std::find(states.begin(), states.end(), true) == states.end())
        return;
    IPaymentLoader* loader = PaymentLoader(provider);
    if (loader == nullptr)
        return;
    std::vector<unsigned short> chosen;
    for (std::size_t bit = 0; bit < states.size(); ++bit)
        if (states[bit])
            chosen.push_back(static_cast<unsigned short>(bit + 1));
    const auto cursor = loader->CreateCursor(entities);
    if (!cursor)
        return;
    while (cursor->Next()) {
        if (stopper->IsStopped())
            return;
        const std::vector<unsigned short> types = SortedTypes(cursor->Value());
        std::vector<unsigned short> common;
        std::set_intersection(types.begin(), types.end(), chosen.begin(), chosen.end(), std::back_inserter(common));
        if (common.empty())
            entities[std::size_t(cursor->Index())] = nullptr;
    }
}

bool FilterPayment::IsActive() const
{
    return AnySwitchOn(*this);
}

boost::shared_ptr<IFilter> FilterPayment::Clone() const
{
    auto clone = boost::make_shared<FilterPayment>(GetDescriptor());
    clone->states = states;
    const auto& switches = groups.front()->switches;
    for (std::size_t i = 0; i < switches.size(); ++i)
        clone->AddSwitch(bits[i], switches[i]->GetId(), switches[i]->GetCaption());
    return clone;
}

void FilterPayment::TakeStates(const FilterPayment& other, bool add_missing)
{
    if (states.size() < other.states.size())
        states.resize(other.states.size(), false);
    // Every switch keeps its object and is pointed at its bit, wherever the states now live.
    std::vector<boost::shared_ptr<PaymentSwitch>> places(states.size());
    const auto& mine = groups.front()->switches;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        auto own = boost::static_pointer_cast<PaymentSwitch>(mine[i]);
        own->Repoint(states.begin() + std::ptrdiff_t(bits[i]));
        places[bits[i]] = own;
    }
    const auto& theirs = other.groups.front()->switches;
    for (std::size_t i = 0; i < theirs.size(); ++i) {
        const std::size_t p = other.bits[i];
        if (p >= places.size())
            continue;
        if (places[p])
            places[p]->SetOn(theirs[i]->IsOn());
        else if (add_missing)
            places[p] = boost::make_shared<PaymentSwitch>(states.begin() + std::ptrdiff_t(p), theirs[i]->GetId(),
                                                         theirs[i]->GetCaption());
    }
    groups.front()->switches.clear();
    bits.clear();
    for (std::size_t p = 0; p < places.size(); ++p)
        if (places[p]) {
            groups.front()->switches.push_back(places[p]);
            bits.push_back(p);
        }
}

void FilterPayment::MergeFrom(const boost::shared_ptr<IFilter>& other)
{
    if (const auto* payment = dynamic_cast<const FilterPayment*>(other.get()))
        if (payment != this)
            TakeStates(*payment, true);
}

void FilterPayment::CopyStatesFrom(const boost::shared_ptr<IFilter>& other)
{
    if (const auto* payment = dynamic_cast<const FilterPayment*>(other.get()))
        if (payment != this)
            TakeStates(*payment, false);
}

} // namespace Impl
} // namespace UniFilter
