#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Talvex::Velmora {

// The library's verbose log, written from the main thread and from the library's threads.
class VelmoraLogger {
public:
    static constexpr const char* Tag = "Velmora/U";

    virtual ~VelmoraLogger() = default;
    // format takes "{0}", "{1}" ... for the arguments and "{{", "}}" for braces.
    virtual void Verbose(std::string_view format, const std::vector<std::string>& args = {}) = 0;

    static std::string Format(std::string_view format, const std::vector<std::string>& args);
};

} // namespace Talvex::Velmora
