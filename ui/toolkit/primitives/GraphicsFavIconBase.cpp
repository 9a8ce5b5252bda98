#include "ui/toolkit/primitives/GraphicsFavIconBase.h"

GraphicsFavIconBase::GraphicsFavIconBase(QGraphicsItem* parent) : GraphicsImagePrimitive(parent) {}
