#include "search/unifilter/IDataProvider.h"

namespace UniFilter {

const std::string c_coordinates_loader_id = "CoordinatesLoader";
const std::string c_payment_loader_id = "PaymentLoader";
const std::string c_work_time_loader_id = "WorkTimeLoader";

} // namespace UniFilter
