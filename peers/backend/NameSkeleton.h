#pragma once

#include "engine/Result.h"

#include <string>

struct USpoofChecker;

namespace NimbrelBackend {

// What a display name looks like: Unicode's confusable skeleton (UTS #39, through ICU's spoof
// checker) of its NFKC case-folded text. Two names with one skeleton read alike ("skipper" with
// Cyrillic letters, "rn" and "m", full-width letters), whatever script, case or width they use.
class NameSkeleton {
public:
    NameSkeleton();
    ~NameSkeleton();
    NameSkeleton(const NameSkeleton&) = delete;
    NameSkeleton& operator=(const NameSkeleton&) = delete;

    // UTF-8 in, UTF-8 out; fails on text that is no valid UTF-8.
    Engine::Result<std::string> Of(const std::string& name) const;

private:
    USpoofChecker* _checker = nullptr;
    std::string _openError;
};

} // namespace NimbrelBackend
