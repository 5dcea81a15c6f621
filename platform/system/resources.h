// SPDX-License-Identifier: MIT
// Finding and loading the resources built into the executable, by numeric id or by name and by type.
#pragma once

#include "platform/base/types.h"
#include "platform/system/embedded_resources.h"

#include <cstdint>

using LPCTSTR = const char16_t*;

// A numeric id passed where a name is expected: ids live in the low 16 bits of the pointer value.
#define MAKEINTRESOURCE(i) (reinterpret_cast<LPCTSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<std::uintptr_t>(p) >> 16) == 0)

#define RT_ICON MAKEINTRESOURCE(3)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

// There is one module: the executable. A null module means it too.
struct ModuleTag;
using HMODULE = const ModuleTag*;
using HINSTANCE = HMODULE;
using HRSRC = const platform::system::EmbeddedResource*;
// Loaded resource data is the resource's bytes in the executable: valid for the whole run, never freed.
using HGLOBAL = const void*;

HINSTANCE AfxGetResourceHandle();

// Names and type names are compared regardless of case ("sound" finds "SOUND").
HRSRC FindResource(HMODULE module, LPCTSTR name, LPCTSTR type);
DWORD SizeofResource(HMODULE module, HRSRC resource);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
const void* LockResource(HGLOBAL data);
