#pragma once

#include "core/common/ICartoHelp.h"
#include "system/registry/QZComponentBase.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"

#include <QTimer>

class QGraphicsItem;

namespace Cartography {

class CartoHelpGraphicsWidget;

// The component "CartoHelp": keeps the one help picture shown over the map and withdraws it when
// its time is up. "SignalChangeImage" carries the picture to show (null when withdrawn);
// "SignalStatusChanged" follows every show, change and withdrawal. GUI thread only.
class CartoHelp : public System::QZComponentBase, public ICartoHelp
{
    Q_OBJECT
    Q_INTERFACES(Cartography::ICartoHelp)
    // The default display time in seconds; the theme may set it.
    Q_PROPERTY(int showTimeout READ showTimeout WRITE setShowTimeout)

public:
    CartoHelp();

    // Applies the theme and readies the show timer.
    void Initialize() override;
    void Register() override;

    void Show(const QString& name, int seconds) override;
    void Hide(const QString& name) override;
    bool IsShown() override;

    // A new picture widget under `parent`, owned by the caller (and by its parent item), following
    // this hint from now on; a hint that is up is sent to it at once.
    virtual CartoHelpGraphicsWidget* CreateWidget(QGraphicsItem* parent);

    // Milliseconds left before the hint withdraws itself; -1 when no countdown runs.
    int RemainingTime() const { return timer_.remainingTime(); }

    int showTimeout() const { return showTimeout_; }
    void setShowTimeout(int seconds) { showTimeout_ = seconds; }

signals:
    void SignalStatusChanged();
    void SignalChangeImage(const QString& text);

public slots:
    void OnShowHelpTimeout();

private:
    QTimer timer_;
    QString imageName_;
    int showTimeout_ = 15;
};

// The help picture over the map: shows the picture the hint names, always in its plain variant.
// Disabled and hidden at construction; the map widget places and shows it. GUI thread only.
class CartoHelpGraphicsWidget : public GraphicsImagePrimitive
{
    Q_OBJECT

public:
    explicit CartoHelpGraphicsWidget(QGraphicsItem* parent);

    QString ImageNameForState() const override;
    void ApplyTheme() override;
    virtual void SetParentObject(QObject* parent);

public slots:
    void OnSignalChangeImage(const QString& name);
};

} // namespace Cartography
