// SPDX-License-Identifier: MIT
// Everything of the window layer that the game code calls, in one include.
#pragma once

#include "platform/windows/app.h"
#include "platform/windows/button.h"
#include "platform/windows/dialog.h"
#include "platform/windows/edit.h"
#include "platform/windows/gdi_wrappers.h"
#include "platform/windows/keyboard.h"
#include "platform/windows/msgbox.h"
#include "platform/windows/static.h"
#include "platform/windows/window_system.h"
#include "platform/windows/wnd.h"
