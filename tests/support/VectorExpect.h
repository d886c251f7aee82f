#pragma once
// Component-wise comparison of vectors within a tolerance, naming the case on failure.

#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace nftest {

inline void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance,
                       const char* what = "") {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, const char* what = "") {
    ExpectNear(actual, expected, 1e-4f, what);
}

}  // namespace nftest
