// SPDX-License-Identifier: MIT
// Windows-1251, the code page of the best-results names: its bytes as UTF-16 and back, and which of its
// characters are letters.
#pragma once

#include "platform/base/types.h"

#include <optional>

namespace platform {

// One byte as UTF-16; 0x98, unassigned, passes through as its own code, as the system conversion does.
char16_t Cp1251ToUtf16(BYTE byte);

// The byte that holds `unit`, or nothing when the code page has no such character.
std::optional<BYTE> Utf16ToCp1251(char16_t unit);

// A letter the code page holds beyond ASCII: the Cyrillic letters of every language it serves (Russian,
// Ukrainian, Belarusian, Serbian, Macedonian, Bulgarian) and the numero sign.
bool IsCp1251Letter(char16_t unit);

}
