/*
 * Checks the address's scheme, then records the page, marks the browser open and calls the device;
 * a refused address changes nothing.
 */
#include "engine/InAppBrowser.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {
bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    return s.size() > prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               // tolower needs a value that fits unsigned char, and a plain char may be negative.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}
} // namespace

Result<void> InAppBrowser::Open(const std::string& url, const InAppBrowserOptions& options) {
    if (!StartsWithNoCase(url, "https://") && !StartsWithNoCase(url, "http://"))
        return Result<void>::Fail("the in-app browser opens only web addresses");
    InAppBrowserPage page{url, options};
    _pages.push_back(page);
    _open = true;
    if (_device)
        _device(page);
    return Ok();
}

} // namespace Engine
