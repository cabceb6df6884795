#include "home/news/NewsScreenViewHandler.h"

#include "engine/Button.h"
#include "engine/Completion.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/RequiredReference.h"
#include "engine/Runtime.h"
#include "engine/SpriteSizeRegistry.h"
#include "engine/Text.h"
#include "home/news/DownloadedPicture.h"
#include "home/news/NewsItem.h"
#include "platform/HttpClient.h"
#include "platform/backend/TitleModels.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {

using nlohmann::json;

// The store app's own links, as the action of an update notice.
constexpr const char* kStoreScheme = "market://";
constexpr bool kUnscaled = true;
constexpr std::size_t kLargestPicture = 4 * 1024 * 1024;

// A field counts only when it is a non-empty string.
std::optional<std::string> Field(const json& entry, const char* name) {
    auto found = entry.find(name);
    if (found == entry.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
        return std::nullopt;
    return found->get<std::string>();
}

bool StartsWith(const std::string& text, const char* prefix) {
    const std::string_view p(prefix);
    if (text.size() < p.size())
        return false;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != p[i])
            return false;
    return true;
}

void Show(Engine::Component* widget, bool shown) {
    if (widget)
        widget->gameObject().SetActive(shown);
}

} // namespace

NewsScreenViewHandler::NewsScreenViewHandler() = default;
NewsScreenViewHandler::~NewsScreenViewHandler() = default;

void NewsScreenViewHandler::Awake() {
    Engine::RequireReference(*this, newsContainer, "newsContainer");
    Engine::RequireReference(*this, loadingContainer, "loadingContainer");
}

bool NewsScreenViewHandler::IsOpenableAddress(const std::string& url) {
    // Whitespace or control characters could smuggle a second address past a later reader.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F)
            return false;
    return StartsWith(url, "https://") || StartsWith(url, "http://") || StartsWith(url, kStoreScheme);
}

void NewsScreenViewHandler::ReleaseDownloads() {
    _downloads.reset();
}

void NewsScreenViewHandler::PopulateNews(const std::vector<Platform::Backend::TitleNewsItem>& news) {
    auto& rt = Engine::Runtime::Current();
    const std::string culture = rt.device().uiCulture;
    for (const auto& entry : news) {
        auto* object = rt.Instantiate(newsItemTemplate, newsContainer);
        auto* item = object ? object->GetComponent<NewsItem>() : nullptr;
        if (!item)
            continue;
        const json document = json::parse(entry.Body, nullptr, false);
        json fields = json::object();
        if (document.is_object()) {
            if (auto own = document.find(culture); own != document.end() && own->is_object())
                fields = *own;
            else if (auto fallback = document.find("default");
                     fallback != document.end() && fallback->is_object())
                fields = *fallback;
        }
        const auto title = Field(fields, "title");
        Show(item->title, title.has_value());
        if (title && item->title)
            item->title->text = *title;

        const auto image = Field(fields, "image");
        Show(item->image, image.has_value());
        if (image && item->image)
            StartRoutine(LoadImage(*image, item->image));

        const auto body = Field(fields, "body");
        Show(item->body, body.has_value());
        if (body && item->body) {
            item->body->text = *body;
            Engine::Ref<Engine::Text> label(item->body);
            rt.tweens().DelayedCall(
                kBodyFitSeconds,
                [label] {
                    if (auto* text = label.get()) {
                        auto& rect = Engine::RectTransform::Ensure(text->gameObject());
                        rect.SetSizeDelta({rect.sizeDelta().x, text->preferredHeight()});
                    }
                },
                kUnscaled);
        }

        const auto action = Field(fields, "actionUrl");
        Show(item->callToAction, action.has_value());
        if (action && item->callToAction) {
            if (auto text = fields.find("actionText"); text != fields.end() && text->is_string())
                if (auto* label = item->callToAction->gameObject().GetComponentInChildren<Engine::Text>(true))
                    label->text = text->get<std::string>();
            item->callToAction->onClick.AddListener(
                [url = *action] {
                    if (!IsOpenableAddress(url)) {
                        Engine::Log::Warning("News action refused, not a web or store address: " + url);
                        return;
                    }
                    Engine::Runtime::Current().application().OpenURL(url);
                },
                item);
        }
        object->SetAsLastSibling();
    }
    Engine::Ref<NewsScreenViewHandler> self(this);
    rt.tweens().DelayedCall(
        kShowSeconds,
        [self] {
            auto* view = self.get();
            if (!view)
                return;
            if (view->loadingContainer)
                view->loadingContainer->SetActive(false);
            if (view->newsBg)
                view->newsBg->SetAsFirstSibling();
        },
        kUnscaled);
}

Engine::Routine NewsScreenViewHandler::LoadImage(std::string url, Engine::Image* target) {
    if (!_downloads) {
        Platform::HttpClientOptions options;
        options.MaxAnswerBytes = kLargestPicture;
        _downloads = std::make_unique<Platform::HttpClient>(Engine::Runtime::Current().mainThread(), options);
    }
    Engine::Ref<Engine::Image> image(target);
    Engine::Completion<Platform::HttpResult> done;
    _downloads->Get(url, {}, done.Callback());
    const Platform::HttpResult& result = co_await done;
    // A failed download, an error page or bytes that are no picture keep the placeholder.
    if (!result.ok() || result.response().Status != 200) {
        Engine::Log::Warning("News picture not loaded: " + url);
        co_return;
    }
    const auto picture = DownloadedPicture::Read(result.response().Body);
    if (!picture) {
        Engine::Log::Warning("News picture is not an image: " + url);
        co_return;
    }
    const std::string sprite = "Downloaded/" + url;
    Engine::SpriteSizeRegistry::Register(sprite, picture->size);
    if (auto* shown = image.get())
        shown->sprite = sprite;
}
