/*
 * Installs the build into a temporary prefix, checks which files landed there, and then plays one
 * match with the installed game. The steps build on each other: the install must exit with 0
 * before the tree is inspected, and the match runs the executable from that same prefix. Output,
 * trace and game data all sit under one temporary folder, whose data path later serves to look for
 * leftover processes.
 */
#include "tests/e2e/Peers.h"
#include "tests/e2e/ProcessSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace std::chrono_literals;
using NimbrelE2E::GameProcess;

namespace {

// Inside the folder, or the folder itself.
bool Within(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Works on the path text without touching the disk, so both paths must be in the same form.
    // /a/b against /a gives "b" and passes; /c against /a gives "../c" and fails. An equal path
    // gives "." and counts as inside.
    const auto relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// What cmake --install of this build gives runs on its own: a whole match from a folder outside
// the checkout, its services started from the installed tree.
TEST(InstallTest, TheInstalledTreePlaysAMatchOnItsOwn) {
    TempFolder folder;
    // The folder does not exist yet, which plain canonical would reject. Links in the temporary
    // path are resolved here because the symlink check below compares resolved targets with this
    // prefix as text.
    const auto prefix = std::filesystem::weakly_canonical(folder / "prefix");
    GameProcess install({"--install", NIMBREL_BINARY_DIR, "--prefix", prefix.string()},
                        folder / "install.txt", NIMBREL_CMAKE_COMMAND);
    ASSERT_EQ(install.Wait(120s), 0) << NimbrelE2E::ReadAll(folder / "install.txt.err");

    const auto shared = prefix / "share" / "nimbrel";
    for (const auto& file :
         {prefix / "bin" / "nimbrel", prefix / "bin" / "nimbrel-backend",
          shared / "content/app/services.json", shared / "content/backend/catalog.json",
          shared / "content/backend/cloudscript/main.js", shared / "content/rules/rules.js",
          shared / "content/localization/shell.tsv", shared / "match/server.js",
          shared / "match/package.json", shared / "match/node_modules/socket.io/package.json"}) {
        SCOPED_TRACE(file.string());
        EXPECT_TRUE(std::filesystem::is_regular_file(file));
    }
    // Only what the game reads: no sources, and nothing that leads back into the checkout.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix)) {
        const auto& path = entry.path();
        if (Within(path, shared / "content")) {
            EXPECT_NE(path.extension(), ".cpp") << path;
            EXPECT_NE(path.extension(), ".h") << path;
            EXPECT_NE(path.filename(), "CMakeLists.txt") << path;
        }
        if (entry.is_symlink()) {
            // The iterator does not descend into linked directories by default, so a link is
            // judged by where its target resolves to.
            EXPECT_TRUE(Within(std::filesystem::weakly_canonical(path), prefix)) << path;
        }
    }

    const auto work = folder / "work";
    std::filesystem::create_directories(work);
    const auto trace = folder / "trace.jsonl";
    GameProcess game({"--autoplay", "--clock", "fast", "--until", "match_end", "--time-limit", "240",
                      "--data-dir", (folder / "data").string(), "--trace", trace.string()},
                     folder / "game.txt", (prefix / "bin" / "nimbrel").string(), work);
    EXPECT_EQ(game.Wait(270s), 0) << NimbrelE2E::ReadAll(folder / "game.txt.err");
    EXPECT_FALSE(NimbrelE2E::Matching(NimbrelE2E::ReadTrace(trace), {{"kind", "match_end"}}).empty());
    // Child processes may need a moment to disappear after the game has exited, so this polls for
    // up to 5 s instead of looking once.
    EXPECT_TRUE(NimbrelE2E::WaitUntil(
        [&] { return NimbrelE2E::ProcessesMentioning((folder / "data").string()).empty(); }, 5s));
}

} // namespace
