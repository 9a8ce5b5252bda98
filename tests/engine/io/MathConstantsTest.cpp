#include "engine/io/IInterface.h"
#include "engine/io/tmMath.h"

#include <boost/intrusive_ptr.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

std::uint32_t Bits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

TEST(MathConstants, FloatSetHasTheEnginesBitPatterns)
{
    using R = tmmath::hardfloat::real32_t;
    const struct
    {
        const char* name;
        float value;
        std::uint32_t bits;
    } cases[] = {
        {"Zero", R::Zero, 0x00000000},        {"Min", R::Min, 0x00800000},
        {"Max", R::Max, 0x7F7FFFFF},          {"One", R::One, 0x3F800000},
        {"Mne", R::Mne, 0xBF800000},          {"One_ex", R::One_ex, 0x43800000},
        {"Mne_ex", R::Mne_ex, 0xC3800000},    {"Two", R::Two, 0x40000000},
        {"Half", R::Half, 0x3F000000},        {"Fourth", R::Fourth, 0x3E800000},
        {"Eighth", R::Eighth, 0x3E000000},    {"Sixteenth", R::Sixteenth, 0x3D800000},
        {"Pi", R::Pi, 0x40490FDB},            {"PiRcpl", R::PiRcpl, 0x3EA2F983},
        {"PiMulTwo", R::PiMulTwo, 0x40C90FDB}, {"PiDivTwo", R::PiDivTwo, 0x3FC90FDB},
        {"PiDivFourth", R::PiDivFourth, 0x3F490FDB}, {"Cos45", R::Cos45, 0x3F3504F3},
        {"Deg60", R::Deg60, 0x42700000},      {"Deg90", R::Deg90, 0x42B40000},
        {"Deg180", R::Deg180, 0x43340000},    {"Deg360", R::Deg360, 0x43B40000},
        {"DegToRadMultiplyer", R::DegToRadMultiplyer, 0x3C8EFA36},
        {"RadToDegMultiplyer", R::RadToDegMultiplyer, 0x42652EE0},
        {"ClippingCorrection", R::ClippingCorrection, 0x3F800000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bits(c.value), c.bits) << c.name;
    EXPECT_EQ(tmmath::hardfloat::real64_t::ClippingCorrection, 1.0);
}

TEST(MathConstants, FixedPointSetHasTheEnginesValues)
{
    using R = tmmath::fixedpoint::real32_t;
    const struct
    {
        const char* name;
        std::int32_t value;
        std::uint32_t expected;
    } cases[] = {
        {"Zero", R::Zero, 0},
        {"Min", R::Min, 1},
        {"Max", R::Max, 0x7FFFFFFF},
        {"One", R::One, 0x00010000},
        {"Mne", R::Mne, 0xFFFF0000},
        {"One_ex", R::One_ex, 0x01000000},
        {"Mne_ex", R::Mne_ex, 0xFF000000},
        {"Two", R::Two, 0x00020000},
        {"Half", R::Half, 0x00008000},
        {"Fourth", R::Fourth, 0x00004000},
        {"Eighth", R::Eighth, 0x00002000},
        {"Sixteenth", R::Sixteenth, 0x00001000},
        {"Pi", R::Pi, 0x00032440},
        {"PiRcpl", R::PiRcpl, 0x0000517D},
        {"PiMulTwo", R::PiMulTwo, 0x00064880},
        {"PiDivTwo", R::PiDivTwo, 0x00019220},
        {"PiDivFourth", R::PiDivFourth, 0x0000C910},
        {"Cos45", R::Cos45, 0x0000B505},
        {"Deg60", R::Deg60, 0x003C0000},
        {"Deg90", R::Deg90, 0x005A0000},
        {"Deg180", R::Deg180, 0x00B40000},
        {"Deg360", R::Deg360, 0x01680000},
        {"DegToRadMultiplyer", R::DegToRadMultiplyer, 0x0000047D},
        {"RadToDegMultiplyer", R::RadToDegMultiplyer, 0x00394BE4},
        {"ClippingCorrection", R::ClippingCorrection, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<std::uint32_t>(c.value), c.expected) << c.name;
    EXPECT_EQ(tmmath::fixedpoint::real64_t::ClippingCorrection, 0x0000004000000000LL);
}

TEST(MathConstants, GeometricConstants)
{
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(tmmath::IdentityMatrix[k], k % 5 == 0 ? 1.0f : 0.0f) << k;
    EXPECT_EQ(tmmath::MapPlane.normal, (tmmath::vector3r{0, 0, 1}));
    EXPECT_EQ(tmmath::MapPlane.d, 0.0f);
    EXPECT_EQ(tmmath::NullPoint, (tmmath::vector3r{0, 0, 0}));
    EXPECT_EQ(tmmath::XAxis, (tmmath::vector3r{1, 0, 0}));
    EXPECT_EQ(tmmath::YAxis, (tmmath::vector3r{0, 1, 0}));
    EXPECT_EQ(tmmath::ZAxis, (tmmath::vector3r{0, 0, 1}));
}

TEST(Matrix4r, IsColumnMajor)
{
    // A translation by (10, 20, 30) keeps its offsets in elements 12 to 14.
    tmmath::matrix4r translate = tmmath::IdentityMatrix;
    translate[12] = 10;
    translate[13] = 20;
    translate[14] = 30;
    // A scale by 2 on x.
    tmmath::matrix4r scale = tmmath::IdentityMatrix;
    scale[0] = 2;

    EXPECT_EQ(translate.transformPoint({1, 2, 3}), (tmmath::vector3r{11, 22, 33}));
    // translate × scale scales first, then moves; scale × translate scales the offset too.
    EXPECT_EQ((translate * scale).transformPoint({1, 1, 1}), (tmmath::vector3r{12, 21, 31}));
    EXPECT_EQ((scale * translate).transformPoint({1, 1, 1}), (tmmath::vector3r{22, 21, 31}));
    EXPECT_EQ(translate * tmmath::IdentityMatrix, translate);
}

TEST(Rect2, EmptyWhenMinimumExceedsMaximum)
{
    EXPECT_FALSE((tmmath::rect2r{0, 0, 0, 0}.isEmpty()));
    EXPECT_TRUE((tmmath::rect2r{1, 0, 0, 5}.isEmpty()));
    EXPECT_TRUE((tmmath::rect2i{0, 1, 5, 0}.isEmpty()));
}

namespace {

struct Counted : tme::IInterface
{
    explicit Counted(int* destroyed) : destroyed(destroyed) {}
    ~Counted() override { ++*destroyed; }
    int* destroyed;
};

} // namespace

TEST(IInterface, FirstHolderTakesTheFirstReferenceAndTheLastReleaseDeletes)
{
    int destroyed = 0;
    auto* raw = new Counted(&destroyed);
    EXPECT_EQ(raw->referenceCount(), 0);
    {
        boost::intrusive_ptr<Counted> first(raw);
        EXPECT_EQ(raw->referenceCount(), 1);
        boost::intrusive_ptr<tme::IInterface> second = first;
        EXPECT_EQ(raw->referenceCount(), 2);
        first.reset();
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(IInterface, CopyStartsUncounted)
{
    int destroyed = 0;
    boost::intrusive_ptr<Counted> held(new Counted(&destroyed));
    Counted copy(*held);
    EXPECT_EQ(copy.referenceCount(), 0);
    EXPECT_EQ(held->referenceCount(), 1);
}

TEST(IInterface, CountsAcrossThreads)
{
    int destroyed = 0;
    boost::intrusive_ptr<Counted> held(new Counted(&destroyed));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([held] {
            for (int i = 0; i < 10000; ++i) {
                boost::intrusive_ptr<Counted> copy = held;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(held->referenceCount(), 1);
    held.reset();
    EXPECT_EQ(destroyed, 1);
}
