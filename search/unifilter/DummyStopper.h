#pragma once

#include "search/unifilter/IStopper.h"

namespace UniFilter {
namespace Dummy {

// The stopper used when a caller gives none: never asks to stop.
class DummyStopper : public IStopper
{
public:
    bool IsStopped() const override { return false; }
};

} // namespace Dummy
} // namespace UniFilter
