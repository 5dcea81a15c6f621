// SPDX-License-Identifier: MIT
// The device C runtime's pseudo-random generator, so that every start deals the same boards as the original.
#pragma once

namespace crt {

// Results lie in 0 to 0x7FFF, the device runtime's range.
constexpr int kRandMax = 0x7FFF;

// state = state * 214013 + 2531011 (mod 2^32); result = bits 16 to 30 of the new state.
int rand();

// The game never seeds; tests use this to start the sequence over.
void srand(unsigned int seed);

}
