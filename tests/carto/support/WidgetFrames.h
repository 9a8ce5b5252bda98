#pragma once

#include "carto/qt/CartoWidget.h"
#include "carto/view/Carto.h"
#include "carto/view/Navigator.h"

#include "engine/data/DataSourceManager.h"

#include <QImage>
#include <QPainter>

namespace CartoTest {

// One frame of the widget, drawn into an image of its size over magenta.
inline QImage frame_of(Carto::QCartoGraphicsWidget& widget)
{
    QImage image(widget.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    widget.paint(&painter, nullptr, nullptr);
    return image;
}

// The widget's frame once everything in view has loaded.
inline QImage loaded_frame_of(Carto::QCartoGraphicsWidget& widget)
{
    Carto::Viewport& viewport = *widget.viewport();
    Carto::ICartoPrivate& carto = *viewport.carto()->impl();
    frame_of(widget);
    carto.data_source_manager().perform_synchronized_loading(carto.scene_of(viewport));
    frame_of(widget);
    return frame_of(widget);
}

// The camera over the middle of the map, eight times closer than the whole map.
inline void look_at_the_middle(Carto::Viewport& viewport)
{
    Carto::MapPosition position = viewport.navigator().position();
    const Carto::Box<int>& bounds = viewport.map_bounds();
    position.x = bounds.x1 / 2 + bounds.x2 / 2;
    position.y = bounds.y1 / 2 + bounds.y2 / 2;
    position.scale /= 8;
    viewport.navigator().set_position(position, false);
}

} // namespace CartoTest
