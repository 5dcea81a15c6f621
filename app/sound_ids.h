// SPDX-License-Identifier: MIT
// Finds which SOUND resource a played image is, so the trace can name the cue.
#pragma once

#include <optional>

namespace startup {

// The id of the SOUND resource whose data starts at `image`, or nothing.
std::optional<int> SoundResourceId(const void* image);

}
