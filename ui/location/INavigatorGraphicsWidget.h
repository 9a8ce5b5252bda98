#pragma once

// The navigator interfaces live with the framework so that widgets below the location screens
// can show a navigator too.
#include "ui/framework/INavigatorGraphicsWidget.h"
