// Nimbrel match rules (ES5: runs in the device's interpreter and in the match server).
//
// Core.Game() gives a game with startGame, fire, useSkill, playBot and skipTurn; each returns the
// answer as JSON text: [{"cmd", "cmdData": JSON text}, ...]. Players are 0 and 1; 1 is the bot.
//
// The rules:
// - Boards: every tile starts "closed" (under clouds), whatever state the given board carries.
//   A board is an array of tiles, {"array": tiles}, or a number (that many hexes of the spiral).
//   Fleets keep their "hexes" (or hex + the hull's direction offsets); a nimbrel that is off the
//   board or overlaps an earlier one is placed again at random. A fleet with two balloons of one
//   skill is refused (skill instance ids are skill ids).
// - Energy: a player gains Config.energyPerTurn (1) at the start of each new turn and
//   Config.energyPerDestroy (1) for each rival nimbrel destroyed, up to Config.energyCap (10),
//   starting from Config.energyStart (0). energy_total is the cap.
// - Shots: a closed or revealed tile of the rival board. A nimbrel part becomes "hit" and the
//   shooter keeps the turn ("extra_shot_hit"); anything else becomes "open" and the turn passes
//   ("new"). A refused shot gives ERROR {"cmd":"FIRE"} and a TURN ("retry") for whoever moves.
// - Skills: the instance must be the mover's, its nimbrel alive, activations left (when the
//   skill has an "activations" module) and energy >= the "energy" module. The area is the anchor
//   plus selectArea.offsets[offsetsIndex], clipped to the rival board; candidates are its closed
//   and revealed tiles. "filter": hiddenNimb leaves revealed tiles out, target aims at nimbrel
//   parts first, emptyCloud at empty tiles first; otherwise picks are random. nHitsInArea strikes
//   `number` candidates of the area (all of them, in area order, when `number` covers the area);
//   chainLightning strikes one, then jumps up to `number` - 1 times to a neighbouring nimbrel
//   part anywhere on the board, and stops where no part is next. Type "hit" hits parts
//   and opens empty tiles, "reveal" reveals parts and opens empty tiles, "none" changes nothing.
//   A part hit gives "extra_skill_hit"; an exploratory skill "extra_exploration"; a miss with
//   missEndsTurn passes the turn, without it "extra_skill". A refused skill gives ERROR {"cmd":"SKILL"}.
// - A nimbrel with every hex hit is destroyed (DESTROYED, its skills deactivated). A side with
//   no nimbrel left loses: END_GAME {"winnerId"} ends the answer, without a TURN.
// - skipTurn(player) passes a timed-out turn. Config.turnDuration (seconds), when set, goes into
//   every TURN. Config.seed seeds every random pick (skills and bots).
// - Bots (playBot, player 1): BotData.profiles[botMapping[botProfile]] sets how they shoot
//   ("random", "parity", "rings", "sweep", "spread"), whether they finish wounded nimbrels
//   ("hunt"), shoot revealed tiles first ("revealed"), how often they use a skill
//   ("skillChance"), which kind ("prefer") and how they aim it ("aim": "best" or "random"),
//   and how often they ignore what they know ("mistakes").
var Core = (function () {
    var DIRECTIONS = [
        [1, 0], [1, -1], [0, -1], [-1, 0], [-1, 1], [0, 1]
    ];

    function key(q, r) {
        return q + "," + r;
    }

    function hex(q, r) {
        return { q: q, r: r, s: -(q + r) };
    }

    function isInt(v) {
        return typeof v === "number" && isFinite(v) && Math.floor(v) === v;
    }

    function distance(a, b) {
        return (Math.abs(a.q - b.q) + Math.abs(a.r - b.r) + Math.abs(a.q + a.r - b.q - b.r)) / 2;
    }

    function neighbours(h) {
        var out = [];
        for (var i = 0; i < 6; i++) out.push(hex(h.q + DIRECTIONS[i][0], h.r + DIRECTIONS[i][1]));
        return out;
    }

    // Park-Miller: exact in doubles, so the same seed gives the same match everywhere.
    function Random(seed) {
        var state = Math.floor(Math.abs(isInt(seed) ? seed : 1)) % 2147483647;
        if (state === 0) state = 1;
        this.next = function () {
            state = (state * 16807) % 2147483647;
            return (state - 1) / 2147483646;
        };
        this.int = function (n) {
            var v = Math.floor(this.next() * n);
            return v >= n ? n - 1 : v;
        };
        this.pick = function (list) {
            return list.length === 0 ? null : list[this.int(list.length)];
        };
    }

    // The spiral of hexes around (0,0): ring by ring, each ring from its down-left corner.
    function spiral(size) {
        var out = [hex(0, 0)];
        for (var radius = 1; out.length < size; radius++) {
            var q = -radius, r = radius;
            for (var d = 0; d < 6; d++) {
                for (var k = 0; k < radius; k++) {
                    if (out.length < size) out.push(hex(q, r));
                    q += DIRECTIONS[d][0];
                    r += DIRECTIONS[d][1];
                }
            }
        }
        return out.slice(0, size);
    }

    function readBoard(board) {
        var hexes = [];
        if (typeof board === "number") {
            hexes = spiral(Math.max(1, Math.floor(board)));
        } else {
            var tiles = board && board.array ? board.array : board;
            if (!(Array.isArray(tiles))) throw new Error("a board must be an array of tiles");
            for (var i = 0; i < tiles.length; i++) {
                var h = tiles[i] && tiles[i].hex;
                if (!h || !isInt(h.q) || !isInt(h.r)) throw new Error("a tile needs a hex");
                hexes.push(hex(h.q, h.r));
            }
        }
        var out = { tiles: [], index: {} };
        for (var j = 0; j < hexes.length; j++) {
            var k = key(hexes[j].q, hexes[j].r);
            if (out.index[k]) continue;
            var tile = { hex: hexes[j], state: "closed" };
            out.tiles.push(tile);
            out.index[k] = tile;
        }
        return out;
    }

    function shapeCells(anchor, shape, direction) {
        var offsets = shape.directions[direction];
        var out = [];
        for (var i = 0; i < offsets.length; i++) out.push(hex(anchor.q + offsets[i].q, anchor.r + offsets[i].r));
        return out;
    }

    function fits(board, taken, cells) {
        for (var i = 0; i < cells.length; i++) {
            var k = key(cells[i].q, cells[i].r);
            if (!board.index[k] || taken[k]) return false;
        }
        return true;
    }

    // Same walk as the client's random placement: from a random tile, the first anchor with room.
    function placeAtRandom(board, taken, shape, random) {
        var n = board.tiles.length;
        var start = random.int(n);
        for (var k = 0; k < n; k++) {
            var anchor = board.tiles[(start + k) % n].hex;
            if (taken[key(anchor.q, anchor.r)]) continue;
            var valid = [];
            for (var d = 0; d < shape.directions.length; d++) {
                if (fits(board, taken, shapeCells(anchor, shape, d))) valid.push(d);
            }
            if (valid.length > 0) {
                var dir = random.pick(valid);
                return { direction: dir, hexes: shapeCells(anchor, shape, dir) };
            }
        }
        return null;
    }

    function numberOf(v, fallback) {
        if (isInt(v)) return v;
        if (typeof v === "string" && /^-?\d+$/.test(v)) return parseInt(v, 10);
        return fallback;
    }

    function text(v) {
        return typeof v === "string" ? v : "";
    }

    function moduleList(skill) {
        return skill && Array.isArray(skill.modules) ? skill.modules : [];
    }

    function lastModule(skill, name) {
        var found = null;
        var list = moduleList(skill);
        for (var i = 0; i < list.length; i++) {
            if (list[i] && String(list[i].module).toLowerCase() === name.toLowerCase()) found = list[i];
        }
        return found;
    }

    function command(name, data) {
        return { cmd: name, cmdData: JSON.stringify(data) };
    }

    function Game() {
        var self = {};
        var players = [];
        var nimbData = {};
        var skillData = {};
        var config = {};
        var botData = {};
        var mapping = {};
        var random = new Random(1);
        var current = 0;
        var lastTurnPlayer = -1;
        var over = false;
        var winner = -1;

        function cap() {
            return numberOf(config.energyCap, 10);
        }

        function gain(player, amount) {
            player.energy = Math.min(cap(), player.energy + amount);
        }

        function tileOf(player, h) {
            return player.board.index[key(h.q, h.r)] || null;
        }

        function nimbAt(player, h) {
            return player.occupied[key(h.q, h.r)] || null;
        }

        function setUpPlayer(id, data) {
            var player = {
                id: id,
                board: readBoard(data.board),
                nimbs: [],
                skills: [],
                occupied: {},
                energy: numberOf(config.energyStart, 0),
                botProfile: text(data.botProfile)
            };
            var fleet = Array.isArray(data.nimbs) ? data.nimbs : [];
            var usedSkills = {};
            for (var i = 0; i < fleet.length; i++) {
                var given = fleet[i] || {};
                var shape = nimbData[given.hullId];
                if (!shape) throw new Error("no hull " + given.hullId);
                var direction = numberOf(given.direction, 0);
                if (direction < 0 || direction >= shape.directions.length) direction = 0;
                var cells = [];
                if (Array.isArray(given.hexes) && given.hexes.length > 0) {
                    for (var c = 0; c < given.hexes.length; c++) {
                        var g = given.hexes[c];
                        cells.push(g && isInt(g.q) && isInt(g.r) ? hex(g.q, g.r) : hex(99999, 99999));
                    }
                } else if (given.hex && isInt(given.hex.q) && isInt(given.hex.r)) {
                    cells = shapeCells(given.hex, shape, direction);
                }
                if (cells.length === 0 || !fits(player.board, player.occupied, cells)) {
                    var placed = placeAtRandom(player.board, player.occupied, shape, random);
                    if (!placed) throw new Error("no room for nimbrel " + i);
                    cells = placed.hexes;
                    direction = placed.direction;
                }
                var nimb = {
                    balloonId: text(given.balloonId),
                    hullId: given.hullId,
                    uid: "n" + id + "-" + i,
                    balloonLevel: numberOf(given.balloonLevel, 1),
                    hullLevel: numberOf(given.hullLevel, 1),
                    direction: direction,
                    hits: 0,
                    hex: cells[0],
                    alive: true,
                    hexes: cells
                };
                player.nimbs.push(nimb);
                for (var h = 0; h < cells.length; h++) player.occupied[key(cells[h].q, cells[h].r)] = nimb;
                // The skill instance id is the skill's key, so a fleet holds each skill once: a second
                // balloon of it would be weight carried for nothing, and such a fleet is refused.
                var skill = skillData[nimb.balloonId];
                if (nimb.balloonId && skill) {
                    if (usedSkills[nimb.balloonId]) throw new Error("two nimbrels of player " + id + " carry " + nimb.balloonId);
                    usedSkills[nimb.balloonId] = true;
                    var ammo = lastModule(skill, "activations");
                    player.skills.push({
                        id: nimb.balloonId,
                        skillId: nimb.balloonId,
                        nimbId: nimb.uid,
                        active: true,
                        activations: ammo ? numberOf(ammo.value && ammo.value.number, 0) : -1,
                        info: skill
                    });
                }
            }
            if (player.nimbs.length === 0) throw new Error("player " + id + " has no fleet");
            return player;
        }

        function nimbView(n) {
            return {
                balloonId: n.balloonId, hullId: n.hullId, uid: n.uid, balloonLevel: n.balloonLevel,
                hullLevel: n.hullLevel, direction: n.direction, hits: n.hits, hex: n.hex, alive: n.alive,
                hexes: n.hexes
            };
        }

        function skillModulesView(s) {
            var out = [];
            var cost = lastModule(s.info, "energy");
            out.push({ module: "energy", value: cost ? numberOf(cost.value && cost.value.number, 0) : 0 });
            if (s.activations >= 0) out.push({ module: "activations", value: s.activations });
            return out;
        }

        function nimbsCommand(p) {
            var skills = [];
            for (var i = 0; i < p.skills.length; i++) {
                var s = p.skills[i];
                skills.push({ id: s.id, skillId: s.skillId, nimbId: s.nimbId, active: s.active, modules: skillModulesView(s) });
            }
            var nimbs = [];
            for (var j = 0; j < p.nimbs.length; j++) nimbs.push(nimbView(p.nimbs[j]));
            return command("NIMBS", { playerId: p.id, board: { array: p.board.tiles }, nimbs: nimbs, skills: skills });
        }

        function formationsCommand(p) {
            var formations = [];
            for (var i = 0; i < p.nimbs.length; i++) {
                var n = p.nimbs[i];
                formations.push({ uid: n.uid, type: text(nimbData[n.hullId].formation), hexes: n.hexes.length });
            }
            var skills = [];
            for (var j = 0; j < p.skills.length; j++) {
                skills.push({ id: p.skills[j].id, skillId: p.skills[j].skillId, nimbId: p.skills[j].nimbId });
            }
            return command("NIMB_FORMATIONS", { playerId: p.id, board: { array: p.board.tiles }, formations: formations, skills: skills });
        }

        function turnCommand(type) {
            var p = players[current];
            var data = { player: current, energy: p.energy, energy_total: cap(), changed: current !== lastTurnPlayer, type: type };
            if (isInt(config.turnDuration) && config.turnDuration > 0) data.duration = config.turnDuration;
            lastTurnPlayer = current;
            return command("TURN", data);
        }

        // The turn moves to the other player, who gains energy; or stays, as an extra turn.
        function nextTurn(out, keep, type) {
            if (!keep) {
                current = 1 - current;
                gain(players[current], numberOf(config.energyPerTurn, 1));
                type = "new";
            }
            out.push(turnCommand(type));
        }

        function refuse(out, cmd, msg) {
            out.push(command("ERROR", { cmd: cmd, msg: msg }));
            return JSON.stringify(out);
        }

        function refuseShot(msg) {
            var out = [command("ERROR", { cmd: "FIRE", msg: msg })];
            if (!over) out.push(turnCommand("retry"));
            return JSON.stringify(out);
        }

        // Marks hexes of struck nimbrels; returns the nimbrels destroyed by this move.
        function collectDestroyed(owner, struck) {
            var out = [];
            for (var i = 0; i < struck.length; i++) {
                var n = struck[i];
                if (!n.alive || n.hits < n.hexes.length) continue;
                n.alive = false;
                out.push(n);
            }
            return out;
        }

        // DESTROYED, then END_GAME or nothing; returns true when the match ended.
        function finishMove(out, mover, owner, destroyed) {
            if (destroyed.length > 0) {
                var deactivated = [];
                for (var i = 0; i < destroyed.length; i++) {
                    for (var j = 0; j < owner.skills.length; j++) {
                        var s = owner.skills[j];
                        if (s.nimbId === destroyed[i].uid && s.active) {
                            s.active = false;
                            deactivated.push(s.id);
                        }
                    }
                }
                gain(mover, numberOf(config.energyPerDestroy, 1) * destroyed.length);
                var views = [];
                for (var k = 0; k < destroyed.length; k++) views.push(nimbView(destroyed[k]));
                out.push(command("DESTROYED", {
                    player: owner.id, turn: mover.id, energy: mover.energy, energy_total: cap(),
                    destroyedNimbs: views, deactivatedSkills: deactivated
                }));
            }
            for (var m = 0; m < owner.nimbs.length; m++) if (owner.nimbs[m].alive) return false;
            over = true;
            winner = mover.id;
            out.push(command("END_GAME", { winnerId: mover.id }));
            return true;
        }

        function validHex(h) {
            return h && isInt(h.q) && isInt(h.r);
        }

        function shootable(tile) {
            return tile.state === "closed" || tile.state === "revealed";
        }

        self.startGame = function (playersData, hulls, skills, bots, gameConfig, botMap) {
            nimbData = hulls || {};
            skillData = skills || {};
            botData = bots || {};
            config = gameConfig || {};
            mapping = botMap || {};
            random = new Random(numberOf(config.seed, 1));
            if (!(Array.isArray(playersData)) || playersData.length !== 2) throw new Error("two players are needed");
            players = [setUpPlayer(0, playersData[0] || {}), setUpPlayer(1, playersData[1] || {})];
            current = 0;
            lastTurnPlayer = -1;
            over = false;
            winner = -1;
            gain(players[0], numberOf(config.energyPerTurn, 1));
            var out = [nimbsCommand(players[0]), formationsCommand(players[1]), nimbsCommand(players[1]), formationsCommand(players[0])];
            out.push(turnCommand("new"));
            return JSON.stringify(out);
        };

        self.fire = function (playerId, h) {
            if (over) return refuseShot("The match is over");
            if (playerId !== current) return refuseShot("Not your turn");
            if (!validHex(h)) return refuseShot("Wrong tile to attack");
            var mover = players[current];
            var owner = players[1 - current];
            var tile = tileOf(owner, h);
            if (!tile) return refuseShot("Wrong tile to attack");
            if (!shootable(tile)) return refuseShot("Tile already hit");
            var nimb = nimbAt(owner, h);
            tile.state = nimb ? "hit" : "open";
            if (nimb) nimb.hits++;
            var out = [command("FIRE", { player: owner.id, turn: mover.id, hex: tile.hex, tiles: [tile] })];
            if (finishMove(out, mover, owner, collectDestroyed(owner, nimb ? [nimb] : []))) return JSON.stringify(out);
            nextTurn(out, !!nimb && config.extraTurnOnHit !== false, "extra_shot_hit");
            return JSON.stringify(out);
        };

        function findSkill(player, id) {
            for (var i = 0; i < player.skills.length; i++) if (player.skills[i].id === id) return player.skills[i];
            return null;
        }

        function areaOf(skill, owner, anchor, index) {
            var select = lastModule(skill.info, "selectArea");
            var offsets = select && select.value && select.value.offsets;
            if (!(Array.isArray(offsets)) || !isInt(index) || index < 0 || index >= offsets.length) return null;
            var out = [];
            var seen = {};
            for (var i = 0; i < offsets[index].length; i++) {
                var o = offsets[index][i];
                if (!validHex(o)) continue;
                var h = hex(anchor.q + o.q, anchor.r + o.r);
                var k = key(h.q, h.r);
                if (owner.board.index[k] && !seen[k]) {
                    seen[k] = true;
                    out.push(owner.board.index[k].hex);
                }
            }
            return out;
        }

        function candidatesIn(owner, hexes, filter, taken) {
            var out = [];
            for (var i = 0; i < hexes.length; i++) {
                var tile = tileOf(owner, hexes[i]);
                if (!tile || !shootable(tile) || taken[key(tile.hex.q, tile.hex.r)]) continue;
                if (filter && filter.hiddenNimb && tile.state === "revealed") continue;
                out.push(tile);
            }
            return out;
        }

        // The strike order of a filter: aimed kinds first, then the rest, random within each.
        function pickFrom(owner, tiles, filter) {
            var preferred = [];
            if (filter && (filter.target || filter.emptyCloud)) {
                for (var i = 0; i < tiles.length; i++) {
                    var part = !!nimbAt(owner, tiles[i].hex);
                    if ((filter.target && part) || (!filter.target && filter.emptyCloud && !part)) preferred.push(tiles[i]);
                }
            }
            return random.pick(preferred.length > 0 ? preferred : tiles);
        }

        function strike(owner, tile, type, result) {
            var nimb = nimbAt(owner, tile.hex);
            result.hexes.push(tile.hex);
            if (type === "hit") {
                tile.state = nimb ? "hit" : "open";
                if (nimb) {
                    nimb.hits++;
                    result.hitParts++;
                    result.struck.push(nimb);
                }
            } else if (type === "reveal") {
                tile.state = nimb ? "revealed" : "open";
                if (nimb) result.found++;
            }
            if (type === "hit" || type === "reveal") result.tiles.push(tile);
        }

        function runAreaModule(name, value, owner, area, filter, result) {
            var number = Math.max(1, numberOf(value && value.number, 1));
            var type = value && typeof value.type === "string" ? value.type : "hit";
            var taken = {};
            var local = { hexes: [], tiles: [], hitParts: 0, found: 0, struck: [] };
            var markTaken = function (tile) { taken[key(tile.hex.q, tile.hex.r)] = true; };
            if (name === "chainlightning") {
                var first = pickFrom(owner, candidatesIn(owner, area, filter, taken), filter);
                var at = first;
                for (var n = 0; at && n < number; n++) {
                    markTaken(at);
                    strike(owner, at, type, local);
                    // The chain runs along hulls: it jumps only to a neighbouring nimbrel part.
                    var next = candidatesIn(owner, neighbours(at.hex), filter, taken);
                    var parts = [];
                    for (var p = 0; p < next.length; p++) if (nimbAt(owner, next[p].hex)) parts.push(next[p]);
                    at = random.pick(parts);
                }
            } else {
                var all = candidatesIn(owner, area, filter, taken);
                // Enough strikes for the whole area: it is swept in its own order, as a line is.
                for (var m = 0; m < number && all.length > 0; m++) {
                    var tile = number >= all.length + m ? all[0] : pickFrom(owner, all, filter);
                    markTaken(tile);
                    strike(owner, tile, type, local);
                    all = candidatesIn(owner, area, filter, taken);
                }
            }
            result.modules.push({ module: value && value.moduleName ? value.moduleName : name, value: { hexes: local.hexes, tiles: local.tiles } });
            result.hitParts += local.hitParts;
            result.found += local.found;
            result.struck = result.struck.concat(local.struck);
            if (value && value.missEndsTurn) result.missEndsTurn = true;
            return local.hexes.length;
        }

        self.useSkill = function (playerId, id, params) {
            var out = [];
            if (over) return refuse(out, "SKILL", "The match is over");
            if (playerId !== current) return refuse(out, "SKILL", "Not your turn");
            var mover = players[current];
            var owner = players[1 - current];
            var skill = findSkill(mover, id);
            if (!skill) return refuse(out, "SKILL", "Unknown skill");
            if (!skill.active) return refuse(out, "SKILL", "The skill's nimbrel is destroyed");
            if (skill.activations === 0) return refuse(out, "SKILL", "No activations left");
            var costModule = lastModule(skill.info, "energy");
            var cost = costModule ? numberOf(costModule.value && costModule.value.number, 0) : 0;
            if (mover.energy < cost) return refuse(out, "SKILL", "Not enough energy");
            var select = params && params.selectArea;
            if (!select || !validHex(select.hex)) return refuse(out, "SKILL", "No area selected");
            var area = areaOf(skill, owner, select.hex, select.offsetsIndex);
            if (!area || area.length === 0) return refuse(out, "SKILL", "The area is off the board");
            var filterModule = lastModule(skill.info, "filter");
            var filter = filterModule ? filterModule.value || {} : null;
            if (candidatesIn(owner, area, filter, {}).length === 0) return refuse(out, "SKILL", "Nothing left to strike in the area");

            mover.energy -= cost;
            if (skill.activations > 0) skill.activations--;
            var result = { modules: [], hitParts: 0, found: 0, struck: [], missEndsTurn: false };
            var list = moduleList(skill.info);
            for (var i = 0; i < list.length; i++) {
                var name = String(list[i] && list[i].module).toLowerCase();
                if (name !== "nhitsinarea" && name !== "chainlightning") continue;
                var value = list[i].value || {};
                runAreaModule(name, { number: value.number, type: value.type, missEndsTurn: value.missEndsTurn,
                                      moduleName: name === "nhitsinarea" ? "nHitsInArea" : "chainLightning" },
                              owner, area, filter, result);
            }
            var modules = [];
            for (var r = 0; r < result.modules.length; r++) if (result.modules[r].value.hexes.length > 0) modules.push(result.modules[r]);
            modules.push({ module: "energy", value: mover.energy });
            if (skill.activations >= 0) modules.push({ module: "activations", value: skill.activations });
            out.push(command("SKILL", { id: skill.id, skillId: skill.skillId, turn: mover.id, player: owner.id, modules: modules }));
            if (finishMove(out, mover, owner, collectDestroyed(owner, result.struck))) return JSON.stringify(out);
            if (result.hitParts > 0) nextTurn(out, true, "extra_skill_hit");
            else if (skill.info.type === "exploratory" && !(result.missEndsTurn && result.found === 0)) nextTurn(out, true, "extra_exploration");
            else nextTurn(out, !result.missEndsTurn, "extra_skill");
            return JSON.stringify(out);
        };

        self.skipTurn = function (playerId) {
            var out = [];
            if (over) return refuse(out, "TURN", "The match is over");
            if (playerId !== current) return refuse(out, "TURN", "Not your turn");
            nextTurn(out, false, "new");
            return JSON.stringify(out);
        };

        // ---- bots ----

        function profileOf(player) {
            var profiles = botData.profiles || {};
            var name = mapping[player.botProfile] || player.botProfile;
            return profiles[name] || profiles[mapping.base || "base"] || {};
        }

        // Hit tiles of nimbrels still flying: what a player can see on the board.
        function woundedHexes(owner) {
            var out = [];
            for (var i = 0; i < owner.board.tiles.length; i++) {
                var t = owner.board.tiles[i];
                var n = t.state === "hit" ? nimbAt(owner, t.hex) : null;
                if (n && n.alive) out.push(t.hex);
            }
            return out;
        }

        function huntTargets(owner) {
            var wounded = woundedHexes(owner);
            var inLine = [];
            var near = [];
            var isWounded = {};
            for (var w = 0; w < wounded.length; w++) isWounded[key(wounded[w].q, wounded[w].r)] = true;
            for (var i = 0; i < wounded.length; i++) {
                for (var d = 0; d < 6; d++) {
                    var step = DIRECTIONS[d];
                    var t = tileOf(owner, hex(wounded[i].q + step[0], wounded[i].r + step[1]));
                    if (!t || !shootable(t)) continue;
                    near.push(t);
                    if (isWounded[key(wounded[i].q - step[0], wounded[i].r - step[1])]) inLine.push(t);
                }
            }
            return inLine.length > 0 ? inLine : near;
        }

        function shotByPattern(owner, pattern, candidates) {
            if (pattern === "sweep") return candidates[0];
            if (pattern === "parity") {
                var coloured = [];
                for (var i = 0; i < candidates.length; i++) {
                    var c = ((candidates[i].hex.q - candidates[i].hex.r) % 3 + 3) % 3;
                    if (c !== 0) coloured.push(candidates[i]);
                }
                return random.pick(coloured.length > 0 ? coloured : candidates);
            }
            var best = [];
            var bestScore = null;
            if (pattern === "rings" || pattern === "spread") {
                var known = [];
                for (var k = 0; k < owner.board.tiles.length; k++) if (!shootable(owner.board.tiles[k])) known.push(owner.board.tiles[k].hex);
                for (var j = 0; j < candidates.length; j++) {
                    var score;
                    if (pattern === "rings") {
                        score = -distance(candidates[j].hex, hex(0, 0));
                    } else {
                        score = 1000;
                        for (var m = 0; m < known.length; m++) score = Math.min(score, distance(candidates[j].hex, known[m]));
                    }
                    if (bestScore === null || score > bestScore) {
                        bestScore = score;
                        best = [candidates[j]];
                    } else if (score === bestScore) {
                        best.push(candidates[j]);
                    }
                }
                return random.pick(best);
            }
            return random.pick(candidates);
        }

        function chooseShot(owner, profile) {
            var candidates = [];
            var revealed = [];
            for (var i = 0; i < owner.board.tiles.length; i++) {
                var t = owner.board.tiles[i];
                if (!shootable(t)) continue;
                candidates.push(t);
                if (t.state === "revealed") revealed.push(t);
            }
            var careless = random.next() < (typeof profile.mistakes === "number" ? profile.mistakes : 0);
            if (!careless && profile.revealed && revealed.length > 0) return random.pick(revealed);
            if (!careless && profile.hunt) {
                var targets = huntTargets(owner);
                if (targets.length > 0) return random.pick(targets);
            }
            return shotByPattern(owner, careless ? "random" : profile.shots, candidates);
        }

        function usableSkills(mover, owner, prefer) {
            var preferred = [];
            var others = [];
            for (var i = 0; i < mover.skills.length; i++) {
                var s = mover.skills[i];
                var costModule = lastModule(s.info, "energy");
                var cost = costModule ? numberOf(costModule.value && costModule.value.number, 0) : 0;
                if (!s.active || s.activations === 0 || mover.energy < cost || !lastModule(s.info, "selectArea")) continue;
                if (!prefer || prefer === "any" || s.info.type === prefer) preferred.push(s);
                else others.push(s);
            }
            return preferred.length > 0 ? preferred : others;
        }

        function chooseArea(skill, owner, aim) {
            var select = lastModule(skill.info, "selectArea");
            var rotations = select.value && select.value.offsets ? select.value.offsets.length : 0;
            var filterModule = lastModule(skill.info, "filter");
            var filter = filterModule ? filterModule.value || {} : null;
            var woundedNear = {};
            var wounded = woundedHexes(owner);
            for (var w = 0; w < wounded.length; w++) {
                var around = neighbours(wounded[w]);
                for (var a = 0; a < around.length; a++) woundedNear[key(around[a].q, around[a].r)] = true;
            }
            var best = [];
            var bestScore = 0;
            for (var i = 0; i < owner.board.tiles.length; i++) {
                var anchor = owner.board.tiles[i].hex;
                for (var r = 0; r < rotations; r++) {
                    var tiles = candidatesIn(owner, areaOf(skill, owner, anchor, r) || [], filter, {});
                    if (tiles.length === 0) continue;
                    var score = 1;
                    if (aim === "best") {
                        score = 0;
                        for (var t = 0; t < tiles.length; t++) {
                            score += 1;
                            if (tiles[t].state === "revealed") score += skill.info.type === "exploratory" ? -1 : 3;
                            if (woundedNear[key(tiles[t].hex.q, tiles[t].hex.r)]) score += 2;
                        }
                    }
                    if (score > bestScore) {
                        bestScore = score;
                        best = [{ hex: anchor, offsetsIndex: r }];
                    } else if (score === bestScore) {
                        best.push({ hex: anchor, offsetsIndex: r });
                    }
                }
            }
            return random.pick(best);
        }

        self.playBot = function () {
            var bot = 1;
            if (over) return refuse([], "BOT", "The match is over");
            if (current !== bot) return refuse([], "BOT", "Not the bot's turn");
            var mover = players[bot];
            var owner = players[1 - bot];
            var profile = profileOf(mover);
            var chance = typeof profile.skillChance === "number" ? profile.skillChance : 0;
            if (chance > 0 && random.next() < chance) {
                var skill = random.pick(usableSkills(mover, owner, profile.prefer));
                var area = skill ? chooseArea(skill, owner, profile.aim) : null;
                if (area) return self.useSkill(bot, skill.id, { selectArea: area });
            }
            var shot = chooseShot(owner, profile);
            return self.fire(bot, shot.hex);
        };

        // What the match server needs beyond the answers: whose move it is and who won.
        self.status = function () {
            return JSON.stringify({ current: current, over: over, winnerId: winner });
        };

        return self;
    }

    return { Game: Game, spiral: spiral };
})();
