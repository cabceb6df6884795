#pragma once

#include "backend/ChestRecords.h"
#include "shell/scenes/SceneContext.h"

// The drop-table popup's context: the table entry whose entries are listed.
class DropTableWeightsContext : public Talvex::SceneManagement::SceneContext {
public:
    Nimbrel::PlayFab::ChestDropItem item;
};
