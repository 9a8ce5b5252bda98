// The map widget's target cross, long-press animation and geographic properties.
#include "cartography/widget/CartoWidget.h"

#include "cartography/widget/TargetCross.h"

#include "carto/geometry/Rounding.h"
#include "carto/view/Navigator.h"
#include "carto/view/ScreenCoordinates.h"
#include "carto/view/Viewport.h"
#include "core/common/ICartoData.h"
#include "system/registry/Resolve.h"
#include "ui/toolkit/buttons/GraphicsAnimationPrimitive.h"

#include <cmath>

namespace Cartography {

void CartoWidget::ShowTargetCross(bool explicitRequest)
{
    if (!cross_)
        return;
    cross_->setVisible(explicitRequest || !HasTouchScreen());
    CentreTargetCross();
}

void CartoWidget::CentreTargetCross()
{
    if (!cross_)
        return;
    const QSizeF picture = cross_->size();
    const QSizeF area = size();
    cross_->setGeometry(qRound((area.width() - picture.width()) * 0.5), qRound((area.height() - picture.height()) * 0.5),
                        picture.width(), picture.height());
}

void CartoWidget::HideTargetCross()
{
    if (cross_)
        cross_->hide();
}

Carto::Point2d<int> CartoWidget::TargetCrossPoint() const
{
    if (!cross_)
        return {2147483647, 2147483647};
    const QSizeF s = cross_->size();
    const QPointF centre = cross_->mapToItem(this, QPointF(qRound(s.width() * 0.5), qRound(s.height() * 0.5)));
    return {Carto::truncate_to_int(centre.x()), Carto::truncate_to_int(centre.y())};
}

void CartoWidget::OnLongPressStarted(const Carto::Point2d<int>& point)
{
    if (!longPress_)
        return;
    longPress_->show();
    const QSizeF s = longPress_->SizeHintForWidth(QGraphicsVortWidget::c_maxVortWidgetSize_);
    longPress_->Stop();
    longPress_->setGeometry(qRound(point.x - s.width() * 0.5), qRound(point.y - s.height() * 0.5), s.width(),
                            s.height());
    longPress_->Start(true);
}

void CartoWidget::OnLongPressCompleted(const Carto::Point2d<int>& point)
{
    if (longPress_) {
        longPress_->Stop();
        longPress_->hide();
    }
    if (isVisible())
        CartoWidgetBase::OnLongPressCompleted(point);
}

void CartoWidget::OnLongPressCancelled(const Carto::Point2d<int>&)
{
    if (longPress_) {
        longPress_->Stop();
        longPress_->hide();
    }
}

void CartoWidget::OnKeyboardLongTouchStarted()
{
    keyboardLongTouchStage_ = false;
    keyboardLongTouchTimer_.stop();
    // A theme without a positive animation time keeps the half second.
    const int duration = longPress_ ? longPress_->duration() : 0;
    keyboardLongTouchTimer_.setInterval(duration > 0 ? duration : 500);
    keyboardLongTouchTimer_.start();
}

void CartoWidget::OnKeyboardLongTouchTimerSlot()
{
    if (!keyboardLongTouchStage_) {
        keyboardLongTouchStage_ = true;
        OnLongPressStarted(KeyboardSelectPoint());
        return;
    }
    keyboardLongTouchTimer_.stop();
    keyboardLongTouchStage_ = false;
    OnKeyboardLongTouchTimeout();
}

void CartoWidget::OnKeyboardLongTouchStopped()
{
    keyboardLongTouchStage_ = false;
    keyboardLongTouchTimer_.stop();
    CartoWidgetBase::OnKeyboardLongTouchStopped();
}

boost::optional<Carto::Point2d<int>> CartoWidget::CrossMapPoint(bool xAxis) const
{
    const Carto::Point2d<int> p = TargetCrossPoint();
    Carto::Viewport* viewport = Viewport();
    if ((xAxis ? p.x : p.y) == 0 || !viewport)
        return boost::none;
    return viewport->screen_coordinates().screen_to_map(p);
}

double CartoWidget::MapTargetCrossCartoX() const
{
    const auto point = CrossMapPoint(true);
    return point ? point->x : 0.0;
}

double CartoWidget::MapTargetCrossCartoY() const
{
    const auto point = CrossMapPoint(false);
    return point ? point->y : 0.0;
}

boost::optional<std::pair<double, double>> CartoWidget::GeoOf(const Carto::Point2d<int>& mapPoint) const
{
    const auto data = Resolve<ICartoData>();
    if (!data)
        return boost::none;
    const Core::GeoPoint geo = data->MapToGeo({mapPoint.x, mapPoint.y, 0});
    if (!std::isfinite(geo.longitude) || !std::isfinite(geo.latitude))
        return boost::none;
    return std::make_pair(geo.longitude, geo.latitude);
}

double CartoWidget::MapTargetCrossLongitude() const
{
    const auto point = CrossMapPoint(true);
    const auto geo = point ? GeoOf(*point) : boost::none;
    return geo ? geo->first : 0.0;
}

double CartoWidget::MapTargetCrossLatitude() const
{
    const auto point = CrossMapPoint(false);
    const auto geo = point ? GeoOf(*point) : boost::none;
    return geo ? geo->second : 0.0;
}

double CartoWidget::MapPositionLongitude() const
{
    const Carto::MapPosition p = GetMapPosition();
    const auto geo = GeoOf({p.x, p.y});
    return geo ? geo->first : 0.0;
}

double CartoWidget::MapPositionLatitude() const
{
    const Carto::MapPosition p = GetMapPosition();
    const auto geo = GeoOf({p.x, p.y});
    return geo ? geo->second : 0.0;
}

void CartoWidget::SetGeoField(double value, bool longitude)
{
    const auto data = Resolve<ICartoData>();
    if (!data || !std::isfinite(value))
        return;
    const Carto::MapPosition p = GetMapPosition();
    const auto current = GeoOf({p.x, p.y});
    if (!current)
        return;
    const System::MapPoint point = longitude ? data->GeoToMap(Core::GeoPoint{value, current->second})
                                             : data->GeoToMap(Core::GeoPoint{current->first, value});
    // The unset point and the zero point are failed conversions.
    if (!point.IsValid() || (point.x == 0 && point.y == 0 && point.z == 0))
        return;
    SetPositionField([&](Carto::MapPosition& position) { (longitude ? position.x : position.y) = longitude ? point.x : point.y; });
}

void CartoWidget::SetMapPositionLongitude(double value)
{
    SetGeoField(value, true);
}

void CartoWidget::SetMapPositionLatitude(double value)
{
    SetGeoField(value, false);
}

} // namespace Cartography
