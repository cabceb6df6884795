/*
 * Checks the ranking screen, the news popup and the reader of picture sizes. The screen tests run
 * the game against a local service: content files are written first, then the service starts, then
 * the game, and the widgets of the loaded scene are read back. Rival players sign in over plain
 * HTTP beside the game, while news pictures come from a second small web server. Whatever arrives
 * asynchronously is awaited with Pump before it is checked.
 */
#include "tests/home/ChestRun.h"

#include "content/root/RootScene.h"
#include "content/templates/home/NewsTemplate.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/SpriteSizeRegistry.h"
#include "engine/Text.h"
#include "home/news/DownloadedPicture.h"
#include "home/news/NewsItem.h"
#include "home/news/NewsScreenViewHandler.h"
#include "home/ranking/RankingItem.h"
#include "home/ranking/RankingView.h"
#include "shell/scenes/SceneControl.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <thread>

using namespace std::chrono_literals;
using Nimbrel::SceneManagement::SceneName;
using Talvex::SceneManagement::SceneControl;

namespace {

using nlohmann::json;

// The header and size chunk of a 64 x 32 PNG: all the game reads of a picture.
std::string PngBytes() {
    // The length is given because the literal holds zero bytes; without it the string would end at
    // the first of them.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20\x08\x06\0\0\0", 29);
    return b + std::string(16, '\0');
}

// Returns null while the scene is not loaded, so it can be polled from a Pump condition. The
// object found still belongs to its scene.
template <class T> T* ScreenObject(Engine::Runtime& rt, SceneName name) {
    Engine::Scene* scene = rt.GetSceneByBuildIndex(Nimbrel::Content::BuildIndexOf(name));
    if (!scene || !scene->isLoaded())
        return nullptr;
    for (auto* root : scene->rootObjects())
        if (auto* found = root->GetComponentInChildren<T>(true))
            return found;
    return nullptr;
}

class RankingScreen : public ChestRun {
protected:
    // Starts the service but not the game, which lets a test sign rivals in first. The handler
    // must be in the cloudscript folder before the service starts; it sets the Trophies statistic
    // of whichever player calls it.
    void SetUp() override {
        std::ofstream(content.path() / "cloudscript" / "zz-ranking-test.js") << R"JS(
handlers.TestSetTrophies = function (args) {
    server.UpdatePlayerStatistics({ PlayFabId: currentPlayerId, Statistics: [{ StatisticName: "Trophies", Value: args.value }] });
    return { Success: true };
};
)JS";
        StartService();
    }

    // Posts to the service as a client of its own, beside the game. A failed request is reported
    // by the EXPECT, and with no answer at all the caller gets an empty object instead of a stop.
    json Call(const std::string& path, const json& body, const httplib::Headers& headers) {
        httplib::Client client("127.0.0.1", port);
        auto answer = client.Post(path.c_str(), headers, body.dump(), "application/json");
        EXPECT_TRUE(answer && answer->status == 200) << path << (answer ? answer->body : "");
        return answer ? json::parse(answer->body, nullptr, false).value("data", json::object())
                      : json::object();
    }
    // Another player of the board, signed in once from a device of its own.
    void Rival(int index, const std::string& name, int trophies) {
        // The index keeps the device ids apart, so each rival gets an account of its own: rival1
        // and rival10 share their leading characters, but their ids are 32 and 33 characters long.
        json login = Call("/Client/LoginWithAndroidDeviceID",
                          {{"TitleId", "NIMBREL"},
                           {"AndroidDeviceId", "rival" + std::to_string(index) + std::string(26, '0')},
                           {"CreateAccount", true}},
                          {});
        // An empty name skips the naming call and leaves the account without a display name, which
        // is what the nameless row needs.
        if (!name.empty())
            Call("/Client/UpdateUserTitleDisplayName", {{"DisplayName", name}},
                 {{"X-Authorization", login.value("SessionTicket", "")}});
        Call("/Client/ExecuteCloudScript",
             {{"FunctionName", "TestSetTrophies"}, {"FunctionParameter", {{"value", trophies}}}},
             {{"X-Authorization", login.value("SessionTicket", "")}});
    }
    // Sets the trophies of the game's own player. The tests call it after StartGame, and before
    // Open so that the board already counts the new value.
    void Trophies(int trophies) {
        RunScript("TestSetTrophies", "{\"value\":" + std::to_string(trophies) + "}");
    }
    RankingView& Open() {
        EXPECT_TRUE(SceneControl::Instance()->LoadMainScene(SceneName::RANKING, nullptr, std::nullopt,
                                                            std::nullopt, false));
        // The scene can be loaded before its data has come, so the wait also asks for a name on
        // the first podium place and for the scene change to have ended.
        EXPECT_TRUE(Pump([&] {
            auto* view = ScreenObject<RankingView>(*runtime, SceneName::RANKING);
            return view && !view->_topItems[0]->name->text->empty() &&
                   !SceneControl::Instance()->isChangingMainScene();
        }));
        return *ScreenObject<RankingView>(*runtime, SceneName::RANKING);
    }
    // The defaulted comparison lets a test compare a whole row, or a whole list of rows, in one
    // expectation.
    struct Row {
        std::string position, name, trophies;
        bool local;
        bool operator==(const Row&) const = default;
    };
    // Reads the rows in child order, so an index in the result is a place in the list. The
    // player's own row is recognised by its background sprite.
    static std::vector<Row> Rows(const RankingView& view) {
        std::vector<Row> rows;
        for (auto* child : view._rankingContainer->children()) {
            auto* item = child->GetComponent<RankingItem>();
            rows.push_back(
                {item->position->text, item->name->text, item->trophies->text,
                 child->GetComponent<Engine::Image>()->sprite == "Sprites/Home/ranking_row_player"});
        }
        return rows;
    }
};

} // namespace

