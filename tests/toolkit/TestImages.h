// Bitmaps with known pixels for the toolkit's tests, and the search tests'
// fixture.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include "TestPictures.h"
#include "toolkit/ImageSearch.h"

namespace testimg {

// Every search test starts and ends with an exact tolerance and no capture.
class SearchStateTest : public ::testing::Test {
protected:
    void SetUp() override { colourTolerance = 0; }
    void TearDown() override {
        colourTolerance = 0;
        if (lastCapture) DeleteObject(lastCapture);
        lastCapture = nullptr;
    }
};

}  // namespace testimg
