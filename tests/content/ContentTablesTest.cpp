/*
 * Checks the content tables from both sides: the real content folder must parse and load, and a
 * copy with one thing broken must fail with a useful message. BrokenContentTest copies the tables
 * to a temporary folder; each case breaks one file there, loads the folder and looks in the error
 * for a file path and, where the case gives one, the JSON path of the fault. The real folder is
 * only read, so a case can't spoil it for other tests.
 */
#include "content/root/ContentTables.h"
#include "content/core/ContentFolder.h"
#include "platform/JsonValue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Nimbrel::Content::ContentFolder;
using Nimbrel::Content::LoadContentTables;

// A file that can't be opened gives an empty string, not an error, so the caller sees it as a
// failed parse.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ContentTablesTest, EveryJsonFileOfTheContentFolderParsesAndTheTablesLoad) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(ContentFolder()))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // A folder without JSON files would let the loop below pass without checking anything.
    EXPECT_GE(files.size(), 4u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        auto parsed = Platform::JsonValue::Parse(ReadText(file));
        EXPECT_TRUE(parsed.ok()) << (parsed ? "" : parsed.error().Message);
    }
    auto loaded = LoadContentTables(ContentFolder());
    EXPECT_TRUE(loaded.ok()) << (loaded ? "" : loaded.error().Message);
}

// A copy of the tables in a folder of its own, which a case breaks before loading it.
class BrokenContentTest : public ::testing::Test {
public:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("nimbrel-content-" + std::to_string(::getpid()));
        // Clears what an earlier case or an interrupted run left. copy_file below refuses to
        // overwrite an existing file, so without this a second SetUp would throw.
        fs::remove_all(folder);
        // Has to hold each file LoadContentTables reads: one left out could be reported as missing
        // in place of the fault a case made.
        for (const char* file :
             {"missions/missions.json", "missions/helpers.json", "missions/icons.json", "rules/hulls.json",
              "battle/skill-effects.json", "shell/fullscreen-effects.json", "animators/board.json",
              "animators/battle-hud.json", "animators/quest.json", "animators/versus.json",
              "animators/skill-effects.json", "assets/audio-clips.json", "assets/camera-shake.json",
              "rules/matchInfo.json", "hangar/tutorial.json"}) {
            fs::create_directories((folder / file).parent_path());
            fs::copy_file(ContentFolder() / file, folder / file);
        }
    }
    void TearDown() override { fs::remove_all(folder); }

    // Public, because the cases call it through a BrokenContentTest reference, which a protected
    // member would not allow from the test's own derived class. The changes address entries by
    // place, so the content must keep at least as many as a case counts on.
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
        auto json = nlohmann::json::parse(ReadText(folder / file));
        change(json);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the loader opens it.
        std::ofstream(folder / file, std::ios::trunc) << json.dump(2);
    }

    fs::path folder;
};

