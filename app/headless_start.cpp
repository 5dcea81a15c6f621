// SPDX-License-Identifier: MIT
// Runs a program on the headless backend: reads the script first, then traces the run with virtual times.
#include "app/headless_start.h"

#include "app/language.h"
#include "store/program_dir.h"
#include "app/sound_ids.h"
#include "app/trace_file.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/system/module_path.h"
#include "platform/windows/window_system.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>

namespace startup {

namespace {

constexpr const char* kUsage
    = "usage: zellik-headless --program-dir DIR [--script FILE] [--shots DIR] [--trace FILE] [--no-sound-device]\n"
      "                       [--trace-objects] [--lang CODE] [--users-folder]\n";

// One trace line, such as "objects bitmaps=3 brushes=2 fonts=1 dcs=1". RunHeadless writes it
// before and after the program, so the two lines can be compared to see what the run left alive.
std::string LiveObjectsText()
{
    using platform::gdi::LiveObjects;
    using platform::gdi::ObjectKind;
    return "objects bitmaps=" + std::to_string(LiveObjects(ObjectKind::Bitmap)) + " brushes="
        + std::to_string(LiveObjects(ObjectKind::Brush)) + " fonts=" + std::to_string(LiveObjects(ObjectKind::Font))
        + " dcs=" + std::to_string(LiveObjects(ObjectKind::DC));
}

}

// Stops at the first bad argument with a message that RunHeadless prints above the usage;
// otherwise the caller gets the filled options. The variant holds one of the two, told apart by
// type. Files and folders are only named here, not opened or looked at.
std::variant<DriverOptions, std::string> ParseDriverOptions(int argc, char** argv)
{
    DriverOptions options;
    bool haveProgramDir = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument as the value and moves i past it, whatever it looks like: in
        // "--script --shots" the script is named "--shots". False means that there is no next
        // argument or that it is empty.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return !out.empty();
        };
        std::string v;
        if (arg == "--program-dir") {
            if (!value(options.programDir))
                return std::string("--program-dir needs a folder");
            haveProgramDir = true;
        } else if (arg == "--script") {
            if (!value(v))
                return std::string("--script needs a file");
            options.script = v;
        } else if (arg == "--shots") {
            if (!value(options.shotsDir))
                return std::string("--shots needs a folder");
        } else if (arg == "--trace") {
            if (!value(v))
                return std::string("--trace needs a file");
            options.trace = v;
        } else if (arg == "--no-sound-device") {
            options.soundDevice = false;
        } else if (arg == "--trace-objects") {
            options.traceObjects = true;
        } else if (arg == "--users-folder") {
            options.usersFolder = true;
        } else if (arg == "--lang") {
            if (!value(v) || !lang::IsLanguageCode(v))
                return "--lang needs a language code (" + lang::LanguageListText(lang::BuiltLanguages()) + ")";
            options.language = v;
        } else {
            return "unknown option '" + std::string(arg) + "'";
        }
    }
    if (!haveProgramDir)
        return std::string("--program-dir is required");
    return options;
}

namespace {

using platform::headless::HeadlessBackend;
using platform::headless::Script;
using platform::headless::ScriptError;

// The script from its file or standard input, checked whole before anything runs; nothing after a
// message on stderr.
std::optional<Script> ReadScript(const DriverOptions& options)
{
    std::variant<Script, ScriptError> script;
    if (options.script) {
        std::ifstream in(*options.script);
        if (!in) {
            std::fprintf(stderr, "zellik-headless: cannot read the script %s\n", options.script->c_str());
            return std::nullopt;
        }
        script = platform::headless::ParseScript(in);
    } else {
        script = platform::headless::ParseScript(std::cin);
    }
    if (auto* error = std::get_if<ScriptError>(&script)) {
        std::fprintf(stderr, "zellik-headless: script line %d: %s\n", error->line, error->message.c_str());
        return std::nullopt;
    }
    return std::move(std::get<Script>(script));
}

// The program takes its folder from its own path: a stand-in executable inside the folder.
bool PlaceProgramIn(const std::string& programDir)
{
    // With an error_code passed in, a path that cannot be examined comes back as false instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(programDir, ec)) {
        std::fprintf(stderr, "zellik-headless: --program-dir %s is not a folder\n", programDir.c_str());
        return false;
    }
    std::string dir = std::filesystem::absolute(programDir, ec).lexically_normal().string();
    // The given folder may or may not end in a slash: "/data/./game" becomes "/data/game/" and the
    // module path "/data/game/zellik", the same as for "/data/game/". Only the folder has been
    // checked; no file of that name is looked for.
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    SetModulePathOverride(CString::FromBytes(dir + "zellik"));
    return true;
}

