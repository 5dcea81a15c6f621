// SPDX-License-Identifier: MIT
// Every text of every language laid out where the game shows it, with the game's font: nothing clipped, no line
// broken where the original's is not, the menus within the 240-pixel bar.
#include "platform/graphics/gdi_objects.h"
#include "platform/system/catalogue.h"
#include "platform/system/language.h"
#include "platform/windows/commandbar/menu_resources.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/gdi_wrappers.h"
#include "platform/windows/static.h"
#include "res/game_resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The geometry the text goes into: the caption band's title ends before its 26-pixel button at x 214; a bar
// button is its caption + 12; the hint button is 24 wide; a drop-down item has 8 pixels either side and a border;
// a message box is at most 220 wide with margins of 8, a 32-pixel icon and its margin beside the text.
constexpr int kScreenWidth = 240;
constexpr int kBandFontPixels = 12;
constexpr int kCaptionTitleWidth = 214 - 2 - 6;
constexpr int kBarButtonPadding = 12;
constexpr int kHintButtonWidth = 24;
constexpr int kDropDownExtra = 2 * 8 + 2;
constexpr int kBoxTextWidth = 220 - 2 - 8 - 32 - 8 - 8;
constexpr int kBoxButtonTextWidth = 56 - 4;

struct Language {
    std::string code;
    std::optional<platform::system::Catalogue> catalogue;
};

// Every language the build put into the program folder, each with its catalogue.
std::vector<Language> Languages()
{
    std::vector<Language> out;
    for (const auto& entry : fs::directory_iterator(ZELLIK_PROGRAM_DIR)) {
        const fs::path mo = entry.path() / "zellik.mo";
        if (entry.is_directory() && fs::is_regular_file(mo))
            out.push_back({ entry.path().filename().string(),
                            platform::system::Catalogue::Load(CString::FromUtf8(mo.string())) });
    }
    std::sort(out.begin(), out.end(), [](const Language& a, const Language& b) { return a.code < b.code; });
    return out;
}

std::u16string Shown(const Language& language, std::u16string_view original)
{
    auto found = language.catalogue->Find(original);
    return found ? *found : std::u16string(original);
}

// "&&" shows as one "&" in a static and a menu.
std::u16string Visible(std::u16string text)
{
    for (size_t at = text.find(u"&&"); at != std::u16string::npos; at = text.find(u"&&", at + 1))
        text.erase(at, 1);
    return text;
}

// Text measured as the window layer measures it: the device font at `px` pixels in a memory DC.
class Measure {
public:
    explicit Measure(int px) : m_dc(nullptr) { m_dc.SelectObject(platform::gdi::DeviceFont(px)); }
    int Width(std::u16string_view text) { return GetTextExtent(m_dc, CString(text)).cx; }
    int LineHeight() { return GetTextExtent(m_dc, u"Ay").cy; }
    // The lines a static `width` wide shows `text` in, as DrawText breaks them.
    int Lines(const std::u16string& text, int width)
    {
        CRect r(0, 0, width, 4000);
        return DrawText(m_dc, CString(text), &r, DT_WORDBREAK | DT_LEFT | DT_NOPREFIX) / LineHeight();
    }

private:
    platform::MemoryDC m_dc;
};

int WidestWord(int px, std::u16string_view text)
{
    Measure m(px);
    int widest = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(u' ', start), text.find(u'\n', start));
        widest
            = std::max(widest, m.Width(text.substr(start, end == std::u16string_view::npos ? text.npos : end - start)));
        if (end == std::u16string_view::npos)
            break;
        start = end + 1;
    }
    return widest;
}

class Fit : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_languages = Languages();
        ASSERT_GE(m_languages.size(), 2u) << "no catalogues in " << ZELLIK_PROGRAM_DIR;
        for (const Language& l : m_languages)
            ASSERT_TRUE(l.catalogue) << l.code;
    }
    std::vector<Language> m_languages;
};

