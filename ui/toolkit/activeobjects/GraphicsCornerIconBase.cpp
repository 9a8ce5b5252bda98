#include "ui/toolkit/activeobjects/GraphicsCornerIconBase.h"
