#pragma once

#include "data/Descriptors.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <string>

// Small hand-built widget trees of the workshop hangar, so each test sees its own fixture.
namespace WorkshopTest {

inline constexpr const char* kCardTemplate = "Test/ItemInstanceCard";

// Registers an item card template with every optional element present.
void RegisterCardTemplate(Engine::Runtime& runtime);

// Builds a group onto root, as its template would.
void BuildGroup(Engine::Runtime& runtime, Engine::GameObject& root, const Nimbrel::ShapeDescriptors* shapes,
                const Nimbrel::BalloonDescriptors* balloons, const Nimbrel::ModDescriptors* mods);
// A group object with its header elements and cards container, using kCardTemplate.
Engine::GameObject& MakeGroup(Engine::Runtime& runtime, const std::string& name, Engine::GameObject* parent,
                              const Nimbrel::ShapeDescriptors* shapes,
                              const Nimbrel::BalloonDescriptors* balloons,
                              const Nimbrel::ModDescriptors* mods);

inline constexpr const char* kRowTemplate = "Test/StatsRow";
inline constexpr const char* kSlotTemplate = "Test/Slot";
inline constexpr const char* kNewSlotTemplate = "Test/NewSlot";

// Registers a statistics row and the hull popup's slot and new-slot templates.
void RegisterPopupTemplates(Engine::Runtime& runtime);

// A part popup of each kind with every element present, built hidden as its screen places it.
Engine::GameObject& MakeHullPopup(Engine::Runtime& runtime, const Nimbrel::ShapeDescriptors* shapes,
                                  const Nimbrel::ModDescriptors* mods);
Engine::GameObject& MakeBalloonPopup(Engine::Runtime& runtime, const Nimbrel::BalloonDescriptors* balloons);
Engine::GameObject& MakeModPopup(Engine::Runtime& runtime, const Nimbrel::ModDescriptors* mods);

inline constexpr const char* kNimbCardTemplate = "Test/NimbCard";
inline constexpr const char* kEmptyCardTemplate = "Test/EmptyCard";
inline constexpr const char* kLockedCardTemplate = "Test/LockedCard";

// A deck slot list with its containers, statistics box and card templates.
Engine::GameObject& MakeDeployZone(Engine::Runtime& runtime, Engine::GameObject* parent,
                                   const Nimbrel::ShapeDescriptors* shapes,
                                   const Nimbrel::BalloonDescriptors* balloons);

inline constexpr const char* kGroupTemplate = "Test/ItemInstanceGroup";
inline constexpr const char* kModCardTemplate = "Test/ModCard";
inline constexpr const char* kModSlotTemplate = "Test/ModSlot";

// The creation zone with its loadout bar, step row, slots and mod grids.
Engine::GameObject& MakeCreationZone(Engine::Runtime& runtime, Engine::GameObject* parent,
                                     const Nimbrel::ShapeDescriptors* shapes,
                                     const Nimbrel::BalloonDescriptors* balloons,
                                     const Nimbrel::ModDescriptors* mods);
// The pick lists with a page per list type and the progress bar; its groups come from kGroupTemplate.
Engine::GameObject& MakeNimbFactory(Engine::Runtime& runtime, Engine::GameObject* parent,
                                    const Nimbrel::ShapeDescriptors* shapes,
                                    const Nimbrel::BalloonDescriptors* balloons,
                                    const Nimbrel::ModDescriptors* mods);

// Descriptors of one hull "hull-a" (two levels), one balloon "skill-a" and the mods "mod-speed"
// and "mod-tiles".
Nimbrel::ShapeDescriptors Shapes();
Nimbrel::BalloonDescriptors Balloons();
Nimbrel::ModDescriptors Mods();

} // namespace WorkshopTest
