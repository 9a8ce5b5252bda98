#include "search/screens/LastSearchSession.h"

namespace Search {

LastSearchSession::~LastSearchSession() = default;

} // namespace Search
