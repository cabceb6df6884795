#include "peers/backend/Secrets.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace NimbrelBackendTest {
namespace {

// Stored tickets and device ids are found by these hashes: the text must stay what files written
// before hold (upper-case hex of SHA-256), on every thread and call after call.
TEST(SecretsTest, Sha256HexGivesTheStoredForm) {
    struct Case {
        std::string Text;
        const char* Hex;
    };
    const Case cases[] = {
        {"", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
        {"abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
        {std::string(1000, 'a'), "41EDECE42D63E8D9BF515A9BA6932E1C20CBC9F5A5D134645ADB5DB1B9737EA3"},
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int round = 0; round < 50; ++round)
                for (const Case& c : cases)
                    EXPECT_EQ(NimbrelBackend::Secrets::Sha256Hex(c.Text), c.Hex);
        });
    for (auto& thread : threads)
        thread.join();
}

} // namespace
} // namespace NimbrelBackendTest
