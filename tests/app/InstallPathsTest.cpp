/*
 * Checks how InstallPaths::Find settles its paths, first with no folder named and then with one.
 * The content folder is the part a caller can replace, while the backend is still found beside the
 * executable. The tests read real files, so the build folder has to be laid out before they run.
 */
#include "app/InstallPaths.h"
#include "content/core/ContentFolder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using Nimbrel::App::InstallPaths;

namespace {

// This test runs from the build folder, which is laid out as an install is.
TEST(InstallPathsTest, FindsEveryPartInTheExecutablesTree) {
    auto paths = InstallPaths::Find({});
    ASSERT_TRUE(paths.ok()) << paths.error().Message;
    const auto tree = Nimbrel::Content::InstallTree();
    // With an empty tree the expected path below would turn into a relative one.
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(paths->Content, tree / "share" / "nimbrel" / "content");
    EXPECT_EQ(paths->Content, Nimbrel::Content::ContentFolder());
    for (const auto& file : {paths->BackendExecutable, paths->MatchServerScript, paths->ServicesSettings(),
                             paths->BackendContent() / "catalog.json", paths->MatchRules() / "rules.js"}) {
        SCOPED_TRACE(file.string());
        EXPECT_TRUE(std::filesystem::is_regular_file(file));
    }
}

TEST(InstallPathsTest, ANamedContentFolderReplacesTheTreesOwn) {
    TempFolder folder;
    auto named = InstallPaths::Find(folder.path());
    ASSERT_TRUE(named.ok()) << named.error().Message;
    EXPECT_EQ(named->Content, folder.path());
    // Derived from the content folder, so it moves along with the named one.
    EXPECT_EQ(named->ServicesSettings(), folder.path() / "app" / "services.json");
    // The services still come from the executable's tree.
    EXPECT_TRUE(std::filesystem::is_regular_file(named->BackendExecutable));

    // A named folder that does not exist is an error; Find does not fall back to the tree's own.
    auto missing = InstallPaths::Find(folder / "absent");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().Message.find("no content folder at"), std::string::npos);
}

} // namespace