TEST_F(Fit, EveryStaticOfEveryDialogHoldsItsTranslation)
{
    int checked = 0;
    for (const platform::DialogTemplate& t : res::DialogTemplates()) {
        const int px = platform::FontPointsToPixels(t.fontPoints);
        Measure m(px);
        const int lineHeight = m.LineHeight();
        for (const platform::DialogItem& item : t.items) {
            if (item.kind != platform::ControlKind::Static || (item.style & SS_TYPEMASK) == SS_ICON)
                continue;
            const std::u16string original = Visible(item.text);
            const int width = platform::DialogUnitsToPixelsX(item.cx);
            const int height = platform::DialogUnitsToPixelsY(item.cy);
            const int originalLines = m.Lines(original, width);
            for (const Language& l : m_languages) {
                const std::u16string shown = Visible(Shown(l, item.text));
                if (shown == original)
                    continue;
                ++checked;
                const std::string where
                    = l.code + ": \"" + CString(shown).ToUtf8() + "\" in dialog " + std::to_string(t.id);
                EXPECT_LE(WidestWord(px, shown), width) << where << " is cut at the right";
                const int lines = m.Lines(shown, width);
                EXPECT_LE(lines, originalLines) << where << " breaks where the original does not";
                if (originalLines * lineHeight <= height) {
                    EXPECT_LE(lines * lineHeight, height) << where << " is cut at the bottom";
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(Fit, EveryCaptionFitsTheBand)
{
    for (const platform::DialogTemplate& t : res::DialogTemplates()) {
        if (!(t.style & WS_CAPTION))
            continue;
        for (const Language& l : m_languages) {
            const std::u16string shown = Shown(l, t.caption);
            EXPECT_LE(Measure(kBandFontPixels).Width(shown), kCaptionTitleWidth)
                << l.code << ": \"" << CString(shown).ToUtf8() << "\"";
        }
    }
}

TEST_F(Fit, TheMenusFitTheBar)
{
    const auto resources = res::MenuResources();
    Measure m(kBandFontPixels);
    for (const Language& l : m_languages) {
        for (const auto& bar : resources.menuBars) {
            int right = 0;
            for (const auto& button : bar.buttons) {
                const char16_t* caption = platform::menus::FindResourceString(button.captionString);
                ASSERT_TRUE(caption);
                right += m.Width(Visible(Shown(l, caption))) + kBarButtonPadding;
            }
            EXPECT_LE(right + kHintButtonWidth, kScreenWidth) << l.code << ": the bar's buttons and the hint button";
        }
        for (const auto& menu : resources.menus) {
            for (const auto& popup : menu.popups) {
                for (const auto& item : popup.items) {
                    if (item.IsSeparator())
                        continue;
                    const std::u16string shown = Visible(Shown(l, item.text));
                    EXPECT_LE(m.Width(shown) + kDropDownExtra, kScreenWidth)
                        << l.code << ": \"" << CString(shown).ToUtf8() << "\"";
                }
            }
        }
    }
}

// A message box breaks its text as it needs; only a word too wide for the box, or more lines than the work
// area holds, would be lost. Every translation is held to that, boxes or not.
TEST_F(Fit, EveryTranslationFitsAMessageBox)
{
    Measure m(kBandFontPixels);
    const int lineHeight = m.LineHeight();
    for (const Language& l : m_languages) {
        for (const std::u16string& text : l.catalogue->Translations()) {
            const std::string what = l.code + ": \"" + CString(text).ToUtf8() + "\"";
            EXPECT_LE(WidestWord(kBandFontPixels, text), kBoxTextWidth) << what;
            EXPECT_LE(m.Lines(text, kBoxTextWidth) * lineHeight, 268 - 3 * 8 - 22 - 2) << what;
        }
        for (const char16_t* label : { u"Yes", u"No", u"OK" })
            EXPECT_LE(m.Width(Shown(l, label)), kBoxButtonTextWidth) << l.code;
    }
}

}
