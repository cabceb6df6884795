#pragma once

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <string>
#include <string_view>

namespace Talvex::Common {

// The single scene-placed instance of T. Once the app quits or the instance's object is
// destroyed, Instance() answers null for the rest of the run.
template <class T> class SingletonComponent : public Engine::Component {
public:
    static T* Instance() {
        auto& s = State();
        if (s.m_ShuttingDown) {
            Engine::Log::Warning("[Singleton] Instance '" + std::string(TypeName()) +
                                 "' already destroyed. Returning null.");
            return nullptr;
        }
        if (!s.m_Instance)
            s.m_Instance = Engine::Runtime::Current().FindFirstObjectOfType<T>();
        return s.m_Instance.get();
    }

protected:
    void Awake() override {
        auto& s = State();
        if (!s.m_Instance)
            s.m_Instance = Engine::Runtime::Current().FindFirstObjectOfType<T>();
    }
    void OnApplicationQuit() override { State().m_ShuttingDown = true; }
    void OnDestroy() override {
        auto& s = State();
        if (s.m_Instance.getEvenIfDestroying() == static_cast<T*>(this))
            s.m_ShuttingDown = true;
    }

    static std::string_view TypeName() { return T::kTypeName; }

private:
    struct PerRun {
        std::uint64_t runtime = 0;
        bool m_ShuttingDown = false;
        Engine::Ref<T> m_Instance;
    };
    // Static per type, as on the phone, but scoped to one engine run so tests start clean.
    static PerRun& State() {
        static PerRun state;
        auto id = Engine::Runtime::Current().id();
        if (state.runtime != id)
            state = PerRun{id, false, {}};
        return state;
    }
};

} // namespace Talvex::Common