TEST_F(RankingScreen, ManyPlayersListTheTwentyAroundThePlayerAndScrollToTheirRow) {
    // 25 rivals from 2500 down to 100 trophies; the player's 1250 puts them 14th (position 13).
    for (int k = 1; k <= 25; ++k)
        Rival(k, "rival" + std::to_string(k), 100 * k);
    StartGame();
    Trophies(1250);
    auto& view = Open();

    // The names were registered in lower case; the screen shows them in capitals.
    EXPECT_EQ(view._topItems[0]->name->text, "RIVAL25");
    EXPECT_EQ(view._topItems[0]->trophies->text, "2500");
    EXPECT_EQ(view._topItems[2]->name->text, "RIVAL23");
    EXPECT_TRUE(view._topItems[0]->profileImage->gameObject().activeSelf());
    EXPECT_EQ(view._topItems[0]->profileImage->sprite, view._defaultProfileSprite);

    // Positions 4 to 23 around the player: ranks 5 to 24, the player's own row 10th.
    auto rows = Rows(view);
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[0], (Row{"5", "RIVAL21", "2100", false}));
    // Rivals 13 to 25 have more than 1250 trophies, which makes 13 ahead and rank 14. The list
    // starts at position 4, so the player sits at index 13 - 4 = 9.
    EXPECT_EQ(rows[9], (Row{"14", "GUEST", "1250", true}));
    // Behind the player come rivals 12 down to 3, ten rows that fill the list up to index 19.
    EXPECT_EQ(rows[19], (Row{"24", "RIVAL3", "300", false})) << "ranks run on past the player";

    // Scrolled towards the player's row: 1 - 9 / 20.
    Frames(20);
    EXPECT_NEAR(view._scrollRect->verticalNormalizedPosition(), 0.55f, 0.01f);
    EXPECT_EQ(EventsNamed("app_popup_view").size(), 0u);
}

TEST_F(RankingScreen, FewPlayersStillListThoseAroundAndNamelessOnesGetAName) {
    Rival(1, "rival1", 300);
    Rival(2, "rival2", 200);
    Rival(3, "rival3", 100);
    Rival(4, "", 50);
    StartGame();
    // 150 falls between 200 and 100, so the player is third of five.
    Trophies(150);
    auto& view = Open();

    // The player stands on the podium, so the list is not scrolled.
    EXPECT_EQ(view._topItems[2]->name->text, "GUEST");
    EXPECT_EQ(view._topItems[2]->trophies->text, "150");
    // The position is compared with itself 20 frames later, so the test does not depend on where
    // an unscrolled list rests.
    const float before = view._scrollRect->verticalNormalizedPosition();
    Frames(20);
    EXPECT_EQ(view._scrollRect->verticalNormalizedPosition(), before);
    // The flag picks the fallback for an empty name: true for the player, false for a rival. The
    // result is in mixed case, while the rows below show capitals.
    EXPECT_EQ(RankingView::ParsePlayerName("", true), "You");
    EXPECT_EQ(RankingView::ParsePlayerName("", false), "Nameless rival");
    // Only two players around, after the podium's three: both listed, from rank 4.
    EXPECT_EQ(Rows(view),
              (std::vector<Row>{{"4", "RIVAL3", "100", false}, {"5", "NAMELESS RIVAL", "50", false}}));
}

