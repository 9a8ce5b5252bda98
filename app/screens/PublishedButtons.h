#pragma once

#include "ui/framework/SimpleButton.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace AppScreens {

// The component buttons published under `group` that are offered now (IsAvailable), sorted
// stably by their order keys compared byte by byte (a key that is a prefix of another comes
// first); equal keys keep the registry's order. GUI thread.
std::vector<boost::shared_ptr<System::ISimpleButton>> AvailableButtonsInOrder(const std::string& group);

} // namespace AppScreens
