/*
 * Checks the SQLite storage at the level of its transactions: what a query returns, what outlives
 * a commit, a rollback or an undone part, and when commits reach the disk. Storage keeps sessions,
 * player data and display names in memory once read, so several tests run steps on one storage and
 * compare its answers with those of a second one opened on the same file. Writes are made between
 * Begin or BeginRead and a commit or rollback, and a part opened inside must be kept or undone
 * before that. The last test leaves Storage aside and uses the statement cache directly on a
 * database in memory.
 */
#include "peers/backend/Storage.h"
#include "peers/backend/StatementCache.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace NimbrelBackendTest {
namespace {

using NimbrelBackend::ItemRow;
using NimbrelBackend::StatementCache;
using NimbrelBackend::Storage;
using NimbrelBackend::StorageError;

// Every test starts from two accounts. Alpha has one of each thing the queries ask for, and beta
// has nothing but the account, so an answer that belongs to the wrong player is easy to see.
class StorageTest : public ::testing::Test {
protected:
    using Step = std::function<void(Storage&)>;
    // Runs the steps on a fresh file holding the accounts, then compares what that storage, memory
    // and all, answers with what a storage opened afresh on the same file reads: once per check,
    // each inside a read transaction of both.
    static void
    KeptAgainstFresh(const std::vector<std::string>& accounts, const std::vector<Step>& steps,
                     std::size_t checks,
                     const std::function<void(std::size_t, Storage& kept, Storage& fresh)>& check) {
        // Each call gets its own folder, so cases cannot see each other's rows. It is declared
        // before the storages and therefore removed after they are closed.
        TempFolder caseFolder;
        auto opened = Storage::Open(caseFolder / "backend.sqlite");
        // A failed ASSERT leaves only this helper; the test that called it goes on with its next
        // case.
        ASSERT_TRUE(opened.ok());
        Storage& kept = **opened;
        kept.Begin();
        // The device id is made from the account's first letter, alpha giving device-a, so
        // accounts listed together should start with different letters.
        for (const auto& account : accounts)
            kept.CreateAccount(account, "device-" + account.substr(0, 1), "t0");
        kept.Commit();
        for (const Step& step : steps)
            step(kept);
        // Opened only now that all steps are done, so everything it answers has to come from the
        // file.
        auto fresh = Storage::Open(caseFolder / "backend.sqlite");
        ASSERT_TRUE(fresh.ok());
        for (std::size_t i = 0; i < checks; ++i) {
            kept.BeginRead();
            (*fresh)->BeginRead();
            check(i, kept, **fresh);
            kept.Commit();
            (*fresh)->Commit();
        }
    }

    // Everything is written in one transaction, since a test must find either the whole starting
    // state or none of it.
    void SetUp() override {
        auto opened = Storage::Open(folder / "backend.sqlite");
        ASSERT_TRUE(opened.ok()) << opened.error().Message;
        storage = std::move(*opened);
        storage->Begin();
        storage->CreateAccount("alpha", "device-a", "t0");
        storage->CreateAccount("beta", "device-b", "t0");
        storage->SetLastLogin("alpha", "t1");
        // The last argument is the form by which names are compared, here in lower case. The
        // caller does the folding; storage refuses a name whose folded form another account holds.
        ASSERT_TRUE(storage->SetDisplayName("alpha", "Alpha", "alpha"));
        storage->InsertItem(Item("alpha", "item-1"));
        storage->SetBalance("alpha", "GO", 40);
        storage->SetStatistic("alpha", "Trophies", 12);
        storage->SetPlayerData("alpha", false, "Arena", "arena-2", "t1");
        storage->Commit();
    }
    // A complete row in which only the owner and the instance id vary. The owner must be an
    // existing account, or the insert throws.
    static ItemRow Item(const std::string& player, const std::string& instance) {
        ItemRow item;
        item.InstanceId = instance;
        item.PlayerId = player;
        item.ItemId = "hull-mini";
        item.ItemClass = "hull";
        item.CatalogVersion = "1";
        item.DisplayName = "Hull";
        item.PurchaseDate = "t1";
        return item;
    }

