#include "search/filters/FiltersInitData.h"

namespace Core {
namespace {

// List loaders hand the loaded objects to the GUI thread through queued signals by this name.
const int kFiltersInitDataType = qRegisterMetaType<FiltersInitData>("Core::FiltersInitData");

} // namespace
} // namespace Core
