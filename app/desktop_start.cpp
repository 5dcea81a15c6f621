// SPDX-License-Identifier: MIT
// Option parsing and the start of the desktop program.
#include "app/desktop_start.h"

#include "app/language.h"
#include "store/program_dir.h"
#include "platform/system/language.h"
#include "zellik_version.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

namespace startup {

using platform::sdl::kMaxScale;

// Reads the arguments from left to right and stops at the first one that settles the outcome, so
// what follows it is not checked: "--help --bogus" gives Help, while "--bogus --help" gives Error.
// Without such a stop the action stays Run, and a repeated option keeps its last value. Nothing is
// printed here; RunDesktop acts on the result.
DesktopArgs ParseDesktopArgs(int argc, char** argv)
{
    DesktopArgs args;
    auto fail = [&](std::string message) {
        args.action = DesktopArgs::Action::Error;
        args.error = std::move(message);
        return args;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            args.action = DesktopArgs::Action::Help;
            return args;
        }
        if (arg == "--version" || arg == "-V") {
            args.action = DesktopArgs::Action::Version;
            return args;
        }
        if (arg == "--fullscreen") {
            args.options.fullscreen = true;
        } else if (arg == "--mute") {
            args.options.mute = true;
        } else if (arg == "--lang" || arg.starts_with("--lang=")) {
            std::string_view value;
            // Both spellings end up in value: "--lang=uk" is cut after its first 7 characters, and
            // "--lang uk" takes the next argument, with ++i keeping the loop from reading it again
            // as an option.
            if (arg != "--lang")
                value = arg.substr(std::string_view("--lang=").size());
            else if (i + 1 < argc)
                value = argv[++i];
            // A missing value is still empty here and is refused by the same check as a malformed
            // one. Only the form is tested; whether the language is present is decided later by
            // StartLanguage.
            if (!lang::IsLanguageCode(value))
                return fail("--lang needs a language code: " + lang::LanguageListText(lang::BuiltLanguages()));
            args.language = std::string(value);
        } else if (arg == "--scale" || arg.starts_with("--scale=")) {
            std::string_view value;
            if (arg != "--scale") {
                value = arg.substr(std::string_view("--scale=").size());
            } else if (i + 1 < argc) {
                value = argv[++i];
            } else {
                return fail("--scale needs a number");
            }
            int scale = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), scale);
            // from_chars stops at the first character that does not belong to the number, so the
            // end has to be compared too: "4x" reads 4 but leaves the x and is refused. An empty
            // value or one too large for int sets ec, and "0" or "-3" fails the range.
            if (ec != std::errc() || end != value.data() + value.size() || scale < 1 || scale > kMaxScale)
                return fail("--scale needs a whole number from 1 to " + std::to_string(kMaxScale) + ", not '"
                            + std::string(value) + "'");
            args.options.scale = scale;
        } else {
            return fail("unknown option '" + std::string(arg) + "'");
        }
    }
    return args;
}

std::string DesktopUsage(const char* argv0)
{
    const char* name = argv0 && *argv0 ? argv0 : "zellik";
    // A path is cut to its last part: "/usr/bin/zellik" shows as "zellik".
    if (const char* slash = std::strrchr(name, '/'))
        name = slash + 1;
    // Each line is a text of its own in the catalogues; the option names and the columns stay as they are.
    static constexpr const char16_t* kLines[] = {
        N_(u"Usage: %s [--scale N] [--fullscreen] [--mute] [--lang CODE]"),
        N_(u"  --scale N, --scale=N  show the 240x320 screen N times larger (1 to 16; default: the largest that fits)"),
        N_(u"  --fullscreen          start in full screen (F11 or Alt+Enter switches)"),
        N_(u"  --mute                play no sound (and say nothing about a missing sound device)"),
        N_(u"  --lang CODE           speak ru (the original), %s (default: the locale's language)"),
        N_(u"  -h, --help            show this text"),
        N_(u"  -V, --version         show the version"),
    };
    // The usage line's hole takes the program's name, the language line's the catalogues the build has.
    std::vector<std::string> languages = lang::BuiltLanguages();
    // The --lang line names ru itself, and BuiltLanguages puts it first in its list, so there is
    // always an element to erase.
    languages.erase(languages.begin());
    // Runs parallel to kLines: index 0 fills the usage line and index 4 the --lang line, so a line
    // added or moved there needs the same change here. The last two elements are left out and
    // become empty strings.
    const std::string fillers[std::size(kLines)] = { name, "", "", "", lang::LanguageListText(languages) };
    std::string usage;
    for (std::size_t i = 0; i < std::size(kLines); ++i) {
        // The lookup takes the line with its %s still in place; the filler goes in afterwards by
        // plain replacement, so a percent sign in the program's name has no special effect.
        std::string text = CString(platform::system::TranslateText(std::u16string_view(kLines[i]))).ToUtf8();
        if (const std::size_t hole = text.find("%s"); hole != std::string::npos)
            text.replace(hole, 2, fillers[i]);
        usage += text + "\n";
    }
    return usage;
}

}

int RunDesktop(int argc, char** argv, int (*program)())
{
    using namespace startup;
    using platform::sdl::DesktopBackend;
    const char* argv0 = argc > 0 ? argv[0] : "zellik";
    DesktopArgs args = ParseDesktopArgs(argc, argv);
    // Before --help, which is shown in the chosen language too.
    if (args.action != DesktopArgs::Action::Error && !lang::StartLanguage(ProgramDir(), args.language, "zellik"))
        return 2;
    switch (args.action) {
    case DesktopArgs::Action::Help: std::fputs(DesktopUsage(argv0).c_str(), stdout); return 0;
    case DesktopArgs::Action::Version: std::puts("zellik " ZELLIK_VERSION); return 0;
    case DesktopArgs::Action::Error:
        std::fprintf(stderr, "zellik: %s\n%s", args.error.c_str(), DesktopUsage(argv0).c_str());
        return 2;
    case DesktopArgs::Action::Run: break;
    }
    // The window's class is the application id, so docks and task bars match it to its desktop entry; SDL
    // reads these when it makes the window. A class the user set is kept.
    setenv("SDL_VIDEO_X11_WMCLASS", ZELLIK_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", ZELLIK_APP_ID, 0);
    std::string error;
    std::unique_ptr<DesktopBackend> backend = DesktopBackend::Create(args.options, error);
    if (!backend) {
        std::fprintf(stderr, "zellik: cannot open a window (is there a display?): %s\n", error.c_str());
        return 1;
    }
    // Only a plain pointer is handed over; the unique_ptr in this function stays the owner and has
    // to outlive the run.
    platform::SetBackend(backend.get());
    int result = program();
    // Taken back before the return destroys the backend, so that no pointer to it is left set.
    platform::SetBackend(nullptr);
    return result;
}
