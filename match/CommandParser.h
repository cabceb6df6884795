#pragma once

// The whole command parser with the records its match operations return.
#include "data/CommandParser.h"
#include "match/BoardRecords.h"
#include "match/Command.h"
#include "match/MoveRecords.h"
#include "match/TutorialRecords.h"
