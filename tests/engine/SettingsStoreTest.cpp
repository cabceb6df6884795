/*
 * Puts one settings interface through the same cases on a memory store and on an SQLite file
 * store, then tests what matters only for a file. The shared cases get a fresh store each from the
 * fixture. The file cases reopen a database after its writer has closed it, try paths that cannot
 * serve, and kill a forked writer mid-stream to compare the writes it acknowledged over a pipe
 * with what the file still holds. Questions about the file itself go through a separate raw SQLite
 * connection, so the answers do not depend on the store's own code.
 */
#include "engine/MemorySettingsStore.h"
#include "engine/SqliteSettingsStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <limits>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Engine;

namespace {

// Records a failed open as a test failure and returns null, since the ASSERT macros cannot be used
// in a function that returns a value. The test goes on after that, so callers still have to check
// for null.
std::unique_ptr<SqliteSettingsStore> OpenOrFail(const std::filesystem::path& path) {
    auto opened = SqliteSettingsStore::Open(path);
    if (!opened) {
        ADD_FAILURE() << opened.error().Message;
        return nullptr;
    }
    return std::move(*opened);
}

// Runs one statement on its own connection and returns the first column of the first row as text.
// Failures come back as bracketed words, so a comparison with "wal" or "ok" fails and prints how
// far the call got.
std::string Pragma(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string answer = "(cannot open)";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        answer = "(no answer)";
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // Finalizing has to come before closing, because sqlite3_close refuses while a statement
        // is alive. A null statement, left by a failed prepare, is a no-op here.
        sqlite3_finalize(statement);
    }
    // Runs after a failed open too: SQLite usually hands out a connection even then, and it must
    // be released.
    sqlite3_close(db);
    return answer;
}

} // namespace

// The same behaviour from both stores: the game's tests run on one and the app on the other.
class SettingsStoreContract : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::string(GetParam()) == "memory")
            _store = std::make_unique<MemorySettingsStore>();
        else
            _store = OpenOrFail(_folder / "settings.db");
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so store() does
        // not dereference a null pointer.
        ASSERT_NE(_store, nullptr);
    }
    SettingsStore& store() { return *_store; }

private:
    // Members are destroyed in reverse order, so the store, declared below, is gone before the
    // folder object is.
    TempFolder _folder;
    std::unique_ptr<SettingsStore> _store;
};

TEST_P(SettingsStoreContract, MissingKeysAndOtherTypesReadTheDefault) {
    ASSERT_TRUE(store().SetInt("an_int", 7));
    ASSERT_TRUE(store().SetFloat("a_float", 2.5f));
    ASSERT_TRUE(store().SetString("a_string", "text"));
    ASSERT_TRUE(store().SetString("an_empty_string", ""));

    // One row lists what the three getters answer for a key. Only the getter of the stored type
    // sees the value: "an_int" holds 7, yet GetFloat gives the default -1.5 and not 7.0.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"missing", -1, -1.5f, "default"},  {"an_int", 7, -1.5f, "default"},
        {"a_float", -1, 2.5f, "default"},   {"a_string", -1, -1.5f, "text"},
        {"an_empty_string", -1, -1.5f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // HasKey looks at presence alone, whatever the type of the stored value.
        EXPECT_EQ(store().HasKey(c.key), std::string(c.key) != "missing");
        EXPECT_EQ(store().GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store().GetFloat(c.key, -1.5f), c.asFloat);
        EXPECT_EQ(store().GetString(c.key, "default"), c.asString);
    }
    EXPECT_EQ(store().GetInt("missing"), 0);
    EXPECT_EQ(store().GetFloat("missing"), 0.0f);
    EXPECT_EQ(store().GetString("missing"), "");
}

TEST_P(SettingsStoreContract, SetReplacesValueAndTypeAndDeletesForget) {
    ASSERT_TRUE(store().SetInt("k", 1));
    ASSERT_TRUE(store().SetString("k", "now text"));
    // A key holds one value of one type, so the text has pushed out the integer: the answer is the
    // default -1, not the old 1.
    EXPECT_EQ(store().GetInt("k", -1), -1);
    EXPECT_EQ(store().GetString("k"), "now text");
    ASSERT_TRUE(store().SetInt("other", 2));

    ASSERT_TRUE(store().DeleteKey("k"));
    EXPECT_FALSE(store().HasKey("k"));
    EXPECT_TRUE(store().HasKey("other"));
    // Deleting a key that does not exist counts as success.
    ASSERT_TRUE(store().DeleteKey("never_set"));

    ASSERT_TRUE(store().DeleteAll());
    EXPECT_FALSE(store().HasKey("other"));
    // An emptied store has to go on accepting writes.
    ASSERT_TRUE(store().SetInt("after", 3));
    EXPECT_EQ(store().GetInt("after"), 3);
    EXPECT_TRUE(store().Save());
}

