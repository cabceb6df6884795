// fuzz-sources: match/ItemInstanceJson.cpp shell/scenes/SceneName.cpp platform/JsonValue.cpp
// fuzz-sources: platform/JsonWriter.cpp
// The object mapper reads the match server's records. The first byte picks the record, the rest
// is its text: reading may not crash, and a record that reads must write back to a text that reads
// as the same record.
#include "match/MatchRecords.h"
#include "match/TutorialRecords.h"
#include "platform/JsonMapper.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace NimbrelServer::CommandData::Incoming;
using Platform::JsonMapper;

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

template <class T> void RoundTrip(std::string_view text) {
    const auto record = JsonMapper::FromJson<T>(text);
    if (!record) {
        return;
    }
    const std::string written = JsonMapper::ToJson(*record);
    const auto again = JsonMapper::FromJson<T>(written);
    Require(again.ok() && *again == *record);
    Require(JsonMapper::ToJson(*again) == written);
}

using Reader = void (*)(std::string_view);

const Reader kReaders[] = {
    RoundTrip<MatchInfo>, RoundTrip<EndGameRewards>,     RoundTrip<EndGame>,
    RoundTrip<SceneData>, RoundTrip<TutorialHelperData>, RoundTrip<TutorialHexHandInfo>,
};
constexpr std::size_t kReaderCount = sizeof(kReaders) / sizeof(kReaders[0]);

} // namespace

// Seeds start with the record's letter: 'a' + its index in kReaders.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t reader = static_cast<std::uint8_t>(data[0] - 'a') % kReaderCount;
    kReaders[reader](std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
