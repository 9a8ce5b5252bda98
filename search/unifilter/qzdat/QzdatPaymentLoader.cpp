#include "search/unifilter/qzdat/QzdatPaymentLoader.h"

#include "data/container/database.h"
#include "data/tables/directory/tbl_fil_payment.h"
#include "data/tables/directory/tbl_payment_type.h"
#include "search/unifilter/qzdat/PositionList.h"
#include "search/unifilter/qzdat/QzdatDatabaseWrapper.h"

#include <boost/make_shared.hpp>

namespace UniFilter {
namespace Qzdat {

class PaymentDataCursor final : public IDataCursor<const PaymentInfo&>
{
public:
    PaymentDataCursor(const boost::shared_ptr<QzdatDatabaseWrapper>& wrapper, const std::vector<Entity*>& entities)
        : wrapper(wrapper), positions(entities.size())
    {
        VortData::database* database = wrapper->GetDatabase();
        if (auto* table = database != nullptr ? database->get_table<VortData::tbl_fil_payment>() : nullptr)
            payments = table->get_cardscan_query();
        if (!payments)
            return;
        const int filial_table = wrapper->GetTableIndex("fil");
        for (std::size_t i = 0; i < entities.size(); ++i)
            if (const Entity* entity = entities[i])
                positions.Append(0, entity->table == filial_table && filial_table >= 0 ? std::uint32_t(entity->id) : 0,
                                 std::int32_t(i));
        positions.Sort();
    }

    const PaymentInfo& Value() override { return info; }
    int Index() const override { return positions.Current().index; }
    bool Next() override
    {
        info.types.clear();
        if (!positions.Advance())
            return false;
        const std::uint32_t filial = positions.Current().row;
        if (filial != 0 && payments->select(filial)) {
            do
                info.types.push_back(static_cast<unsigned short>(payments->get_payment() & 0xFFFFu));
            while (payments->next());
        }
        return true;
    }

private:
    const boost::shared_ptr<QzdatDatabaseWrapper> wrapper;
    std::unique_ptr<VortData::tbl_fil_payment::i_query_cardscan> payments;
    PaymentInfo info;
    PositionList positions;
};

QzdatPaymentLoader::QzdatPaymentLoader(const boost::weak_ptr<QzdatDatabaseWrapper>& wrapper) : wrapper(wrapper)
{
    const auto locked = wrapper.lock();
    VortData::database* database = locked ? locked->GetDatabase() : nullptr;
    auto* table = database != nullptr ? database->get_table<VortData::tbl_payment_type>() : nullptr;
    const auto query = table != nullptr ? table->get_payment_type_query() : nullptr;
    if (!query)
        return;
    codes.emplace_back();
    names.emplace_back();
    if (!query->select(1))
        return;
    do {
        codes.emplace_back(query->get_code());
        names.emplace_back(query->get_name());
    } while (query->next());
}

boost::shared_ptr<IDataCursor<const PaymentInfo&>> QzdatPaymentLoader::CreateCursor(const std::vector<Entity*>& entities)
{
    const auto locked = wrapper.lock();
    if (!locked)
        return boost::shared_ptr<IDataCursor<const PaymentInfo&>>();
    return boost::make_shared<PaymentDataCursor>(locked, entities);
}

std::wstring QzdatPaymentLoader::GetPaymentTypeCode(unsigned short type) const
{
    return type != 0 && type < codes.size() ? codes[type] : std::wstring();
}

std::wstring QzdatPaymentLoader::GetPaymentTypeName(unsigned short type) const
{
    return type != 0 && type < names.size() ? names[type] : std::wstring();
}

unsigned int QzdatPaymentLoader::GetPaymentTypeCount() const
{
    return codes.empty() ? 0u : unsigned(codes.size() - 1);
}

} // namespace Qzdat
} // namespace UniFilter
