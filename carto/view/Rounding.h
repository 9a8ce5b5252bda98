#pragma once

// The saturating float-to-integer conversions live with the geometry below the view.
#include "carto/geometry/Rounding.h"
