#pragma once

#include "cartography/screen/frame/CartoFrameMapApi.h"
#include "cartography/screen/frame/ICartoFrameSettings.h"

#include "core/common/ICartoFrame.h"
#include "core/common/IDeviceManager.h"
#include "ui/framework/ScreenFrame.h"

#include <boost/optional.hpp>

#include <memory>

namespace Cartography {

// The map screen (component "CartoFrame2"): owns the map widget, made on first use, kept across
// screen switches and dropped when the city map closes; keeps the screen's settings and the last
// view position of each city; serves other screens through ICartoFrame; puts "Carto" into the
// main menu. Published as "route_point_picker", "caption_can_be_changed" and "tabbar_carto". GUI
// thread only.
class CartoFrame2 : public System::ScreenFrame,
                    public ICartoFrame,
                    public ICartoFrameSettings,
                    public Mobility::IDeviceBacklightConsumer
{
    Q_OBJECT
public:
    CartoFrame2();
    ~CartoFrame2() override;

    void Register() override;
    // Connects the device manager's activation and the data file's closing; puts "Add Bookmark"
    // and the feedback sender's entry into the point menu when their components exist now.
    void Initialize() override;

    // Screen frame.
    System::UIString GetCaption() override;
    System::UIString GetConfirmButtonText() override;
    QGraphicsWidget* GetWidget() override;
    void OnKeyPress(QKeyEvent* event) override;
    void OnKeyAction(QKeyEvent* event) override;
    // Closes the point menu and the callouts first.
    bool OnBack() override;
    System::AnimationSettings GetAnimationSettings() override;
    void OnContextSet() override;
    void OnContextTaken() override;
    void OnShowing(const System::SwitchFrameContextPtr& record) override;
    void OnShown(const System::SwitchFrameContextPtr& record) override;
    void OnHiding(const System::SwitchFrameContextPtr& record) override;
    void OnHidden(const System::SwitchFrameContextPtr& record) override;

    // ICartoFrame.
    Carto::MapPosition GetMapPosition() override;
    void MoveMap(const boost::optional<System::MapPoint>& centre, const boost::optional<double>& scale,
                 const boost::optional<float>& azimuth, const boost::optional<std::pair<float, float>>& anchor,
                 const std::vector<System::MapPoint>& points, int flag) override;
    void ShowMapPoints(const std::vector<System::MapPoint>& points, int fitMode, const boost::optional<float>& azimuth,
                       const boost::optional<double>& value, int flag) override;
    void SetRotationPivot(const boost::optional<System::MapPoint>& pivot) override;
    // True exactly while the frame is shown (not while it is showing or hiding).
    bool IsMapShown() override;
    void ShowMap() override;
    bool MoveToLastPoint(const QList<System::MapPoint>& points, const std::function<void()>& finished) override;

    // ICartoFrameSettings.
    int GetDefaultProjection() override { return 3; }
    int GetProjection() override;
    void SetProjection(int projection) override;
    bool GetMapKeepsBacklight() override;
    void SetMapKeepsBacklight(bool keep) override;

    // False while the frame is hiding or hidden, else the setting.
    bool IsBacklightRequired() override;

    ICartoFrameMap& Map() { return *map_; }

signals:
    void SignalMapHidden(bool hidden);

public slots:
    void OnVisible_Delayed();
    void OnCartoDataClosed();
    void OnCartoDataOpened();
    void OnDataFileAboutToClose();
    void OnClearMap();
    // Point-menu actions: bookmark the menu's object; report an error in it (in the map when the
    // menu has no object). Nothing without the bookmark manager or the feedback sender.
    void OnAddBookmark();
    void OnSendFeedbackFromPointMenu();
    void OnApplicationActivation(bool active);

private:
    std::unique_ptr<ICartoFrameMap> map_;
    boost::optional<bool> keepsBacklight_;
};

} // namespace Cartography
