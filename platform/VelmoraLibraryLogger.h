#pragma once

#include "platform/VelmoraLibraryTypes.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

// The lines the library's loggers were given (the latest, up to twice RecordLimit), for tests and
// the trace. Safe from any thread.
class VelmoraLogBook {
public:
    void Add(VelmoraLogLine line);
    std::vector<VelmoraLogLine> lines() const;
    bool Contains(const std::string& fragment) const;

private:
    static constexpr std::size_t RecordLimit = 64;

    mutable std::mutex _mutex;
    std::vector<VelmoraLogLine> _lines;
};

// A logger of the library, made for one tag and class name. Safe from any thread.
class VelmoraLibraryLogger {
public:
    VelmoraLibraryLogger(std::shared_ptr<VelmoraLogBook> book, std::string tag, std::string className);

    void Verbose(const std::string& text);
    const std::string& tag() const { return _tag; }
    const std::string& className() const { return _className; }

private:
    std::shared_ptr<VelmoraLogBook> _book;
    std::string _tag;
    std::string _className;
};

} // namespace Platform
