#include "platform/VelmoraLibraryLogger.h"

#include "engine/KeepRecent.h"

#include <algorithm>
#include <cassert>

namespace Platform {

void VelmoraLogBook::Add(VelmoraLogLine line) {
    std::lock_guard lock(_mutex);
    _lines.push_back(std::move(line));
    Engine::KeepRecent(_lines, RecordLimit);
}

std::vector<VelmoraLogLine> VelmoraLogBook::lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

bool VelmoraLogBook::Contains(const std::string& fragment) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const VelmoraLogLine& l) { return l.Text.find(fragment) != std::string::npos; });
}

VelmoraLibraryLogger::VelmoraLibraryLogger(std::shared_ptr<VelmoraLogBook> book, std::string tag,
                                           std::string className)
    : _book(std::move(book)), _tag(std::move(tag)), _className(std::move(className)) {
    assert(_book);
}

void VelmoraLibraryLogger::Verbose(const std::string& text) {
    _book->Add({_tag, _className, text});
}

} // namespace Platform