TEST_P(SettingsStoreContract, ValuesAndKeysComeBackByteForByte) {
    // Serves as key and as value. The quote would end a literal if the store pasted text into its
    // SQL instead of binding it.
    const std::string hostile = "'; DROP TABLE settings; --";
    // The explicit length keeps the NUL and the "b" after it. Built from the pointer alone, the
    // string would end at "a" and the case would prove nothing.
    const std::string withNul("a\0b", 3);
    ASSERT_TRUE(store().SetString(hostile, hostile));
    ASSERT_TRUE(store().SetString("nul", withNul));
    ASSERT_TRUE(store().SetString("unicode", "Jogar \xE2\x9C\x88 \xF0\x9F\x8E\x88"));
    ASSERT_TRUE(store().SetInt("min", std::numeric_limits<int>::min()));
    ASSERT_TRUE(store().SetInt("max", std::numeric_limits<int>::max()));
    // One third has no exact binary or short decimal form, so a trip through rounded text would
    // fail the exact comparison below.
    ASSERT_TRUE(store().SetFloat("third", 1.0f / 3.0f));
    ASSERT_TRUE(store().SetFloat("infinite", std::numeric_limits<float>::infinity()));

    EXPECT_EQ(store().GetString(hostile), hostile);
    EXPECT_EQ(store().GetString("nul"), withNul);
    EXPECT_EQ(store().GetString("unicode"), "Jogar \xE2\x9C\x88 \xF0\x9F\x8E\x88");
    EXPECT_EQ(store().GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store().GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store().GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(store().GetFloat("infinite"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(store().HasKey("max"));
}

TEST_P(SettingsStoreContract, NaNIsRefusedAndLeavesTheOldValue) {
    ASSERT_TRUE(store().SetFloat("scale", 1.5f));
    // SQLite turns a bound NaN into NULL, so it could not be read back as a float. Both stores
    // refuse it instead, and the 1.5 stays.
    EXPECT_FALSE(store().SetFloat("scale", std::nanf("")));
    EXPECT_EQ(store().GetFloat("scale"), 1.5f);
}

// Runs each TEST_P above once per name, and the names are the strings that SetUp compares.
INSTANTIATE_TEST_SUITE_P(Stores, SettingsStoreContract, ::testing::Values("memory", "sqlite"));

TEST(SqliteSettingsStore, ReopenedFileKeepsEveryValue) {
    TempFolder folder;
    const auto path = folder / "settings.db";
    {
        // This store lives only in the inner block. It is closed before the second open, which
        // therefore reads what reached the file.
        auto store = OpenOrFail(path);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetInt("total_victories", 12));
        ASSERT_TRUE(store->SetFloat("DebugTimeScale", 0.25f));
        ASSERT_TRUE(store->SetString("game_language", "pt-BR"));
        ASSERT_TRUE(store->SetInt("deleted", 1));
        ASSERT_TRUE(store->DeleteKey("deleted"));
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("total_victories"), 12);
    EXPECT_EQ(store->GetFloat("DebugTimeScale"), 0.25f);
    EXPECT_EQ(store->GetString("game_language"), "pt-BR");
    EXPECT_FALSE(store->HasKey("deleted"));
    // WAL mode is recorded in the database file, which is why a separate connection can see it.
    EXPECT_EQ(Pragma(path, "PRAGMA journal_mode"), "wal");
}

TEST(SqliteSettingsStore, FilesThatCannotServeAreReportedWithTheirCause) {
    TempFolder folder;
    struct Case {
        // The maker runs inside the loop, not when the table is built, so a failure while
        // preparing a file is reported under the name of its case.
        const char* name;
        std::function<std::filesystem::path()> make;
        int code;
        const char* fragment;
    };
    const Case cases[] = {
        {"not a database",
         [&] {
             auto path = folder / "garbage.db";
             // The temporary stream is closed at the end of this statement, so the bytes are
             // written out before the path is used.
             std::ofstream(path) << std::string(8192, 'x');
             return path;
         },
         SqliteSettingsStore::ErrorCorrupt, "corrupt"},
        {"damaged page",
         [&] {
             auto path = folder / "damaged.db";
             {
                 auto store = OpenOrFail(path);
                 // 400 values of 100 bytes make at least 40,000 bytes, enough for the range
                 // damaged below to lie well inside the file.
                 for (int i = 0; store && i < 400; ++i)
                     EXPECT_TRUE(store->SetString("key " + std::to_string(i), std::string(100, 'v')));
             }
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             // Overwrites bytes 8192 to 20479. The start of the file stays intact, so it still
             // looks like a database, and Open has to look further than the header to report the
             // damage.
             file.seekp(4096 * 2);
             std::string junk(4096 * 3, '\xA5');
             file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
             return path;
         },
         SqliteSettingsStore::ErrorCorrupt, "corrupt"},
        {"missing folder", [&] { return folder / "no" / "such" / "settings.db"; },
         SqliteSettingsStore::ErrorOpen, "cannot open"},
        {"a folder", [&] { return folder.path(); }, SqliteSettingsStore::ErrorOpen, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = c.make();
        auto opened = SqliteSettingsStore::Open(path);
        // Has to be fatal: the lines below read the error, which a successful open does not have.
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().Code, c.code) << opened.error().Message;
        EXPECT_NE(opened.error().Message.find(c.fragment), std::string::npos) << opened.error().Message;
        EXPECT_NE(opened.error().Message.find(path.string()), std::string::npos) << opened.error().Message;
    }
}

namespace {

// What the writer child stores for write number i; the parent checks the same.
void WriteNumber(SettingsStore& store, int i, bool& ok) {
    // The type rotates with i % 3: write 6 stores the integer 42, write 7 the float 3.5 and write
    // 8 the text "value 8".
    std::string key = "k" + std::to_string(i);
    Result<void> done = i % 3 == 0   ? store.SetInt(key, i * 7)
                        : i % 3 == 1 ? store.SetFloat(key, static_cast<float>(i) * 0.5f)
                                     : store.SetString(key, "value " + std::to_string(i));
    // "last" is written only after the key itself succeeded, so finding i in "last" means that
    // write i came before it.
    ok = done.ok() && store.SetInt("last", i).ok();
}

void ExpectWriteNumber(SettingsStore& store, int i) {
    // Written numbers are zero or more, so the negative defaults below cannot be mistaken for a
    // stored value when a key is lost.
    std::string key = "k" + std::to_string(i);
    if (i % 3 == 0)
        EXPECT_EQ(store.GetInt(key, -1), i * 7) << key;
    else if (i % 3 == 1)
        EXPECT_EQ(store.GetFloat(key, -1.0f), static_cast<float>(i) * 0.5f) << key;
    else
        EXPECT_EQ(store.GetString(key), "value " + std::to_string(i)) << key;
}

// Leaves only through _exit, so the forked copy does not run the test program's exit handlers or
// flush its buffered output a second time. The codes 3, 4 and 5 tell the parent whether opening,
// storing or acknowledging failed.
[[noreturn]] void RunWriterChild(const std::filesystem::path& path, int ackFd) {
    // Never outlive the test if it dies first.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Opened after the fork, since an SQLite connection must not be carried from one process into
    // another.
    auto opened = SqliteSettingsStore::Open(path);
    if (!opened)
        ::_exit(3);
    for (int i = 0; i < 1000000; ++i) {
        bool ok = false;
        WriteNumber(**opened, i, ok);
        if (!ok)
            ::_exit(4);
        // Sent only once both values are stored. A pipe write this small is atomic, so a kill
        // cannot leave half a number in the pipe.
        if (::write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i))
            ::_exit(5);
    }
    ::_exit(0);
}

} // namespace

// A child writes and acknowledges each write over a pipe; it is killed mid-stream. Every write it
// acknowledged must be in the reopened file, and the file must be sound.
TEST(SqliteSettingsStore, EveryAcknowledgedWriteSurvivesAKill) {
    TempFolder folder;
    const auto path = folder / "settings.db";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        RunWriterChild(path, fds[1]);
    }
    ::close(fds[1]);

    std::vector<char> bytes;
    // Returns false on a time-out, an error or end of file. End of file can be seen only because
    // the parent has closed its own copy of the write end.
    auto readAvailable = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return false;
        char buffer[4096];
        ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            return false;
        bytes.insert(bytes.end(), buffer, buffer + n);
        return true;
    };
    // Enough acknowledged writes to be well inside the stream, bounded in time for slow disks.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Once reaped is true the child has been waited for, and its pid must not be signalled or
    // waited for again.
    int status = 0;
    bool reaped = false;
    // Whether the child has died is asked only when a read brings nothing. While numbers flow, the
    // loop just collects them.
    while (!reaped && bytes.size() / sizeof(int) < 150 && std::chrono::steady_clock::now() < deadline)
        if (!readAvailable(100))
            reaped = ::waitpid(child, &status, WNOHANG) == child;
    if (!reaped) {
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
    }
    // Numbers left in the pipe outlive the writer and are acknowledgements like the others, so
    // they are collected before the comparison.
    while (readAvailable(1000)) {
    }
    ::close(fds[0]);
    // A writer that exited by itself would mean that no write was interrupted, and the test would
    // show nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself with status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

    std::vector<int> acknowledged(bytes.size() / sizeof(int));
    std::memcpy(acknowledged.data(), bytes.data(), acknowledged.size() * sizeof(int));
    ASSERT_GE(acknowledged.size(), 10u);

    // Asked before the store reopens the file; "ok" is the answer SQLite gives when it finds no
    // damage.
    EXPECT_EQ(Pragma(path, "PRAGMA integrity_check"), "ok");
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    for (std::size_t n = 0; n < acknowledged.size(); ++n) {
        // Acknowledgements have to run 0, 1, 2 without a gap, or the stream itself was misread.
        ASSERT_EQ(acknowledged[n], static_cast<int>(n));
        ExpectWriteNumber(*store, acknowledged[n]);
        if (HasFailure())
            break; // the first lost write says enough
    }
    // The child may have finished one more write after its last acknowledgement, never fewer.
    EXPECT_GE(store->GetInt("last", -1), acknowledged.back());
    EXPECT_LE(store->GetInt("last", -1), acknowledged.back() + 1);
}
