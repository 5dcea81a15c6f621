// SPDX-License-Identifier: MIT
// Tests that the generator deals the device runtime's sequence, so every start opens with the same board.
#include "platform/base/crt_rand.h"

#include <gtest/gtest.h>

namespace {

TEST(CrtRand, DealsTheDeviceSequenceFromState1)
{
    // state 1:        1 * 214013 + 2531011 = 2745024; 2745024 >> 16 = 41; 41 & 0x7FFF = 41.
    // state 2745024:  2745024 * 214013 + 2531011 = 587473352323 = 136 * 2^32 + 3357800067;
    //                 3357800067 >> 16 = 51235; 51235 & 0x7FFF = 51235 - 32768 = 18467.
    crt::srand(1);
    EXPECT_EQ(crt::rand(), 41);
    EXPECT_EQ(crt::rand(), 18467);
    EXPECT_EQ(crt::rand(), 6334);
    EXPECT_EQ(crt::rand(), 26500);
    EXPECT_EQ(crt::rand(), 19169);
}

TEST(CrtRand, StaysInRangeAndRestartsOnReseed)
{
    crt::srand(12345);
    const int first = crt::rand();
    EXPECT_EQ(first, 7584);
    for (int i = 0; i < 100000; ++i) {
        const int r = crt::rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 0x7FFF);
    }
    crt::srand(12345);
    EXPECT_EQ(crt::rand(), first);
}

}
