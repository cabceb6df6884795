/*
 * Tests two recorders of device requests: haptics keep each request in order and pass it on to a
 * device callback, and the in-app browser keeps the pages it agreed to open.
 */
#include "engine/Haptics.h"
#include "engine/InAppBrowser.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Haptics, RequestsAreRecordedInOrderAndReachTheDevice) {
    Haptics haptics;
    std::vector<HapticEvent> device;
    haptics.SetDevice([&](const HapticEvent& e) { device.push_back(e); });
    haptics.Impact(HapticImpact::Medium);
    haptics.Vibrate(3000);
    // An impact has duration 0, and a vibration keeps Medium in its unused impact field; the
    // comparison covers both.
    const std::vector<HapticEvent> expected{{HapticEvent::Kind::Impact, HapticImpact::Medium, 0},
                                            {HapticEvent::Kind::Vibration, HapticImpact::Medium, 3000}};
    EXPECT_EQ(haptics.events(), expected);
    EXPECT_EQ(device, expected);
}

TEST(InAppBrowser, OpensWebAddressesOnly) {
    InAppBrowser browser;
    InAppBrowserOptions options;
    options.PageTitle = "Contact us";
    options.BarBackgroundColor = "#000000";
    options.TitleFontSize = "16";
    EXPECT_TRUE(browser.Open("https://example.com/contact", options).ok());
    EXPECT_TRUE(browser.isOpen());
    // Two foreign schemes, an empty address, and a web scheme without a host. None may add to
    // openedPages, which is checked after the loop.
    for (const char* refused : {"file:///data/app/prefs.xml", "javascript:alert(1)", "", "https://"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(browser.Open(refused).ok());
    }
    ASSERT_EQ(browser.openedPages().size(), 1u);
    EXPECT_EQ(browser.openedPages()[0], (InAppBrowserPage{"https://example.com/contact", options}));
}
