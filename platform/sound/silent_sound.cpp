// SPDX-License-Identifier: MIT
// The silent output's answer: the same check of the image as the desktop's output.
#include "platform/sound/silent_sound.h"

namespace platform {

bool SilentSoundOutput::Play(std::span<const std::uint8_t> image)
{
    if (!m_haveDevice || !IsPlayableWave(image))
        return false;
    if (m_played)
        m_played(image);
    return true;
}

}
