#pragma once

namespace Location {

// The process-wide location and positioning constants: built once on first use, never changed.
// Times are seconds unless named otherwise; accuracies metres; speeds metres per second.
class Magic
{
public:
    static const Magic& instance();

    int maxDegradedAccuracy = 200;         // largest accuracy that aging a fix produces
    int goodAccuracyMeters = 3000;         // accuracy of a fix good enough to follow and show
    int determineLocationTimeoutSec = 30;  // wait of the determine-location dialog
    int gpsCheckInterval = 1000;           // milliseconds between checks of the satellite fix
    int degradeMinAge = 3;                 // age below which a fix is not aged
    int degradeStepSec = 7;                // seconds per aging step; 0 switches aging off
    int degradeAccuracyStep = 50;          // metres added per aging step
    int degradeSpeedUnit = 60;             // speed above which, and divisor by which, a step scales
    int maxFixAgeSec = 15;                 // age after which a fix counts as lost
    int followSearchTimeoutSec = 30;       // follow mode's search time-out
    int activityDelay = 60;                // running on after the screen went off or the app left
    int followLookAheadSec = 40;           // travel ahead of the position kept in view
    int followLookBehindSec = 7;           // travel behind the position kept in view
    double followMinSpeed = 8.0;           // least speed the scaling follow mode assumes
    int compassReleaseAngle = 135;         // degrees the compass turns to release a held heading
    int compassMaxAccuracy = 250;          // accuracy up to which the compass heading is used
    double defaultMinSpeed = 2.0;          // default of the "MinSpeed" setting

private:
    Magic() = default;
};

inline const Magic& Magic::instance()
{
    static const Magic magic;
    return magic;
}

} // namespace Location
