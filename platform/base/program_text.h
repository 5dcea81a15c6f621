// SPDX-License-Identifier: MIT
// N_: the mark of a text the player reads, which the window layer shows through the language's catalogue.
#pragma once

// The text is unchanged: the mark only lets the catalogues' check find every text the program can show.
constexpr const char16_t* N_(const char16_t* text)
{
    return text;
}
