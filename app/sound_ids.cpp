// SPDX-License-Identifier: MIT
// Matches a played image's address against the embedded SOUND resources.
#include "app/sound_ids.h"

#include "platform/system/embedded_resources.h"

#include <string_view>

namespace startup {

namespace {

// Identifies a sound by where its data lies, not by its content, so a copy of a cue finds no id.
bool IsSoundType(const char16_t* type)
{
    if (!type)
        return false;
    std::u16string_view t(type);
    constexpr std::u16string_view kSound = u"SOUND";
    if (t.size() != kSound.size())
        return false;
    for (size_t i = 0; i < t.size(); ++i) {
        // Only a to z are raised to capitals, so "Sound" matches in any locale.
        char16_t c = t[i] >= u'a' && t[i] <= u'z' ? static_cast<char16_t>(t[i] - u'a' + u'A') : t[i];
        if (c != kSound[i])
            return false;
    }
    return true;
}

}

std::optional<int> SoundResourceId(const void* image)
{
    // A resource that has a name is passed over even when its data matches.
    for (const auto& resource : platform::system::EmbeddedResources())
        if (IsSoundType(resource.type) && !resource.name && resource.data == image)
            return resource.id;
    return std::nullopt;
}

}