TEST_F(BrokenContentTest, TheErrorNamesTheFileAndTheKey) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(BrokenContentTest&, const fs::path&)> breakIt;
        const char* key; // empty: the file alone says it
    };
    const std::vector<Case> cases{
        {"missing file", "battle/skill-effects.json", [](auto&, const fs::path& f) { fs::remove(f); }, ""},
        {"bad JSON", "shell/fullscreen-effects.json",
         [](auto&, const fs::path& f) { std::ofstream(f, std::ios::trunc) << "{\"effects\": ["; }, ""},
        {"missing key", "missions/missions.json",
         [](BrokenContentTest& t, const fs::path&) {
             t.Edit("missions/missions.json", [](nlohmann::json& j) { j["missions"][1].erase("name"); });
         },
         "$.missions[1].name: missing key"},
        {"wrong type", "battle/skill-effects.json",
         [](BrokenContentTest& t, const fs::path&) {
             t.Edit("battle/skill-effects.json",
                    [](nlohmann::json& j) { j["effects"][3]["duration"] = "long"; });
         },
         "$.effects[3].duration"},
        {"a hull the rules lack", "missions/missions.json",
         [](BrokenContentTest& t, const fs::path&) {
             // Still a well-formed string, so only a look at the known hulls can reject it. The
             // error must name missions.json, where the hull is used, not hulls.json.
             t.Edit("missions/missions.json",
                    [](nlohmann::json& j) { j["missions"][0]["rivalFleet"][1]["hull"] = "hull-long"; });
         },
         "$.missions[0].rivalFleet[1].hull"},
        {"a hull without shapes", "rules/hulls.json",
         [](BrokenContentTest& t, const fs::path&) {
             t.Edit("rules/hulls.json", [](nlohmann::json& j) { j["hull-tri"].erase("directions"); });
         },
         "$[\"hull-tri\"].directions: missing key"},
        {"an effect too few", "shell/fullscreen-effects.json",
         [](BrokenContentTest& t, const fs::path&) {
             // The remaining entries are untouched, so the error points at the list and not at one
             // entry.
             t.Edit("shell/fullscreen-effects.json", [](nlohmann::json& j) { j["effects"].erase(0); });
         },
         "$.effects"},
        {"an unknown condition", "animators/board.json",
         [](BrokenContentTest& t, const fs::path&) {
             t.Edit("animators/board.json", [](nlohmann::json& j) {
                 j["Hull"]["transitions"][0]["conditions"][0]["kind"] = "Float";
             });
         },
         "$[\"Hull\"].transitions[0].conditions[0].kind"},
        {"a state without its clip length", "animators/quest.json",
         [](BrokenContentTest& t, const fs::path&) {
             t.Edit("animators/quest.json",
                    [](nlohmann::json& j) { j["QuestBanner"]["states"][1].erase("length"); });
         },
         "$[\"QuestBanner\"].states[1].length: missing key"},
        {"an effect without its controller", "animators/skill-effects.json",
         [](BrokenContentTest& t, const fs::path&) {
             t.Edit("animators/skill-effects.json", [](nlohmann::json& j) { j.erase("SKILL_CATOMIC"); });
         },
         "$[\"SKILL_CATOMIC\"]: missing key"},
        {"a clip event without its time", "animators/skill-effects.json",
         [](BrokenContentTest& t, const fs::path&) {
             t.Edit("animators/skill-effects.json",
                    [](nlohmann::json& j) { j["SKILL_DEFAULT"]["states"][1]["events"][0].erase("time"); });
         },
         "$[\"SKILL_DEFAULT\"].states[1].events[0].time: missing key"},
        {"a hand step without its type", "missions/helpers.json",
         [](BrokenContentTest& t, const fs::path&) {
             t.Edit("missions/helpers.json", [](nlohmann::json& j) { j["tapHand"][4].erase("type"); });
         },
         "$.tapHand[4].type: missing key"},
        {"a drag placed from a target it lacks", "missions/helpers.json",
         [](BrokenContentTest& t, const fs::path&) {
             t.Edit("missions/helpers.json",
                    [](nlohmann::json& j) { j["dragHand"][3]["position"]["xFrom"] = "target"; });
         },
         "$.dragHand[3].position.xFrom"},
        {"a hangar tutorial a hand short", "hangar/tutorial.json",
         [](BrokenContentTest& t, const fs::path&) {
             // Index 13 is the fourteenth hand, so 13 stay. nlohmann's erase throws if the index
             // is out of range.
             t.Edit("hangar/tutorial.json", [](nlohmann::json& j) { j["hands"].erase(13); });
         },
         "$.hands: expected 14 hands"},
        {"a hangar dialogue line with a face it lacks", "hangar/tutorial.json",
         [](BrokenContentTest& t, const fs::path&) {
             t.Edit("hangar/tutorial.json",
                    [](nlohmann::json& j) { j["dialogues"][2]["lines"][0]["face"] = "FACE_31"; });
         },
         "$.dialogues[2].lines[0].face"},
        {"a local match without its profile", "rules/matchInfo.json",
         [](BrokenContentTest& t, const fs::path&) {
             t.Edit("rules/matchInfo.json", [](nlohmann::json& j) { j.erase("profile"); });
         },
         "$.profile: missing key"},
        {"a local match seen from the bot's side", "rules/matchInfo.json",
         [](BrokenContentTest& t, const fs::path&) {
             // Both players are still there and unchanged; only their order is wrong, as the first
             // must be the profile.
             t.Edit("rules/matchInfo.json",
                    [](nlohmann::json& j) { std::swap(j["players"][0], j["players"][1]); });
         },
         "$.players[0].id: must be the profile"},
        {"a local match without the bot", "rules/matchInfo.json",
         [](BrokenContentTest& t, const fs::path&) {
             t.Edit("rules/matchInfo.json", [](nlohmann::json& j) { j["players"][1]["id"] = "P2"; });
         },
         "$.players[1].id: must be \"BOT\""},
        {"a local match of one player", "rules/matchInfo.json",
         [](BrokenContentTest& t, const fs::path&) {
             t.Edit("rules/matchInfo.json", [](nlohmann::json& j) { j["players"].erase(1); });
         },
         "$.players: must name"},
        {"a helper of two kinds", "missions/missions.json",
         [](BrokenContentTest& t, const fs::path&) {
             t.Edit("missions/missions.json", [](nlohmann::json& j) {
                 // The helper already has one kind, and this adds a second. The doubled braces
                 // matter: nlohmann reads a list of pairs that each start with a string as an
                 // object, so {{"skillButton", 0}} becomes an object while {"skillButton", 0}
                 // would be an array.
                 j["missions"][0]["helpersOnInit"][4]["drag"] = {{"from", {{"skillButton", 0}}},
                                                                 {"to", {{"skillButton", 1}}}};
             });
         },
         "$.missions[0].helpersOnInit[4]"},
        {"a list mission without its icon", "missions/icons.json",
         [](BrokenContentTest& t, const fs::path&) {
             // Here the error names icons.json, the file that lacks the entry, not missions.json.
             t.Edit("missions/icons.json", [](nlohmann::json& j) { j.erase("cycle_B"); });
         },
         "$[\"cycle_B\"]: missing key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest has already run SetUp once before the body; running it again for each case undoes
        // the break made by the case before.
        SetUp();
        c.breakIt(*this, folder / c.file);
        auto loaded = LoadContentTables(folder);
        ASSERT_FALSE(loaded.ok());
        const std::string& message = loaded.error().Message;
        EXPECT_NE(message.find((folder / c.file).string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.key), std::string::npos) << message;
    }
}

} // namespace
