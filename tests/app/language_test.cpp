// SPDX-License-Identifier: MIT
// The language rule (option, then the locale in gettext's order), its catalogue and where its pictures are found.
#include "app/language.h"

#include "platform/system/language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

TEST(Language, LocaleVariablesAreReadInGettextsOrder)
{
    // A name missing from `env` is an unset variable, while an empty text is one that is set but
    // empty; the rule treats the two alike, but the lookup must be able to tell them apart.
    const struct {
        std::map<std::string, std::string> env;
        std::vector<std::string> expected;
    } cases[] = {
        { {}, {} },
        { { { "LANG", "uk_UA.UTF-8" } }, { "uk_UA.UTF-8" } },
        // The first set of LC_ALL, LC_MESSAGES and LANG is the locale; an empty one counts as unset.
        { { { "LC_ALL", "" }, { "LC_MESSAGES", "de_DE" }, { "LANG", "uk_UA" } }, { "de_DE" } },
        { { { "LC_ALL", "fr_FR" }, { "LC_MESSAGES", "de_DE" } }, { "fr_FR" } },
        // LANGUAGE's list comes first, empty entries skipped.
        { { { "LANGUAGE", "de::uk:" }, { "LANG", "en_US" } }, { "de", "uk", "en_US" } },
    };
    for (const auto& c : cases) {
        // Stands in for getenv, so the result does not depend on the environment the tests run in.
        // The returned pointer stays valid because the case's map outlives the call.
        auto get = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(lang::LocaleCandidates(get), c.expected);
    }
}

TEST(Language, TheFirstLanguageTheGameHasElseEnglishElseTheOriginal)
{
    // Leaves out "ru" on purpose: the cases still expect it for "ru_RU.UTF-8", so the original
    // language needs no catalogue.
    auto has = [](std::string_view code) { return code == "en" || code == "uk"; };
    // Candidates are tried in order, and "C" or "POSIX" ends the search. { "C", "uk" } gives "ru"
    // at once, but { "de", "C" } gives "en", because a language the game lacks was asked for
    // first. An empty candidate is passed over.
    const struct {
        std::vector<std::string> candidates;
        const char* expected;
    } cases[] = {
        { {}, "ru" },
        { { "C" }, "ru" },
        { { "POSIX" }, "ru" },
        { { "C.UTF-8" }, "ru" },
        { { "ru_RU.UTF-8" }, "ru" },
        { { "en_US.UTF-8" }, "en" },
        { { "uk_UA.UTF-8" }, "uk" },
        { { "UK_ua" }, "uk" },
        { { "uk-UA" }, "uk" },
        { { "de_DE@euro" }, "en" },
        { { "de", "fr", "uk_UA" }, "uk" },
        { { "de", "ru" }, "ru" },
        { { "de", "C" }, "en" },
        { { "C", "uk" }, "ru" },
        { { "", "uk" }, "uk" },
    };
    for (const auto& c : cases) {
        // The brackets keep an empty candidate visible in a failure message, as "[]".
        std::string joined;
        for (const auto& s : c.candidates)
            joined += "[" + s + "]";
        EXPECT_EQ(lang::ChooseLanguage(c.candidates, has), c.expected) << joined;
    }
}

TEST(Language, CodesThatTheOptionTakes)
{
    for (const char* good : { "ru", "en", "uk", "bel" })
        EXPECT_TRUE(lang::IsLanguageCode(good)) << good;
    // A code also names a folder below the program folder, so separators and dots must be refused,
    // as well as capitals and lengths other than two or three.
    for (const char* bad : { "", "e", "EN", "en_US", "../x", "engl", "u k" })
        EXPECT_FALSE(lang::IsLanguageCode(bad)) << bad;
}

