#pragma once

#include "engine/Runtime.h"

#include <memory>

namespace Nimbrel::Content {

// The asset at path, made and registered there the first time a template asks for it.
template <class T> std::shared_ptr<const T> SharedAsset(Engine::Runtime& rt, const char* path, T (*make)()) {
    if (auto asset = rt.LoadAssetShared<T>(path))
        return asset;
    auto asset = std::make_shared<T>(make());
    rt.RegisterAsset<T>(path, asset);
    return asset;
}

} // namespace Nimbrel::Content