namespace {

// News pictures from a web server of the test's own on 127.0.0.1.
class PictureServer {
public:
    // Once the constructor returns, the server answers requests. A path without a handler, such as
    // /missing.png, gets a 404 from the library.
    PictureServer() {
        _server.Get("/ok.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(PngBytes(), "image/png");
        });
        // The content type claims a picture, so only a look at the bytes can tell that it is none.
        _server.Get("/garbage.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("<html>not a picture</html>", "image/png");
        });
        // Binding happens on this thread, before the listener starts, so the port is known by the
        // time Url is called.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Waits for the listener to run; otherwise a short test could reach stop() before there is
        // anything to stop.
        while (!_server.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~PictureServer() {
        // stop() makes listen_after_bind return, which lets the join finish. Destroying a thread
        // that is still joinable would end the process.
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

class NewsPopup : public ChestRun {
protected:
    // The service's news replaced by these bodies, newest first.
    void StartWith(const std::vector<json>& bodies) {
        // All entries carry the same timestamp, so they differ in order only by their place in the
        // array and in their numbered ids.
        json news = json::array();
        int n = 0;
        for (const json& body : bodies)
            news.push_back({{"NewsId", "news-" + std::to_string(++n)},
                            {"Timestamp", "2024-05-01T09:00:00Z"},
                            {"Title", "t"},
                            {"Body", body}});
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete on disk before the service starts.
        std::ofstream(content.path() / "news.json") << json{{"News", news}}.dump();
        StartService();
        StartGame();
    }
    std::vector<NewsItem*> Open() {
        SceneControl::Instance()->LoadPopupScene(SceneName::NEWS, nullptr, nullptr);
        // Waits for the first item in the list, not for the pictures; a test that checks pictures
        // has to wait for them itself.
        EXPECT_TRUE(Pump([&] {
            auto* view = ScreenObject<NewsScreenViewHandler>(*runtime, SceneName::NEWS);
            return view && view->newsContainer->childCount() > 0;
        }));
        std::vector<NewsItem*> items;
        for (auto* child :
             ScreenObject<NewsScreenViewHandler>(*runtime, SceneName::NEWS)->newsContainer->children())
            items.push_back(child->GetComponent<NewsItem>());
        return items;
    }
    // With no actionText the key is left out altogether, which is not the same as sending an empty
    // text.
    static json Entry(const std::string& title, const std::string& image, const std::string& url = "",
                      std::optional<std::string> actionText = std::nullopt) {
        json entry = {{"title", title}, {"image", image}, {"body", "b " + title}, {"actionUrl", url}};
        if (actionText)
            entry["actionText"] = *actionText;
        return entry;
    }
    // GoogleTest builds a new fixture for each test, so each one gets its own server and port.
    PictureServer pictures;
};

} // namespace

TEST_F(NewsPopup, PicturesLandInTheirOwnItemsAndBrokenOnesKeepThePlaceholder) {
    StartWith({{{"default", Entry("A", pictures.Url("/ok.png"))}, {"pt-BR", Entry("B", "")}},
               {{"default", Entry("missing", pictures.Url("/missing.png"))}},
               {{"default", Entry("garbage", pictures.Url("/garbage.png"))}},
               {{"default", Entry("", "")}}});
    auto items = Open();
    ASSERT_EQ(items.size(), 4u);
    auto* view = ScreenObject<NewsScreenViewHandler>(*runtime, SceneName::NEWS);
    // The items are already there at this point, but the indicator is still showing.
    EXPECT_TRUE(view->loadingContainer->activeSelf());
    // Both failures are awaited through the log. Without this the placeholder checks below could
    // pass merely because the downloads had not finished.
    ASSERT_TRUE(Pump([&] { return log.Contains("not loaded") && log.Contains("not an image"); }, 10s));
    ASSERT_TRUE(
        Pump([&] { return items[0]->image->sprite != Nimbrel::Content::NewsPicturePlaceholder; }, 10s));

    EXPECT_EQ(items[0]->title->text, "A") << "no pt-BR culture on this device";
    // The sprite is named after the full address, and the size read from the picture is registered
    // under that same name.
    EXPECT_EQ(items[0]->image->sprite, "Downloaded/" + pictures.Url("/ok.png"));
    EXPECT_EQ(Engine::SpriteSizeRegistry::TryGetSize(items[0]->image->sprite), (Engine::Vector2{64, 32}));
    EXPECT_EQ(items[1]->image->sprite, Nimbrel::Content::NewsPicturePlaceholder);
    EXPECT_EQ(items[2]->image->sprite, Nimbrel::Content::NewsPicturePlaceholder);
    // Empty fields hide their widgets.
    EXPECT_FALSE(items[3]->title->gameObject().activeSelf());
    // An empty image address hides the widget, unlike a failed download, which keeps it visible
    // with the placeholder.
    EXPECT_FALSE(items[3]->image->gameObject().activeSelf());
    // This entry has an empty actionUrl, so it offers no button.
    EXPECT_FALSE(items[0]->callToAction->gameObject().activeSelf());

    // The loading indicator goes a second after the list is built.
    ASSERT_TRUE(Pump([&] { return !view->loadingContainer->activeSelf(); }, 5s));
    EXPECT_EQ(view->newsBg->siblingIndex(), 0);
}

TEST_F(NewsPopup, TheDeviceCultureChoosesItsOwnTexts) {
    StartWith({{{"default", Entry("A", "")}, {"pt-BR", Entry("B", "")}}});
    // StartWith has already launched the game, so that launch is ended first and the culture is
    // set as part of the next start.
    StopGame();
    // A new launch on a device set to Brazilian Portuguese.
    StartGame([&] { runtime->device().uiCulture = "pt-BR"; });
    auto items = Open();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->title->text, "B");
    EXPECT_EQ(items[0]->body->text, "b B");
}

TEST_F(NewsPopup, ActionAddressesOpenOnlyForTheWebAndTheStore) {
    StartWith({{{"default", Entry("web", "", "https://example.org/news", "Read")}},
               {{"default", Entry("hostile", "", "javascript:alert(1)", "Go")}}});
    auto items = Open();
    ASSERT_EQ(items.size(), 2u);
    Frames(2);
    auto label = [](NewsItem* item) {
        return item->callToAction->gameObject().GetComponentInChildren<Engine::Text>(true)->text;
    };
    EXPECT_EQ(label(items[0]), "Read");
    // Both buttons are tapped, but a single address is opened; the other one leaves a line in the
    // log instead.
    TapOn(items[0]->callToAction->gameObject());
    TapOn(items[1]->callToAction->gameObject());
    EXPECT_EQ(runtime->application().openedUrls(), (std::vector<std::string>{"https://example.org/news"}));
    EXPECT_TRUE(log.Contains("News action refused, not a web or store address: javascript:alert(1)"));

    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme is matched without regard to case, so HTTPS passes. The start alone does not
    // decide: an address that begins with https but holds a line break is refused, and so is an
    // empty one.
    for (const Case& c : {Case{"http://a.example/x", true}, Case{"HTTPS://a.example", true},
                          Case{"market://details?id=x", true}, Case{"file:///etc/passwd", false},
                          Case{"intent://x#Intent;end", false}, Case{"https://a.example/\nfile:///x", false},
                          Case{"", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(NewsScreenViewHandler::IsOpenableAddress(c.url), c.opens);
    }
}

TEST(DownloadedPicture, ReadsTheSizeOfPicturesAndRefusesTheRest) {
    // JPEG stores the height before the width and GIF the width first, yet both cases expect 80 x
    // 48, so a reader that swaps the two fails here. The explicit lengths keep the zero bytes.
    std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x00\x30\x00\x50", 17);
    std::string gif("GIF89a\x50\x00\x30\x00", 10);
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<Engine::Vector2> size;
    };
    std::string zeroPng = PngBytes();
    // Byte 19 is the lowest of the four width bytes and the other three are zero already, so this
    // one change makes the whole width 0.
    zeroPng[19] = 0; // width 0
    for (const Case& c : std::vector<Case>{{"png", PngBytes(), Engine::Vector2{64, 32}},
                                           {"jpeg", jpeg, Engine::Vector2{80, 48}},
                                           {"gif", gif, Engine::Vector2{80, 48}},
                                           {"html", "<html></html>", std::nullopt},
                                           {"empty", "", std::nullopt},
                                           {"cut png", PngBytes().substr(0, 20), std::nullopt},
                                           {"cut jpeg", jpeg.substr(0, 12), std::nullopt},
                                           {"zero width", zeroPng, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        auto picture = DownloadedPicture::Read(c.bytes);
        // ASSERT leaves the test when the two disagree, so c.size is known to hold a value
        // wherever picture does.
        ASSERT_EQ(picture.has_value(), c.size.has_value());
        if (picture) {
            EXPECT_EQ(picture->size, *c.size);
        }
    }
}
