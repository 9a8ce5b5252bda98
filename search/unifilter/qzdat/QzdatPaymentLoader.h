#pragma once

#include "search/unifilter/IDataProvider.h"

#include <boost/weak_ptr.hpp>

namespace UniFilter {
namespace Qzdat {

class QzdatDatabaseWrapper;

// The payment types of the city file, read once when the loader is made, and a cursor over the
// types each filial accepts (in file order); other kinds accept none.
class QzdatPaymentLoader : public IPaymentLoader
{
public:
    explicit QzdatPaymentLoader(const boost::weak_ptr<QzdatDatabaseWrapper>& wrapper);

    // Null once the city has closed; without the filial payment table the cursor has no entries.
    boost::shared_ptr<IDataCursor<const PaymentInfo&>> CreateCursor(const std::vector<Entity*>& entities) override;
    std::wstring GetPaymentTypeCode(unsigned short type) const override;
    std::wstring GetPaymentTypeName(unsigned short type) const override;
    unsigned int GetPaymentTypeCount() const override;

private:
    const boost::weak_ptr<QzdatDatabaseWrapper> wrapper;
    // By type number; entry 0 is empty. Both empty when the city has no payment types.
    std::vector<std::wstring> codes;
    std::vector<std::wstring> names;
};

} // namespace Qzdat
} // namespace UniFilter
