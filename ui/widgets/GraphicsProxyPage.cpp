#include "ui/widgets/GraphicsProxyPage.h"

GraphicsProxyPage::GraphicsProxyPage(QGraphicsItem* parent) : QGraphicsProxyWidget(parent) {}
