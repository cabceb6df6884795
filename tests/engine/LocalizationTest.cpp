/*
 * Loads tab-separated translation tables into Localization and checks lookups, language changes,
 * placeholders, categories and load errors. A header row names the languages, and each later row
 * gives a term and one text per language. The fixture loads one shared table and counts language
 * changes, while the load tests build their own objects, since they look at what a good or a
 * rejected table leaves behind.
 */
#include "engine/Localization.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;

namespace {

// A hex escape takes in every hex digit that follows, so a letter from a to f straight after one
// would need a split literal; here the s ends it. Doubled backslashes reach the loader as escapes
// of its own. Empty cells stand for missing translations, and the blank row is skipped.
const char* const Table = "Term\tEnglish [en-US]\tes\tPortugu\xC3\xAAs [pt-BR]\n"
                          "PLAY\tPlay\tJugar\tJogar\n"
                          "ONLY_EN\tOnly English\t\t\n"
                          "\n"
                          "MATCHMAKING\tSearching {[matchmakingTime]} s\tBuscando {[matchmakingTime]} s\t\n"
                          "TWO_LINES\tOne\\nTwo\\tTab \\\\ end\t\t\n"
                          "result_victory/win_1\tWell fought\tBien\tBoa\n"
                          "result_victory/deep/win_2\tDeep\t\t\n"
                          "result_victory/win_3\tCrushing\t\t\n";

class LocalizationTest : public ::testing::Test {
protected:
    // Connecting comes before loading, so that the change raised when the first language becomes
    // current is counted too. A fatal failure in SetUp keeps the test body from running.
    void SetUp() override {
        changes = loc.OnLanguageChanged.Connect([this] { ++changed; });
        auto loaded = loc.LoadTable(Table);
        ASSERT_TRUE(loaded) << loaded.error().Message;
    }

    Localization loc;
    int changed = 0;
    // Declared last, so it is destroyed first, while the counter and loc still exist.
    Connection changes;
};

} // namespace

TEST_F(LocalizationTest, LanguagesComeInTableOrderWithRegionsAndNames) {
    // A header with a bracketed code gives name and code separately; the bare "es" serves as both.
    EXPECT_EQ(loc.languages(),
              (std::vector<LanguageInfo>{{"en-US", "English"}, {"es", "es"}, {"pt-BR", "Portugu\xC3\xAAs"}}));
    EXPECT_EQ(loc.GetLanguageCodes(), (std::vector<std::string>{"en-US", "es", "pt-BR"}));
    EXPECT_EQ(loc.currentLanguageCode(), "en-US");
    EXPECT_EQ(loc.currentLanguageName(), "English");
    EXPECT_EQ(changed, 1); // the first language became current
}

TEST_F(LocalizationTest, SettingTheLanguageRaisesOnceAndUnknownCodesAreRefused) {
    // Drops the change counted during SetUp.
    changed = 0;
    ASSERT_TRUE(loc.SetCurrentLanguageCode("pt-BR"));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(loc.TryGetTranslation("PLAY"), "Jogar");
    // Choosing the current language again succeeds but raises nothing.
    ASSERT_TRUE(loc.SetCurrentLanguageCode("pt-BR"));
    EXPECT_EQ(changed, 1);

    // Codes must match exactly: no prefix such as "en" for "en-US", no other letter case, and an
    // empty code is no way back to a default.
    for (const char* unknown : {"en", "pt", "fr", "", "EN-US"}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(loc.SetCurrentLanguageCode(unknown));
    }
    EXPECT_EQ(loc.currentLanguageCode(), "pt-BR");
    EXPECT_EQ(changed, 1);
}

