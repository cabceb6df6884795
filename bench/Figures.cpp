/*
 * Holds the rows of the printed table, which ties each label, unit and budget to a benchmark run
 * by name. The reporter walks the list in order, finds the run whose function name equals the
 * first field and reads the second field from it, either the time or a counter. Renaming a
 * benchmark or a counter therefore means changing its row here too, since no compiler check links
 * the two.
 */
#include "bench/Figures.h"

namespace Bench {

// Returns a reference to one list that is built on the first call and lives until the program
// ends, so callers may keep pointers into it.
const std::vector<Figure>& Figures() {
    // A row without a budget keeps the default of -1 and gets no verdict, while 0 is a real limit:
    // 0.01 allocations per idle frame would miss it. A final true turns the limit into a floor, so
    // a calls to transactions ratio of 0.4 misses 0.5 and 0.6 meets it. Rows read as time should
    // use "us" or "ms", because the reporter scales to milliseconds for "ms" and to microseconds
    // for anything else. Labels that start with two spaces continue the row above, so their order
    // matters.
    static const std::vector<Figure> figures = {
        {"BattleIdleFrame", "time", "battle screen idle frame (2 boards x 47 tiles, fleets, HUD, skill bar)",
         "us", 66},
        {"BattleIdleFrame", "allocs", "  heap allocations per idle frame", "allocs", 0},
        {"BattleBusyFrame", "work", "FIRE of 7 tiles: parse, dispatch, present to unlock (over idle)", "us",
         330},
        {"BattleBusyFrame", "total", "  the same, every frame of the presentation summed", "us"},
        {"BattleBusyFrame", "frames", "  frames from FIRE to unlock", "frames"},
        {"BattleBusyFrame", "allocs", "  heap allocations over the presentation", "allocs"},
        {"Command/GAME_DATA", "time", "parse + dispatch GAME_DATA", "us"},
        {"Command/NIMBS", "time", "parse + dispatch NIMBS", "us"},
        {"Command/TURN", "time", "parse + dispatch TURN", "us"},
        {"Command/FIRE", "time", "parse + dispatch FIRE (7 tiles)", "us"},
        {"Command/SKILL", "time", "parse + dispatch SKILL", "us"},
        {"Command/DESTROYED", "time", "parse + dispatch DESTROYED", "us"},
        {"MatchOnDevice", "time", "whole match, 60 moves, rules in Duktape (context included)", "ms"},
        {"MatchOnDevice", "node", "  the same moves, rules in Node vm (context included)", "ms"},
        {"MatchOnDevice", "ratio", "  Duktape / Node", "x"},
        {"LoginRoad/NewPlayer", "time", "login road, new player, request to OnLoginSuccess", "ms"},
        {"LoginRoad/ReturningPlayer", "time", "login road, returning player", "ms"},
        {"BackendReusedConnection", "backend", "backend request on a kept-alive connection, median", "us"},
        {"BackendReusedConnection", "plain", "  plain socket round trip of the same sizes, median", "us"},
        {"BackendReusedConnection", "ratio", "  backend / plain", "x", 1.5},
        {"MatchmakingBackendCalls", "median", "match server's backend calls while matchmaking, median", "ms",
         5},
        {"MatchmakingBackendCalls", "p90", "  the same, 90th percentile", "ms"},
        {"MatchmakingBackendCalls", "path", "  find_match to its answer (the backend path), median", "ms"},
        {"CloudScriptThroughput", "throughput", "ExecuteCloudScript at 8 clients", "calls/s"},
        {"CloudScriptThroughput", "limit", "  durable SQLite transactions, one after another", "tx/s"},
        {"CloudScriptThroughput", "ratio", "  calls / transactions", "x", 0.5, true},
        {"CloudScriptThroughput", "setup", "  script set-up per call, back to back, median", "us"},
        {"CloudScriptThroughput", "setup_spaced", "  script set-up per call, 5 ms apart, median", "us"},
        {"CloudScriptThroughput", "call", "  one ExecuteCloudScript call alone, median", "us"},
        {"CloudScriptThroughput", "setup_share", "  set-up back to back / call", "%", 5},
        {"AppSession", "peak", "nimbrel --autoplay --clock fast, 3 matches: peak memory (VmHWM)", "MB"},
        {"AppSession", "growth", "  resident growth, end of match 1 to end of match 3", "MB", 1},
        {"SocketOpenOnMainThread", "time", "match connection open (wss): main thread's share", "us", 5000},
        {"HundredMatches", "first", "nimbrel --autoplay --clock fast --matches 100: start to 1st match end",
         "s"},
        {"HundredMatches", "match", "  one whole match, home to its end (median)", "s", 1.5},
        {"HundredMatches", "frames", "  frames per match (median)", "frames"},
        {"HundredMatches", "total", "  start to the 100th match's end", "s", 90},
        {"HundredMatches", "cpu", "  client CPU, every thread", "s"},
        {"HundredMatches", "frametime", "  client main thread busy on its frames (wall)", "s"},
        {"HundredMatches", "cpuratio", "  client CPU / main thread busy on its frames", "x", 2},
    };
    return figures;
}

} // namespace Bench
