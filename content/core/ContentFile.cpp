#include "content/core/ContentFile.h"

#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Nimbrel::Content::ContentFileDetail {

void Stop(const Engine::Error& error) {
    Engine::Log::Error("broken content: " + error.Message);
    // The log's sink may be a test's or a trace; the reason must reach whoever sees the stop.
    std::fprintf(stderr, "broken content: %s\n", error.Message.c_str());
    std::abort();
}

Engine::Error InFile(const std::filesystem::path& file, const Engine::Error& error) {
    return {file.string() + ": " + error.Message, error.Code};
}

Engine::Result<Platform::JsonValue> ParseFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Engine::Result<Platform::JsonValue>::Fail(file.string() + ": cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = Platform::JsonValue::Parse(text.str());
    if (!parsed)
        return InFile(file, parsed.error());
    return parsed;
}

} // namespace Nimbrel::Content::ContentFileDetail