TEST_F(LocalizationTest, TranslationsAreNoneForMissingTermsAndEmptyTexts) {
    struct Case {
        const char* language;
        const char* term;
        std::optional<std::string> expected;
    };
    // An empty cell yields no value rather than an empty string, and English doesn't stand in for
    // it. Terms are case-sensitive and need their full category path.
    const Case cases[] = {
        {"en-US", "PLAY", "Play"},
        {"es", "PLAY", "Jugar"},
        {"en-US", "ONLY_EN", "Only English"},
        {"es", "ONLY_EN", std::nullopt},
        {"en-US", "NO_SUCH_TERM", std::nullopt},
        {"en-US", "play", std::nullopt},
        {"en-US", "TWO_LINES", "One\nTwo\tTab \\ end"},
        {"en-US", "result_victory/win_1", "Well fought"},
        {"en-US", "win_1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.term);
        ASSERT_TRUE(loc.SetCurrentLanguageCode(c.language));
        EXPECT_EQ(loc.TryGetTranslation(c.term), c.expected);
    }
    EXPECT_TRUE(loc.HasTerm("ONLY_EN"));
}

TEST(LocalizationParameters, NamedPlaceholdersAreReplacedOnceEach) {
    struct Case {
        const char* name;
        const char* text;
        LocalizationParameters parameters;
        const char* expected;
    };
    // A name runs from its opening mark to the next closing one. If it is unknown, the text stays
    // and the search goes on inside it: in "{[a {[b]}" the name "a {[b" fails, then b is found.
    // Inserted values are not searched, so a value that looks like a placeholder is kept as it is.
    const Case cases[] = {
        {"one", "Wait {[matchmakingTime]} s", {{"matchmakingTime", "65"}}, "Wait 65 s"},
        {"missing stays as written",
         "{[nextKey]} and {[rewardedTime]}",
         {{"nextKey", "3"}},
         "3 and {[rewardedTime]}"},
        {"used twice", "{[n]}+{[n]}", {{"n", "2"}}, "2+2"},
        {"given twice, last counts", "{[n]}", {{"n", "old"}, {"n", "new"}}, "new"},
        {"value not expanded again", "{[a]}", {{"a", "{[b]}"}, {"b", "x"}}, "{[b]}"},
        {"names are exact", "{[N]}", {{"n", "x"}}, "{[N]}"},
        {"unterminated", "left {[open", {{"open", "x"}}, "left {[open"},
        {"one inside an unknown", "{[a {[b]}", {{"b", "x"}}, "{[a x"},
        {"empty value", "[{[n]}]", {{"n", ""}}, "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Localization::ApplyParameters(c.text, c.parameters), c.expected);
    }
}

TEST_F(LocalizationTest, ParametersApplyToTheCurrentTranslation) {
    LocalizationParameters wait{{"matchmakingTime", "65"}};
    EXPECT_EQ(loc.TryGetTranslation("MATCHMAKING", wait), "Searching 65 s");
    ASSERT_TRUE(loc.SetCurrentLanguageCode("es"));
    EXPECT_EQ(loc.TryGetTranslation("MATCHMAKING", wait), "Buscando 65 s");
    ASSERT_TRUE(loc.SetCurrentLanguageCode("pt-BR"));
    // Parameters don't turn a missing translation into a text; the result is still no value.
    EXPECT_EQ(loc.TryGetTranslation("MATCHMAKING", wait), std::nullopt);
}

TEST_F(LocalizationTest, CategoriesListTheirOwnTermsInTableOrder) {
    // Terms of a nested category belong to that one alone, so win_2 is absent here.
    EXPECT_EQ(loc.GetTermsOfCategory("result_victory"),
              (std::vector<std::string>{"result_victory/win_1", "result_victory/win_3"}));
    EXPECT_EQ(loc.GetTermsOfCategory("result_victory/deep"),
              (std::vector<std::string>{"result_victory/deep/win_2"}));
    EXPECT_TRUE(loc.GetTermsOfCategory("result_defeat").empty());
    // The empty category holds the terms without a slash: PLAY, ONLY_EN, MATCHMAKING and
    // TWO_LINES.
    EXPECT_EQ(loc.GetTermsOfCategory("").size(), 4u);
}

TEST(LocalizationLoad, MalformedTablesNameTheLineAndAddNothing) {
    struct Case {
        const char* name;
        const char* text;
        int line;
        const char* fragment;
    };
    const Case cases[] = {
        {"empty", "", 1, "empty"},
        {"header without Term", "Key\ten\n", 1, "Term"},
        {"no language", "Term\n", 1, "no language"},
        {"not a code", "Term\tEnglish\n", 1, "not a language code"},
        {"language twice", "Term\ten\tEnglish [en]\n", 1, "twice"},
        {"too few cells", "Term\ten\tes\nA\ta\ta\n\nB\tb\n", 4, "expected 3"},
        {"too many cells", "Term\ten\nA\ta\textra\n", 2, "found 3"},
        {"bad escape", "Term\ten\nA\ta\nB\tC:\\path\n", 3, "escape"},
        {"duplicate term", "Term\ten\nA\ta\nB\tb\nA\tagain\n", 4, "twice"},
        {"empty term", "Term\ten\n\tnothing\n", 2, "not a term"},
        {"empty category part", "Term\ten\nmenu/\tx\n", 2, "not a term"},
        {"term already loaded", "Term\ten\nBASE\tx\n", 2, "twice"},
        {"language renamed", "Term\tInglish [en]\nNEW\tx\n", 1, "already named"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so that nothing from one case can clash with the next.
        Localization loc;
        ASSERT_TRUE(loc.LoadTable("Term\tEnglish [en]\nBASE\tbase\n"));
        auto loaded = loc.LoadTable(c.text, "t.tsv");
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error().Code, c.line) << loaded.error().Message;
        // Searching backwards from position 0 can only match at the start, so this checks for a
        // prefix.
        EXPECT_EQ(loaded.error().Message.rfind("t.tsv:" + std::to_string(c.line) + ": ", 0), 0u)
            << loaded.error().Message;
        EXPECT_NE(loaded.error().Message.find(c.fragment), std::string::npos) << loaded.error().Message;
        EXPECT_EQ(loc.languages(), (std::vector<LanguageInfo>{{"en", "English"}}));
        // In several cases A stands on a good line ahead of the bad one, so its absence shows that
        // a table is taken whole or not at all.
        EXPECT_FALSE(loc.HasTerm("A"));
        EXPECT_FALSE(loc.HasTerm("NEW"));
    }
}

TEST(LocalizationLoad, LaterTablesAddLanguagesAndTerms) {
    Localization loc;
    ASSERT_TRUE(loc.LoadTable("Term\tEnglish [en]\nPLAY\tPlay\n"));
    // A spreadsheet export: byte-order mark, Windows line ends, columns in another order.
    auto loaded = loc.LoadTable("\xEF\xBB\xBFTerm\tEspa\xC3\xB1ol [es]\ten\r\nBACK\tVolver\tBack\r\n");
    ASSERT_TRUE(loaded) << loaded.error().Message;
    // Known languages keep their place and new ones follow, whatever the column order. The bare
    // "en" column is matched by code and doesn't clash with the name English.
    EXPECT_EQ(loc.GetLanguageCodes(), (std::vector<std::string>{"en", "es"}));
    EXPECT_EQ(loc.TryGetTranslation("BACK"), "Back");
    ASSERT_TRUE(loc.SetCurrentLanguageCode("es"));
    EXPECT_EQ(loc.TryGetTranslation("BACK"), "Volver");
    // The first table had no Spanish column, so PLAY has no text in that language.
    EXPECT_EQ(loc.TryGetTranslation("PLAY"), std::nullopt);
}

TEST(LocalizationLoad, FilesLoadAndTheirErrorsNameTheFile) {
    TempFolder folder;
    const auto good = folder / "good.tsv";
    const auto bad = folder / "bad.tsv";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(good) << "Term\ten\nPLAY\tPlay\n";
    std::ofstream(bad) << "Term\ten\nPLAY\tPlay\tmore\n";

    Localization loc;
    ASSERT_TRUE(loc.LoadTableFile(good));
    EXPECT_EQ(loc.TryGetTranslation("PLAY"), "Play");

    auto broken = loc.LoadTableFile(bad);
    ASSERT_FALSE(broken);
    // Without a table name passed in, the file's full path takes its place before the line number.
    EXPECT_EQ(broken.error().Message.rfind(bad.string() + ":2: ", 0), 0u) << broken.error().Message;

    auto missing = loc.LoadTableFile(folder / "missing.tsv");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().Message.find("missing.tsv"), std::string::npos);
}