// Every cue played and every traced event goes to the trace at the backend's virtual time.
void TraceInto(TraceFile& trace, HeadlessBackend& backend)
{
    // Both callbacks keep references to the trace and the backend, so they may be called only
    // while both objects live. The resource number is found from the sound's bytes; a sound that
    // is not recognised still gets a line, with ? in place of the number.
    backend.Sound().SetPlayedHook([&trace, &backend](std::span<const std::uint8_t> image) {
        if (auto id = SoundResourceId(image.data()))
            trace.Write(backend.NowMs(), "sound " + std::to_string(*id));
        else
            trace.Write(backend.NowMs(), "sound ?");
    });
    platform::SetTraceSink([&trace, &backend](std::string_view event) { trace.Write(backend.NowMs(), event); });
}

int RunProgram(int (*program)())
{
    // The handlers are tried in this order, so a script that runs out is not counted as a failure
    // of the program.
    try {
        return program();
    } catch (const platform::TerminateRun&) {
        // A program without AfxWinMain around it: the script ran out, which ends the run normally.
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zellik-headless: the program failed: %s\n", e.what());
        return 1;
    }
}

}

}

int RunHeadless(int argc, char** argv, int (*program)(), void (*keepInUsersFolder)())
{
    using namespace startup;

    auto parsed = ParseDriverOptions(argc, argv);
    if (auto* message = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "zellik-headless: %s\n%s", message->c_str(), kUsage);
        return 2;
    }
    const DriverOptions& options = std::get<DriverOptions>(parsed);

    // Declared before the backend and so destroyed after it, which keeps the sound hook's
    // reference to the trace valid for the backend's whole life. It is opened before the script is
    // read, so that a bad script can leave "exit 2" in it.
    TraceFile trace;
    if (options.trace && !trace.Open(*options.trace)) {
        std::fprintf(stderr, "zellik-headless: cannot write the trace %s\n", options.trace->c_str());
        return 2;
    }
    std::optional<Script> script = ReadScript(options);
    if (!script) {
        trace.Write(0, "exit 2");
        return 2;
    }
    HeadlessBackend::Options backendOptions;
    backendOptions.shotsDir = options.shotsDir;
    backendOptions.soundDevice = options.soundDevice;
    HeadlessBackend backend(std::move(*script), backendOptions);
    if (!PlaceProgramIn(options.programDir)) {
        trace.Write(0, "exit 2");
        return 2;
    }

    // Needs the module path set by PlaceProgramIn, as ProgramDir is derived from it. The language
    // passed is present in both cases, ru without --lang, so StartLanguage never turns to the
    // locale.
    if (!lang::StartLanguage(ProgramDir(), options.language ? options.language : std::string(lang::kOriginal),
                             "zellik-headless")) {
        trace.Write(0, "exit 2");
        return 2;
    }

    // Has to come before the program runs, because the game picks its data folder from this
    // setting at its start. The callback may be null, and then the option has no effect.
    if (options.usersFolder && keepInUsersFolder)
        keepInUsersFolder();
    TraceInto(trace, backend);
    platform::SetBackend(&backend);
    if (options.traceObjects)
        trace.Write(backend.NowMs(), LiveObjectsText());
    int code = RunProgram(program);
    // Removed first, so that events raised from here on are not traced; the lines below are
    // written to the trace directly.
    platform::SetTraceSink({});
    if (options.traceObjects)
        trace.Write(backend.NowMs(), LiveObjectsText());
    // The backend ends with this call; nothing may reach it afterwards.
    platform::SetBackend(nullptr);

    for (const auto& message : backend.ShotErrors())
        std::fprintf(stderr, "zellik-headless: %s\n", message.c_str());
    // A failed shot turns a 0 into 1, but any other code the program ended with is kept.
    if (!backend.ShotErrors().empty() && code == 0)
        code = 1;
    // Written before Failed is asked, so that a failure to write this last line counts too.
    trace.Write(backend.NowMs(), "exit " + std::to_string(code));
    // A trace cut short would pass for a run in which less happened.
    if (trace.Failed()) {
        std::fprintf(stderr, "zellik-headless: the trace %s could not be written whole\n", options.trace->c_str());
        if (code == 0)
            code = 1;
    }
    return code;
}
