#pragma once

// The filter city (with its rubric rows) open as the city of a data-file component, with the filter engine registered.

#include "data/container/vort_data_file.h"
#include "search/filters/FilterEngine.h"
#include "system/objects/ActiveObjectType.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "tests/core/datafiles/FakeCity.h"
#include "tests/search/unifilter/FilterCity.h"

#include <gtest/gtest.h>

namespace TestSupport {

class FilterCityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        city_ = System::MakeComponentHolder(new FakeCity("", 0, FilterTestCity()));
        engine_ = new Core::FilterEngine;
        engineHolder_ = System::MakeComponentHolder(engine_);
        ASSERT_EQ(Resolve<Core::FilterEngine>().get(), engine_);
        fil_ = System::GetActiveObjectClassId("inf:fil");
    }
    void TearDown() override
    {
        engineHolder_.reset();
        city_.reset();
    }

    Core::FilterEngine* engine_ = nullptr;
    boost::shared_ptr<System::ComponentHolder> city_, engineHolder_;
    int fil_ = 0;
};

} // namespace TestSupport
