/*
 * Checks the identifier a device keeps in a file, and the application's record of quitting and
 * opened links. Device::Open creates the identifier in a new folder or reads the one already
 * there, so opening twice stands for two runs of the program. The tests cover its format, file
 * permissions, racing starts and damaged content, each in a temporary folder of its own.
 */
#include "engine/Device.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <vector>

using namespace Engine;

namespace {

// Reports a failure and returns an empty string, because ASSERT macros can't be used in a function
// that returns a value. The callers' length checks then fail as well.
std::string OpenIdentifier(const std::filesystem::path& folder) {
    auto device = Device::Open(folder);
    if (!device) {
        ADD_FAILURE() << device.error().Message;
        return {};
    }
    return device->uniqueIdentifier();
}

mode_t PermissionsOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Drops the file type bits, so a folder and a file compare by permissions alone.
    return info.st_mode & 0777;
}

} // namespace

TEST(Device, IdentifierIsKeptPerFolderPrivatelyAndNeverLogged) {
    TempFolder root;
    const auto data = root / "data";
    // Starts capturing before the first Open, so that messages from creating the identifier are
    // searched too.
    CapturedLog log;

    const std::string first = OpenIdentifier(data);
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(OpenIdentifier(data), first); // the next run

    EXPECT_EQ(PermissionsOf(data), 0700u);
    EXPECT_EQ(PermissionsOf(data / Device::IdentifierFileName), 0600u);
    // No temporary files left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data), std::filesystem::directory_iterator()),
              1);

    const std::string other = OpenIdentifier(root / "other");
    EXPECT_EQ(other.size(), 32u);
    EXPECT_NE(other, first);

    for (const std::string& id : {first, other})
        EXPECT_FALSE(log.Contains(id));
}

TEST(Device, StartsRacingOnAFreshFolderAgreeOnOneIdentifier) {
    TempFolder root;
    const auto data = root / "data";
    // Sized before the threads start: each writes to its own element, so they need no lock and the
    // vector never reallocates under them.
    std::vector<std::string> seen(8);
    std::vector<std::thread> starts;
    for (std::string& id : seen)
        starts.emplace_back([&data, &id] {
            auto device = Device::Open(data);
            // A failed open leaves the element empty, which the comparison and the length check
            // after the join turn into a failure.
            if (device)
                id = device->uniqueIdentifier();
        });
    for (std::thread& t : starts)
        t.join();
    for (const std::string& id : seen)
        EXPECT_EQ(id, seen.front());
    EXPECT_EQ(seen.front().size(), 32u);
}

TEST(Device, DamagedIdentifierFileIsReportedAndLeftAlone) {
    TempFolder folder;
    const auto file = folder / Device::IdentifierFileName;
    // An empty file, 32 characters that aren't hexadecimal, and hexadecimal digits that are too
    // few: length and alphabet are each tested alone.
    for (const char* content : {"", "not-hex-not-hex-not-hex-not-hex!", "abc"}) {
        SCOPED_TRACE(content);
        // The temporary stream closes at the end of the statement, so the content is on file
        // before Open reads it.
        std::ofstream(file, std::ios::trunc) << content;
        auto device = Device::Open(folder.path());
        ASSERT_FALSE(device);
        EXPECT_NE(device.error().Message.find("damaged"), std::string::npos) << device.error().Message;
        std::ifstream in(file);
        std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, content);
    }
}

TEST(Application, QuitIsRecordedOnceAndLinksGoToTheOpener) {
    Application app;
    int quits = 0;
    Connection quitting = app.OnQuitting.Connect([&] { ++quits; });
    app.Quit();
    app.Quit();
    EXPECT_TRUE(app.isQuitting());
    EXPECT_EQ(quits, 1);

    // Recorded although no opener is set yet. The opener set afterwards receives later links only
    // and isn't given this one.
    app.OpenURL("https://example.com/before");
    std::vector<std::string> opened;
    app.SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    app.OpenURL("market://details?id=x");
    EXPECT_EQ(app.openedUrls(),
              (std::vector<std::string>{"https://example.com/before", "market://details?id=x"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=x"}));
}
