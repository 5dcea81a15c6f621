// SPDX-License-Identifier: MIT
// The running executable's full path, as the device's module file name query gives it.
#pragma once

#include "platform/base/cstring.h"

// Empty only when the system cannot tell (no /proc); there is no length limit.
CString GetModuleFilePath();

// From now on GetModuleFilePath returns `path` (the headless driver's stand-in executable inside --program-dir);
// an empty path returns to the real one.
void SetModulePathOverride(const CString& path);
