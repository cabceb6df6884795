#pragma once

#include "engine/Result.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

// How the in-app browser page looks. Colours are "#RRGGBB"; font sizes are texts, as the page bar
// takes them. Empty means the browser's default.
struct InAppBrowserOptions {
    std::string PageTitle;
    std::string BackButtonText;
    std::string BarBackgroundColor;
    std::string TextColor;
    bool HidesHistoryButtons = false;
    bool HidesTopBar = false;
    std::string TitleFontSize;
    std::string BackButtonFontSize;

    bool operator==(const InAppBrowserOptions&) const = default;
};

struct InAppBrowserPage {
    std::string Url;
    InAppBrowserOptions Options;

    bool operator==(const InAppBrowserPage&) const = default;
};

// A web page shown over the game. Pages opened are recorded and handed to the device's browser
// when one is attached. Only http and https addresses open: a web view given a file or script
// address would read the app's own files.
class InAppBrowser {
public:
    using Device = std::function<void(const InAppBrowserPage&)>;

    Result<void> Open(const std::string& url, const InAppBrowserOptions& options = {});
    void Close() { _open = false; }
    bool isOpen() const { return _open; }

    const std::vector<InAppBrowserPage>& openedPages() const { return _pages; }
    void SetDevice(Device device) { _device = std::move(device); }

private:
    std::vector<InAppBrowserPage> _pages;
    Device _device;
    bool _open = false;
};

} // namespace Engine
