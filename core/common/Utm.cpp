#include "core/common/Utm.h"

#include "data/unicore/exception.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <vector>

namespace VortCommon {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kScale = 0.9996;
constexpr double kFalseEasting = 500000.0;

[[noreturn]] void Reject()
{
    throw unicore::exception("Invalid format!");
}

std::vector<std::string> Tokens(const std::string& text)
{
    static const std::string separators = " [],\n\r\t\"";
    std::vector<std::string> tokens;
    std::string current;
    for (const char c : text) {
        if (separators.find(c) != std::string::npos) {
            if (!current.empty())
                tokens.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        tokens.push_back(current);
    return tokens;
}

// Stream extraction in the classic locale; a token that does not begin with a value rejects
// the text.
template <class T>
T ReadNumber(const std::string& token)
{
    std::istringstream stream(token);
    stream.imbue(std::locale::classic());
    T value{};
    if (!(stream >> value))
        Reject();
    return value;
}

} // namespace

CUtm::CUtm(const std::string& spatialReference)
{
    const std::vector<std::string> tokens = Tokens(spatialReference);
    bool spheroid = false, projection = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == "SPHEROID") {
            if (i + 3 >= tokens.size())
                Reject();
            SetSpheroid(tokens[i + 2], tokens[i + 3]);
            spheroid = true;
            i += 3;
        } else if (tokens[i] == "PROJCS") {
            if (i + 1 >= tokens.size())
                Reject();
            const std::string& name = tokens[i + 1];
            const std::size_t underscore = name.rfind('_');
            const std::string last = underscore == std::string::npos ? name : name.substr(underscore + 1);
            const int zone = ReadNumber<int>(last);
            if (zone < 1 || zone > 60)
                Reject();
            SetZone(zone);
            SetHemisphere(name.back() == 'N' ? 0 : 1);
            projection = true;
            i += 1;
        }
    }
    if (!spheroid || !projection)
        Reject();
}

void CUtm::SetSpheroid(const std::string& semiMajorAxis, const std::string& inverseFlattening)
{
    const double inverse = ReadNumber<double>(inverseFlattening);
    const double a = ReadNumber<double>(semiMajorAxis);
    // A zero or non-finite flattening or axis gives no usable mathematics.
    if (!std::isfinite(a) || !std::isfinite(inverse) || a <= 0 || inverse == 0 || inverse == 1)
        Reject();
    a_ = a;
    f_ = 1.0 / inverse;
    e2_ = 2 * f_ - f_ * f_;
    ep2_ = e2_ / (1 - e2_);
    b_ = a_ + (-1.0 / inverse) * a_;
}

void CUtm::SetZone(int zone)
{
    zone_ = zone;
    lambda0_ = ((6.0 * zone - 183.0) * kPi) / 180.0;
}

void CUtm::SetHemisphere(int hemisphere)
{
    hemisphere_ = hemisphere;
    falseNorthing_ = hemisphere == 1 ? 10000000.0 : 0.0;
}

void CUtm::ToUtm(double longitude, double latitude, double* easting, double* northing) const
{
    const double e4 = e2_ * e2_, e6 = e2_ * e4;
    const double sinPhi = std::sin(latitude), cosPhi = std::cos(latitude), tanPhi = std::tan(latitude);
    const double N = a_ / std::sqrt(1 - e2_ * sinPhi * sinPhi);
    const double T = tanPhi * tanPhi;
    const double C = ep2_ * cosPhi * cosPhi;
    const double A = (longitude - lambda0_) * cosPhi;
    const double M = a_ * ((1 - e2_ / 4 - 3 * e4 / 64 - 5 * e6 / 256) * latitude -
                           (3 * e2_ / 8 + 3 * e4 / 32 + 45 * e6 / 1024) * std::sin(2 * latitude) +
                           (15 * e4 / 256 + 45 * e6 / 1024) * std::sin(4 * latitude) -
                           (35 * e6 / 3072) * std::sin(6 * latitude));
    const double A2 = A * A, A3 = A2 * A, A4 = A3 * A, A5 = A4 * A, A6 = A5 * A;
    if (easting != nullptr)
        *easting = kFalseEasting +
                   kScale * N * (A + (1 - T + C) * A3 / 6 + (5 - 18 * T + T * T + 72 * C - 58 * ep2_) * A5 / 120);
    if (northing != nullptr)
        *northing = falseNorthing_ +
                    kScale * (M + N * tanPhi *
                                      (A2 / 2 + (5 - T + 9 * C + 4 * C * C) * A4 / 24 +
                                       (61 - 58 * T + T * T + 600 * C - 330 * ep2_) * A6 / 720));
}

void CUtm::ToGeo(double easting, double northing, double* longitude, double* latitude) const
{
    const double e4 = e2_ * e2_, e6 = e2_ * e4;
    const double M = (northing - falseNorthing_) / kScale;
    const double mu = M / (a_ * (1 - e2_ / 4 - 3 * e4 / 64 - 5 * e6 / 256));
    const double root = std::sqrt(1 - e2_);
    const double e1 = (1 - root) / (1 + root);
    const double e1_2 = e1 * e1, e1_3 = e1_2 * e1, e1_4 = e1_3 * e1;
    const double phi1 = mu + (3 * e1 / 2 - 27 * e1_3 / 32) * std::sin(2 * mu) +
                        (21 * e1_2 / 16 - 55 * e1_4 / 32) * std::sin(4 * mu) + (151 * e1_3 / 96) * std::sin(6 * mu) +
                        (1097 * e1_4 / 512) * std::sin(8 * mu);
    const double sinPhi = std::sin(phi1), cosPhi = std::cos(phi1), tanPhi = std::tan(phi1);
    const double C1 = ep2_ * cosPhi * cosPhi;
    const double T1 = tanPhi * tanPhi;
    const double N1 = a_ / std::sqrt(1 - e2_ * sinPhi * sinPhi);
    const double R1 = (1 - e2_) * a_ / std::pow(1 - e2_ * sinPhi * sinPhi, 1.5);
    const double D = (easting - kFalseEasting) / (N1 * kScale);
    const double D2 = D * D, D3 = D2 * D, D4 = D3 * D, D5 = D4 * D, D6 = D5 * D;
    if (latitude != nullptr)
        *latitude = phi1 - (N1 * tanPhi / R1) *
                               (D2 / 2 - (5 + 3 * T1 + 10 * C1 - 4 * C1 * C1 - 9 * ep2_) * D4 / 24 +
                                (61 + 90 * T1 + 298 * C1 + 45 * T1 * T1 - 252 * ep2_ - 3 * C1 * C1) * D6 / 720);
    if (longitude != nullptr)
        *longitude = lambda0_ + (D - (1 + 2 * T1 + C1) * D3 / 6 +
                                 (5 - 2 * C1 + 28 * T1 - 3 * C1 * C1 + 8 * ep2_ + 24 * T1 * T1) * D5 / 120) /
                                    cosPhi;
}

} // namespace VortCommon
