#pragma once

#include "shell/scenes/SceneBaseTemplate.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Talvex::SceneManagement {

// The base of every screen class, typed over the context record it reads.
template <class Context> class SceneBase : public SceneBaseTemplate {
public:
    std::shared_ptr<Context> context;

    void OnSceneContextLoad(SceneContextPtr given) override {
        if (given) {
            auto typed = std::dynamic_pointer_cast<Context>(given);
            if (!typed)
                throw std::bad_cast();
            context = std::move(typed);
        } else {
            context.reset();
        }
        OnSceneContext(context);
    }

    virtual void OnSceneContext(std::shared_ptr<Context> /*context*/) {}
};

} // namespace Talvex::SceneManagement