    // The order of these two matters: members are destroyed in reverse, so the storage closes its
    // file before the folder is removed.
    TempFolder folder;
    std::unique_ptr<Storage> storage;
};

// Statements are kept between queries: a query for a player with nothing must not see the rows
// or parameters of the same query asked for another player just before, and the other way round.
TEST_F(StorageTest, AReusedQueryAnswersOnlyForItsOwnParameters) {
    struct Case {
        const char* Name;
        std::function<bool(Storage&, const std::string&)> HasAny;
    };
    // One row for each query that takes a player. The one-item row asks for item-1 in both cases:
    // the item exists, but it is alpha's, so under beta it must not be found.
    const Case cases[] = {
        {"display name", [](Storage& s, const std::string& p) { return s.DisplayName(p).has_value(); }},
        {"last login", [](Storage& s, const std::string& p) { return s.LastLogin(p).has_value(); }},
        {"items", [](Storage& s, const std::string& p) { return !s.Items(p).empty(); }},
        {"one item", [](Storage& s, const std::string& p) { return s.Item(p, "item-1").has_value(); }},
        {"balances", [](Storage& s, const std::string& p) { return !s.Balances(p).empty(); }},
        {"statistics", [](Storage& s, const std::string& p) { return !s.Statistics(p).empty(); }},
        {"player data", [](Storage& s, const std::string& p) { return !s.PlayerData(p, false).empty(); }},
        {"leaderboard position",
         [](Storage& s, const std::string& p) { return s.LeaderboardPosition("Trophies", p).has_value(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        storage->BeginRead();
        // The order yes, no, yes tests both directions: beta would show rows or a parameter left
        // over from alpha, and the second alpha would show a statement still standing at the end
        // of beta's empty result.
        EXPECT_TRUE(c.HasAny(*storage, "alpha"));
        EXPECT_FALSE(c.HasAny(*storage, "beta"));
        EXPECT_TRUE(c.HasAny(*storage, "alpha"));
        storage->Rollback();
    }
}

// A statement that failed stays usable for the next request, in the same transaction or the next.
TEST_F(StorageTest, AFailedStatementLeavesItsStatementUsable) {
    storage->Begin();
    // A taken name is an ordinary outcome, reported as false; the transaction stays open and the
    // next call in it must work.
    EXPECT_FALSE(storage->SetDisplayName("beta", "ALPHA", "alpha")) << "the name is taken, in any case";
    EXPECT_TRUE(storage->SetDisplayName("beta", "Beta", "beta"));
    storage->Commit();
    EXPECT_EQ(storage->DisplayName("beta"), "Beta");

    storage->Begin();
    // An unknown owner is an error and throws, so the transaction is rolled back before the next
    // one begins.
    EXPECT_THROW(storage->InsertItem(Item("nobody", "item-2")), StorageError) << "no such account";
    storage->Rollback();
    storage->Begin();
    // The same instance id as in the failed insert, so this also shows that the failure left no
    // row behind.
    storage->InsertItem(Item("beta", "item-2"));
    storage->Commit();
    ASSERT_EQ(storage->Items("beta").size(), 1u);
    EXPECT_EQ(storage->Items("beta")[0].InstanceId, "item-2");
    EXPECT_FALSE(storage->Item("nobody", "item-2").has_value());
}

// An operation taken for a reader that writes after all still commits what it wrote, and a
// rolled-back write is gone for the next reader.
TEST_F(StorageTest, AReadTransactionThatWritesCommitsOrRollsBackWhole) {
    // The first transaction commits 7. The second writes 9 and a statistic, then rolls both back,
    // so the third must read 7 and no statistics.
    storage->BeginRead();
    storage->SetBalance("beta", "GO", 7);
    storage->Commit();
    storage->BeginRead();
    storage->SetBalance("beta", "GO", 9);
    storage->SetStatistic("beta", "Trophies", 3);
    storage->Rollback();
    storage->BeginRead();
    EXPECT_EQ(storage->Balances("beta").at("GO"), 7);
    EXPECT_TRUE(storage->Statistics("beta").empty());
    storage->Rollback();
}

// A read transaction opens in the file only on a read that misses memory. Whatever came before,
// a write in it is still part of the transaction: kept on commit, gone on rollback, undone with
// its part; and it counts as open from BeginRead on, so others can join it.
TEST_F(StorageTest, AReadTransactionOpenedLateHoldsItsWritesAsOne) {
    // Puts the Arena value in memory. The cases that read it first then get their answer without
    // touching the file, so their write comes while nothing has been opened there.
    storage->BeginRead();
    ASSERT_EQ(storage->PlayerDatum("alpha", false, "Arena")->Value, "arena-2"); // now kept
    storage->Commit();
    struct Case {
        const char* Name;
        // Begins the transaction with the read that memory can answer; without it, the write is
        // the very first thing to happen.
        bool ReadKeptFirst;
        bool InPart;
        bool UndoPart;
        bool Commit;
        // The balance a later transaction must find. No value means that the currency must not be
        // there at all, which is different from a balance of 0.
        std::optional<int64_t> Balance;
    };
    // The row with an undone part that still commits has to lose its write, and the row with a
    // kept part that is rolled back has to lose it as well: keeping a part only hands its writes
    // to the transaction around it.
    const Case cases[] = {
        {"written first, committed", false, false, false, true, 9},
        {"written first, rolled back", false, false, false, false, std::nullopt},
        {"written after a kept read, committed", true, false, false, true, 9},
        {"written after a kept read, rolled back", true, false, false, false, std::nullopt},
        {"written in a kept part, rolled back", true, true, false, false, std::nullopt},
        {"written in a part undone, committed", true, true, true, true, std::nullopt},
        {"written in a part kept, committed", true, true, false, true, 9},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The codes run from C0 to C6, so a balance committed by one case cannot be mistaken for
        // the result of the next.
        const std::string code = "C" + std::to_string(round++); // a balance of the case's own
        storage->BeginRead();
        EXPECT_TRUE(storage->InTransaction());
        if (c.ReadKeptFirst) {
            EXPECT_EQ(storage->PlayerDatum("alpha", false, "Arena")->Value, "arena-2");
        }
        if (c.InPart)
            storage->BeginPart();
        storage->SetBalance("beta", code, 9);
        // The transaction began as a reader; its first write must turn it into a writer, whether
        // or not a part is open.
        EXPECT_TRUE(storage->Writing());
        // The part is closed before the transaction ends, as it lies inside it.
        if (c.InPart)
            c.UndoPart ? storage->UndoPart() : storage->KeepPart();
        c.Commit ? storage->Commit() : storage->Rollback();
        EXPECT_FALSE(storage->InTransaction());
        storage->BeginRead();
        const auto balances = storage->Balances("beta");
        // Looked up with contains first, because at would throw for a currency that is not there.
        EXPECT_EQ(balances.contains(code) ? std::optional<int64_t>(balances.at(code)) : std::nullopt,
                  c.Balance);
        storage->Rollback();
    }
}

// Sessions are kept in memory once read: after each of these, a lookup answers as the file does
// (read by a second storage with nothing kept), never with a session that was removed or undone.
TEST_F(StorageTest, AKeptSessionAnswersAsTheFileDoes) {
    // A session made at nowMs ends 100 ms later. One from time 0 has thus ended at 100, and a
    // login by the same player at 500 finds it over and removes it.
    auto login = [](const std::string& hash, const std::string& player, int64_t nowMs) {
        return [=](Storage& s) { s.CreateSession(hash, player, "t", nowMs, nowMs + 100); };
    };
    // The step is captured by value, as are the arguments of the other helpers, because the
    // returned function runs long after they are gone.
    auto committed = [](Step steps) {
        return [=](Storage& s) {
            s.Begin();
            steps(s);
            s.Commit();
        };
    };
    // The results are thrown away; the point of this step is that the sessions are in memory
    // before the next step changes the file.
    auto read = [](std::vector<std::string> hashes) {
        return [=](Storage& s) {
            s.BeginRead();
            for (const std::string& hash : hashes)
                s.FindSession(hash);
            s.Commit();
        };
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        std::vector<std::pair<std::string, bool>> Found;
    };
    // In the second case a1 has ended too, yet it must still be found: a login clears only its own
    // player's sessions, and FindSession is given no time to judge by.
    const Case cases[] = {
        {"a later login removes the player's ended session",
         {committed(login("a1", "alpha", 0)), read({"a1"}), committed(login("a2", "alpha", 500))},
         {{"a1", false}, {"a2", true}}},
        {"another player's login leaves it",
         {committed(login("a1", "alpha", 0)), read({"a1"}), committed(login("b1", "beta", 500))},
         {{"a1", true}, {"b1", true}}},
        {"a login undone leaves no session, though it was read before the undo",
         {[&](Storage& s) {
             s.Begin();
             login("a1", "alpha", 0)(s);
             // The transaction must see its own login. Reading it here also gives the session a
             // chance to stay in memory past the rollback, which is what the case is about.
             EXPECT_TRUE(s.FindSession("a1").has_value());
             s.Rollback();
         }},
         {{"a1", false}}},
        {"a login's part undone leaves no session",
         {[&](Storage& s) {
             s.Begin();
             s.BeginPart();
             login("a1", "alpha", 0)(s);
             EXPECT_TRUE(s.FindSession("a1").has_value());
             s.UndoPart();
             // Checked while the transaction is still open: undoing the part must take effect at
             // once and not only at the commit.
             EXPECT_FALSE(s.FindSession("a1").has_value());
             s.Commit();
         }},
         {{"a1", false}}},
        {"a removal undone brings the session back",
         {committed(login("a1", "alpha", 0)), read({"a1"}),
          [&](Storage& s) {
              s.Begin();
              login("a2", "alpha", 500)(s);
              // The login for a2 has just removed a1, so a1 must be gone inside this transaction
              // and back again after the rollback.
              EXPECT_FALSE(s.FindSession("a1").has_value());
              s.Rollback();
          }},
         {{"a1", true}, {"a2", false}}},
        {"more sessions than are kept",
         {[&](Storage& s) {
              // Even numbers go to beta and odd ones to alpha, all made at time 0, so none has
              // ended when the next is created. Alpha's login at 500 then removes the odd ones: m1
              // and m4999 are gone, m0 and m4998 remain. The answers must be right whether or not
              // a session was still in memory.
              s.Begin();
              for (int i = 0; i < 5000; ++i)
                  login("m" + std::to_string(i), i % 2 ? "alpha" : "beta", 0)(s);
              s.Commit();
          },
          [&](Storage& s) {
              std::vector<std::string> all;
              for (int i = 0; i < 5000; ++i)
                  all.push_back("m" + std::to_string(i));
              read(all)(s);
          },
          committed(login("a1", "alpha", 500))},
         {{"m0", true}, {"m1", false}, {"m4998", true}, {"m4999", false}, {"a1", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        KeptAgainstFresh({"alpha", "beta"}, c.Steps, c.Found.size(),
                         [&](std::size_t i, Storage& kept, Storage& fresh) {
                             const auto& [hash, held] = c.Found[i];
                             SCOPED_TRACE(hash);
                             const auto answer = kept.FindSession(hash);
                             // The expected result is checked as well as the file's, since two
                             // storages could agree on a wrong answer. The next line then compares
                             // whole sessions and not just whether there is one.
                             EXPECT_EQ(answer.has_value(), held);
                             EXPECT_EQ(answer, fresh.FindSession(hash));
                         });
    }
}

// Player data values are kept in memory once read, by the same rules as sessions: after each of
// these, a read answers as the file does, never with a value that was replaced, removed or undone.
TEST_F(StorageTest, AKeptDatumAnswersAsTheFileDoes) {
    // A key can hold two separate values, a read-only one and an internal one; the flag chooses
    // which is written.
    auto set = [](const std::string& key, const std::string& value, bool internal = false) {
        return [=](Storage& s) { s.SetPlayerData("beta", internal, key, value, "t"); };
    };
    auto remove = [](const std::string& key) {
        return [=](Storage& s) { s.RemovePlayerData("beta", false, key); };
    };
    auto committed = [](Step steps) {
        return [=](Storage& s) {
            s.Begin();
            steps(s);
            s.Commit();
        };
    };
    // Reads Deck after the change and before the rollback. Without that read, the doomed value
    // might not enter memory, and the case would pass without testing anything.
    auto undone = [](Step steps) {
        return [=](Storage& s) {
            s.Begin();
            steps(s);
            s.PlayerDatum("beta", false, "Deck");
            s.Rollback();
        };
    };
    // Asks for both values of each key, including ones that do not exist, so that a remembered
    // absence is put to the test as well as a remembered value.
    auto read = [](std::vector<std::string> keys) {
        return [=](Storage& s) {
            s.BeginRead();
            for (const std::string& key : keys) {
                s.PlayerDatum("beta", false, key);
                s.PlayerDatum("beta", true, key);
            }
            s.Commit();
        };
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        std::vector<std::pair<std::string, std::optional<std::string>>> Values; // read-only data
    };
    // 300 KiB each, so the twenty values written below come to about 5.9 MiB.
    std::string large(300 * 1024, 'x');
    // Besides replacing, removing and undoing, two rows deserve care. When a first value is
    // undone, Deck was read while absent and must be absent again. When the internal value
    // changes, the read-only value of the same key must stay "1".
    const Case cases[] = {
        {"a value replaced",
         {committed(set("Deck", "1")), read({"Deck"}), committed(set("Deck", "2"))},
         {{"Deck", "2"}}},
        {"a value removed",
         {committed(set("Deck", "1")), read({"Deck"}), committed(remove("Deck"))},
         {{"Deck", std::nullopt}}},
        {"a replacement undone, though read before the undo",
         {committed(set("Deck", "1")), read({"Deck"}), undone(set("Deck", "2"))},
         {{"Deck", "1"}}},
        {"a first value undone", {read({"Deck"}), undone(set("Deck", "1"))}, {{"Deck", std::nullopt}}},
        {"a removal undone",
         {committed(set("Deck", "1")), read({"Deck"}), undone(remove("Deck"))},
         {{"Deck", "1"}}},
        {"a replacement's part undone",
         {committed(set("Deck", "1")), read({"Deck"}),
          [&](Storage& s) {
              s.Begin();
              s.BeginPart();
              set("Deck", "2")(s);
              // Inside the part the new value holds; two lines on, with the part undone, the old
              // one must be back in the same transaction.
              EXPECT_EQ(s.PlayerDatum("beta", false, "Deck")->Value, "2");
              s.UndoPart();
              EXPECT_EQ(s.PlayerDatum("beta", false, "Deck")->Value, "1");
              s.Commit();
          }},
         {{"Deck", "1"}}},
        {"the internal value of the same key changed",
         {committed(set("Deck", "1")), committed(set("Deck", "secret", true)), read({"Deck"}),
          committed(set("Deck", "secret-2", true))},
         {{"Deck", "1"}}},
        {"more bytes than are kept",
         {[&](Storage& s) {
              s.Begin();
              // Each value ends in its own number, so an answer that belongs to another key would
              // be noticed despite the identical filling.
              for (int i = 0; i < 20; ++i)
                  set("Big" + std::to_string(i), large + std::to_string(i))(s);
              s.Commit();
          },
          read({"Big0",  "Big1",  "Big2",  "Big3",  "Big4",  "Big5",  "Big6",  "Big7",  "Big8",  "Big9",
                "Big10", "Big11", "Big12", "Big13", "Big14", "Big15", "Big16", "Big17", "Big18", "Big19"}),
          committed(set("Big19", "small"))},
         {{"Big0", large + "0"}, {"Big18", large + "18"}, {"Big19", "small"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        KeptAgainstFresh(
            {"beta"}, c.Steps, c.Values.size(), [&](std::size_t i, Storage& kept, Storage& fresh) {
                const auto& [key, value] = c.Values[i];
                SCOPED_TRACE(key);
                // Both values of the key are compared with the file, but the expected text in the
                // case describes the read-only one, so only that is checked against it.
                for (const bool internal : {false, true}) {
                    const auto answer = kept.PlayerDatum("beta", internal, key);
                    EXPECT_EQ(answer, fresh.PlayerDatum("beta", internal, key));
                    if (!internal) {
                        EXPECT_EQ(answer ? std::optional<std::string>(answer->Value) : std::nullopt, value);
                    }
                }
            });
    }
}

// Display names are kept in memory once read, by the sessions' rules: after each of these, the name
// answers as the file does.
TEST_F(StorageTest, AKeptNameAnswersAsTheFileDoes) {
    // The name serves as its own comparison form, which is enough here because no two accounts in
    // a case ask for the same one. A refusal would fail the test on the spot.
    auto rename = [](const std::string& player, const std::string& name) {
        return [=](Storage& s) { EXPECT_TRUE(s.SetDisplayName(player, name, name)); };
    };
    auto committed = [](Step step) {
        return [=](Storage& s) {
            s.Begin();
            step(s);
            s.Commit();
        };
    };
    auto read = [](const std::string& player) {
        return [=](Storage& s) {
            s.BeginRead();
            s.DisplayName(player);
            s.Commit();
        };
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        std::vector<std::pair<std::string, std::optional<std::string>>> Names;
    };
    // The last row reads gamma before the account exists. The empty answer must not outlive the
    // account's creation, or the new player would seem to have no name.
    const Case cases[] = {
        {"a name read, then changed",
         {committed(rename("alpha", "Ace")), read("alpha"), committed(rename("alpha", "Bold"))},
         {{"alpha", "Bold"}}},
        {"a change undone, though read before the undo",
         {read("alpha"),
          [&](Storage& s) {
              s.Begin();
              rename("alpha", "Ace")(s);
              // The change is visible within its own transaction; after the rollback, alpha must
              // be without a name again, as at the start.
              EXPECT_EQ(s.DisplayName("alpha"), "Ace");
              s.Rollback();
          }},
         {{"alpha", std::nullopt}}},
        {"a change in a part undone",
         {[&](Storage& s) {
             s.Begin();
             s.BeginPart();
             rename("alpha", "Ace")(s);
             s.DisplayName("alpha");
             s.UndoPart();
             s.Commit();
         }},
         {{"alpha", std::nullopt}}},
        {"an account read before it existed",
         {read("gamma"), committed([&](Storage& s) {
              s.CreateAccount("gamma", "device-g", "t1");
              rename("gamma", "Gee")(s);
          })},
         {{"gamma", "Gee"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Only alpha is created beforehand, because the last case depends on gamma being unknown
        // when it is first read.
        KeptAgainstFresh({"alpha"}, c.Steps, c.Names.size(), [&](std::size_t i, Storage& kept, Storage& fresh) {
            const auto& [player, name] = c.Names[i];
            EXPECT_EQ(kept.DisplayName(player), name);
            EXPECT_EQ(fresh.DisplayName(player), name);
        });
    }
}

// Commits made before a sync share it; one that wrote nothing needs none, and what is synced
// stays synced.
TEST_F(StorageTest, ASyncCoversEveryCommitMadeBeforeIt) {
    // The commit in SetUp has already had its own sync, so the counts below are measured from here
    // and not from zero.
    const uint64_t before = storage->syncs();
    std::vector<uint64_t> commits;
    for (int i = 0; i < 3; ++i) {
        storage->Begin();
        storage->SetBalance("alpha", "GO", 100 + i);
        // Each commit that wrote something returns a higher number, and that number is what SyncTo
        // is later asked to wait for.
        commits.push_back(storage->CommitUnsynced());
    }
    EXPECT_LT(commits[0], commits[1]);
    EXPECT_LT(commits[1], commits[2]);
    EXPECT_EQ(storage->syncs(), before) << "nothing waits for the disk before it is asked to";
    // One sync for the latest commit carries the two before it to the disk as well, so the count
    // rises by one and not by three.
    ASSERT_TRUE(storage->SyncTo(commits[2]));
    EXPECT_EQ(storage->syncs(), before + 1);
    ASSERT_TRUE(storage->SyncTo(commits[0]));
    EXPECT_EQ(storage->syncs(), before + 1) << "an earlier commit is covered by the later sync";

    storage->Begin();
    // 100 + 2 = 102, the value of the third commit; a commit is visible to later transactions
    // whether or not it has been synced.
    EXPECT_EQ(storage->Balances("alpha").at("GO"), 102);
    // With nothing written there is no new commit to wait for, so the number of the last real one
    // comes back, both after Begin and after BeginRead.
    EXPECT_EQ(storage->CommitUnsynced(), commits[2]) << "a transaction that wrote nothing";
    storage->BeginRead();
    storage->Balances("alpha");
    EXPECT_EQ(storage->CommitUnsynced(), commits[2]);
    ASSERT_TRUE(storage->SyncTo(storage->Committed()));
    EXPECT_EQ(storage->syncs(), before + 1);

    storage->Begin();
    storage->SetBalance("alpha", "GO", 7);
    storage->Commit(); // waits for the disk itself
    // Commit does its own sync, the second since the start of the test. Asking again for the
    // latest commit then adds none.
    EXPECT_EQ(storage->syncs(), before + 2);
    EXPECT_TRUE(storage->SyncTo(storage->Committed()));
    EXPECT_EQ(storage->syncs(), before + 2);
}

// Syncs asked for from other threads while commits go on: each returns once its commit is on the
// disk, and callers that come during a sync share the next one instead of each doing their own.
TEST_F(StorageTest, SyncsAskedForFromManyThreadsWhileCommitsGoOn) {
    constexpr int kCommits = 200;
    // Zero stands for no commit yet; the threads skip it and try again.
    std::atomic<uint64_t> last{0};
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    std::vector<std::thread> syncing;
    for (int t = 0; t < 6; ++t)
        syncing.emplace_back([&] {
            while (!done)
                if (const uint64_t commit = last; commit > 0 && !storage->SyncTo(commit))
                    ++failures;
        });
    // Taken while last is still 0, so although the threads are running, none of them has asked for
    // a sync yet.
    const uint64_t before = storage->syncs();
    for (int i = 0; i < kCommits; ++i) {
        storage->Begin();
        storage->SetBalance("alpha", "GO", i);
        // Published only once the commit has been made, so a thread cannot ask for a number that
        // does not exist yet.
        last = storage->CommitUnsynced();
    }
    ASSERT_TRUE(storage->SyncTo(last));
    // Set after the final sync has returned. The threads loop until they see it, so the joins
    // below would not end without it.
    done = true;
    for (auto& thread : syncing)
        thread.join();
    EXPECT_EQ(failures, 0);
    // Six threads ask again and again, but a request that is already covered costs nothing, so
    // there can be at most one sync for each of the 200 commits. How many are shared depends on
    // timing, hence a bound and not an exact count.
    EXPECT_LE(storage->syncs() - before, static_cast<uint64_t>(kCommits));

    auto fresh = Storage::Open(folder / "backend.sqlite");
    ASSERT_TRUE(fresh.ok());
    (*fresh)->BeginRead();
    // The last round wrote i = 199, and a storage opened separately must read that from the file.
    EXPECT_EQ((*fresh)->Balances("alpha").at("GO"), kCommits - 1);
    (*fresh)->Commit();
}

// Two uses of one SQL at once each step their own rows; a statement lent again starts afresh.
TEST(StatementCacheTest, OverlappingUsesOfOneQueryKeepTheirOwnPlace) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1),(2),(3)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    {
        // The cache lives in a block of its own, so it is gone before the database is closed;
        // sqlite3_close refuses while a statement is still alive.
        StatementCache cache(db);
        const char* sql = "SELECT x FROM t WHERE x >= ?1 ORDER BY x";
        auto first = cache.Lease(sql);
        ASSERT_NE(first.Stmt, nullptr);
        // Bound to 1, the query would give 1, 2 and 3; it is stopped after the first row, so that
        // it stands in the middle when the same SQL is leased again.
        sqlite3_bind_int(first.Stmt, 1, 1);
        ASSERT_EQ(sqlite3_step(first.Stmt), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(first.Stmt, 0), 1);

        auto second = cache.Lease(sql);
        ASSERT_NE(second.Stmt, nullptr);
        // The first statement is still out, so the cache has to lend another one; sharing it would
        // move the first user's place.
        EXPECT_NE(second.Stmt, first.Stmt);
        sqlite3_bind_int(second.Stmt, 1, 3);
        ASSERT_EQ(sqlite3_step(second.Stmt), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(second.Stmt, 0), 3);
        cache.Return(second);

        // Goes on to row 2, untouched by the binding, the stepping and the return of the second
        // statement.
        ASSERT_EQ(sqlite3_step(first.Stmt), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(first.Stmt, 0), 2);
        cache.Return(first);

        // Back from the cache: no bindings left (NULL matches nothing), at the start again.
        auto again = cache.Lease(sql);
        // The statement returned last is the one lent next, so this is the statement that had been
        // bound to 1 and stood on its second row.
        EXPECT_EQ(again.Stmt, first.Stmt);
        // Had the old binding survived, a row would come back here. With none, x >= NULL is true
        // for no row and the first step is already the end.
        EXPECT_EQ(sqlite3_step(again.Stmt), SQLITE_DONE);
        cache.Return(again);

        // SQL that cannot be prepared gives a null statement and does not throw, so a caller has
        // to look at Stmt before using it.
        EXPECT_EQ(cache.Lease("SELECT nothing FROM nowhere").Stmt, nullptr);
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK) << "every statement was finalised with the cache";
}

} // namespace
} // namespace NimbrelBackendTest
