// SPDX-License-Identifier: MIT
// A small demonstration program built from the window layer: one dialog with every kind of control, a nested one.
#pragma once

// Template ids of the demonstration; the game's own ids are below 1000.
constexpr unsigned kDemoDialogId = 9001;
constexpr unsigned kDemoPopupId = 9002;

// Registers the demonstration's templates and runs its dialog; returns the exit code (0).
int RunDemo();