// A program folder with an original picture, a Ukrainian catalogue and a Ukrainian copy of one picture.
struct ProgramFolder {
    std::filesystem::path dir;
    CString programDir;
    ProgramFolder()
    {
        // mkdtemp replaces the X's inside this buffer, so the pattern has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "zellik-lang-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        programDir = CString::FromUtf8(dir.string() + "/");
        // The folders come first, since opening a file for writing does not create its parents.
        std::filesystem::create_directories(dir / "uk");
        std::filesystem::create_directories(dir / "de");
        // Each picture holds just its language code, so reading it back tells which copy was
        // chosen.
        Write("main.jpg", "ru");
        Write("howto.gif", "ru");
        Write("uk/main.jpg", "uk");
        std::filesystem::create_directories(dir / "uk" / "howto.gif");  // a folder is not a picture
        WriteCatalogue("uk/zellik.mo", "Новая", "Нова гра");
        Write("de/zellik.mo", "not a catalogue");
    }
    // The language in use is shared by the whole process, so it goes back to the original before
    // the folder disappears; a later test can then expect "ru" at its start.
    ~ProgramFolder()
    {
        lang::UseLanguage(programDir, lang::kOriginal);
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream closes at the end of the statement, so the file is complete for the
        // next reader.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    void WriteCatalogue(const std::string& name, const std::string& id, const std::string& text) const
    {
        const std::filesystem::path po = dir / "x.po";
        // The entry with the empty msgid is the catalogue's header; its charset tells msgfmt how
        // to read the Cyrillic text.
        std::ofstream(po) << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\nmsgid \"" << id
                          << "\"\nmsgstr \"" << text << "\"\n";
        const std::string command = "msgfmt -o '" + (dir / name).string() + "' '" + po.string() + "'";
        // A failed ASSERT_EQ only leaves this function, so the constructor goes on and the test
        // runs without the catalogue. msgfmt must be installed.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    std::string Read(const CString& path) const
    {
        std::ifstream in(path.ToUtf8(), std::ios::binary);
        // A file that cannot be opened reads as empty text, which matches none of the pictures.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST(Language, ALanguageIsItsCatalogueAndItsPicturesFallBackToTheOriginals)
{
    ProgramFolder f;
    // "ru" counts as present though the folder has no catalogue for it; "en" has neither folder
    // nor catalogue.
    EXPECT_TRUE(lang::HasLanguage(f.programDir, "ru"));
    EXPECT_TRUE(lang::HasLanguage(f.programDir, "uk"));
    EXPECT_FALSE(lang::HasLanguage(f.programDir, "en"));

    ASSERT_TRUE(lang::UseLanguage(f.programDir, "uk"));
    EXPECT_EQ(platform::system::ActiveLanguage(), "uk");
    EXPECT_EQ(platform::system::TranslateText(CString(u"Новая")), CString(u"Нова гра"));
    EXPECT_EQ(f.Read(platform::system::LanguageFile(f.programDir, u"main.jpg")), "uk");
    // The Ukrainian folder has only a directory of this name, so the original picture is taken.
    EXPECT_EQ(f.Read(platform::system::LanguageFile(f.programDir, u"howto.gif")), "ru");

    // A damaged catalogue keeps the language in use as it was.
    EXPECT_FALSE(lang::UseLanguage(f.programDir, "de"));
    EXPECT_EQ(platform::system::ActiveLanguage(), "uk");

    ASSERT_TRUE(lang::UseLanguage(f.programDir, "ru"));
    // The original language has no translations, so the text comes back unchanged.
    EXPECT_EQ(platform::system::TranslateText(CString(u"Новая")), CString(u"Новая"));
    EXPECT_EQ(f.Read(platform::system::LanguageFile(f.programDir, u"main.jpg")), "ru");
}

TEST(Language, TheOptionMustNameALanguageThatIsThere)
{
    ProgramFolder f;
    testing::internal::CaptureStderr();
    // The two refusals differ in cause: "en" has no catalogue at all, and the one for "de" cannot
    // be loaded. Neither may change the language in use, which is checked before "uk" is accepted.
    EXPECT_FALSE(lang::StartLanguage(f.programDir, std::string("en"), "zellik"));
    EXPECT_FALSE(lang::StartLanguage(f.programDir, std::string("de"), "zellik"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("'en'"), std::string::npos) << err;
    EXPECT_EQ(platform::system::ActiveLanguage(), "ru");
    EXPECT_TRUE(lang::StartLanguage(f.programDir, std::string("uk"), "zellik"));
    EXPECT_EQ(platform::system::ActiveLanguage(), "uk");
}

}
