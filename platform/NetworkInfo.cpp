#include "platform/NetworkInfo.h"

#include <QNetworkConfiguration>
#include <QNetworkConfigurationManager>

// Qt 5.15 marks bearer management deprecated; it is still the one portable source of the
// connection's kind.
QT_WARNING_DISABLE_DEPRECATED

namespace Platform {

namespace {

NetworkMode ModeOfBearer(QNetworkConfiguration::BearerType bearer)
{
    switch (bearer) {
    case QNetworkConfiguration::BearerEthernet: return NetworkMode::Ethernet;
    case QNetworkConfiguration::BearerWLAN: return NetworkMode::Wlan;
    case QNetworkConfiguration::Bearer2G: return NetworkMode::Gsm;
    case QNetworkConfiguration::BearerCDMA2000: return NetworkMode::Cdma;
    case QNetworkConfiguration::BearerWCDMA:
    case QNetworkConfiguration::BearerHSPA:
    case QNetworkConfiguration::BearerEVDO:
    case QNetworkConfiguration::BearerLTE:
    case QNetworkConfiguration::Bearer3G:
    case QNetworkConfiguration::Bearer4G: return NetworkMode::Wcdma;
    case QNetworkConfiguration::BearerBluetooth: return NetworkMode::Bluetooth;
    case QNetworkConfiguration::BearerWiMAX: return NetworkMode::Wimax;
    default: return NetworkMode::Unknown;
    }
}

} // namespace

int NetworkInfoQt::CurrentMode() const
{
    QNetworkConfigurationManager manager;
    const QNetworkConfiguration config = manager.defaultConfiguration();
    if (!config.isValid() || !config.state().testFlag(QNetworkConfiguration::Active))
        return static_cast<int>(NetworkMode::Unknown);
    return static_cast<int>(ModeOfBearer(config.bearerType()));
}

bool NetworkInfoQt::IsOnline() const
{
    QNetworkConfigurationManager manager;
    return manager.isOnline();
}

} // namespace Platform
