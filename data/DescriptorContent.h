#pragma once

#include "data/Descriptors.h"

namespace Nimbrel::DescriptorContent {

// The game's authored descriptor content for the items it ships.
// Level-indexed pictures are authored for this many levels.
constexpr int kAuthoredLevels = 5;

ShapeDescriptors Shapes();
BalloonDescriptors Balloons();
ModDescriptors Mods();
ColorDescriptors Colors();
ItemDescriptors Items();
CurrencyDescriptors Currencies();
DropTableDescriptors DropTables();
ChestArenaDescriptors ChestArenas();
// Formation icons keyed by the formation texts.
SpriteMap FormationIcons();

} // namespace Nimbrel::DescriptorContent
