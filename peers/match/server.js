// The local match server: Socket.IO 4 on 127.0.0.1, playing matches with the game's rules script.
// Usage: node server.js --port N|0 --backend URL [--secret-key-file F] [--bot-wait-seconds S]
//                       [--bot-think-seconds S] [--turn-seconds S] [--title-id T] [--bot-profile P] [--seed N] [--content DIR]
//                       [--test-faults --fault KIND] [--exit-on-stdin-close]
// The secret key for the backend's /Server calls comes from --secret-key-file, else from the
// environment variable NIMBREL_BACKEND_SECRET_KEY; it is never logged and never taken from a client.
// Prints "LISTENING <port>" once it accepts connections. With --exit-on-stdin-close it also leaves
// when its standard input closes, so a parent that dies leaves no server behind.
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const vm = require("vm");
const { Server } = require("socket.io");

// ---- settings ----

function text(name) {
  const at = process.argv.indexOf(name);
  return at < 0 || at + 1 >= process.argv.length ? undefined : process.argv[at + 1];
}

function number(name, fallback) {
  const value = text(name);
  if (value === undefined) return fallback;
  const parsed = Number(value);
  if (!Number.isFinite(parsed) || parsed < 0) {
    console.error(`bad value for ${name}`);
    process.exit(2);
  }
  return parsed;
}

function readSecret() {
  const file = text("--secret-key-file");
  if (file) {
    try {
      return fs.readFileSync(file, "utf8").trim();
    } catch (e) {
      console.error("cannot read the secret key file");
      process.exit(2);
    }
  }
  return (process.env.NIMBREL_BACKEND_SECRET_KEY || "").trim();
}

const settings = {
  port: number("--port", 0),
  backend: (text("--backend") || "").replace(/\/+$/, ""),
  secretKey: readSecret(),
  botWaitSeconds: number("--bot-wait-seconds", 10),
  // A bot that answered at once would look like no one was thinking.
  botThinkSeconds: number("--bot-think-seconds", 0.6),
  turnSeconds: number("--turn-seconds", 30),
  titleId: text("--title-id"),
  botProfile: text("--bot-profile") || "base",
  seed: text("--seed") === undefined ? undefined : Math.floor(number("--seed", 1)),
  content: text("--content") || path.join(__dirname, "..", "..", "content", "rules"),
};
// For the client's tests only: the first match of this run misbehaves toward its player in one
// chosen way. Without --test-faults no fault can be chosen.
const FAULTS = ["bad-json", "unknown-cmd", "wrong-types", "empty-command", "fire-before-data",
                "turn-before-data", "turn-wrong-player", "turn-for-rival", "repeat-fire", "repeat-turn",
                "after-end", "close-mid-presentation"];
settings.fault = text("--fault");
if (settings.fault !== undefined && (!process.argv.includes("--test-faults") || !FAULTS.includes(settings.fault))) {
  console.error(`--fault needs --test-faults and one of: ${FAULTS.join(", ")}`);
  process.exit(2);
}
if (!settings.backend || !settings.secretKey) {
  console.error("usage: node server.js --port N --backend URL [--secret-key-file F] (a secret key is required)");
  process.exit(2);
}

// The client shows the countdown only after presenting the moves before it; allow for that.
const TURN_GRACE_SECONDS = 3;
const BOT_THINK_MS = settings.botThinkSeconds * 1000;
// No deck of the game comes near this; it only keeps a bad table from building a huge board.
const MAX_BOARD = 400;
// A client's moves are refused seldom: past this many refusals in a burst, refilled at the rate
// below, its commands are dropped unread. Accepted moves cost nothing, as the turns pace them.
const REFUSAL_BURST = 20;
const REFUSALS_PER_SECOND = 5;
// Far above any command the game sends; a longer message closes its sender's connection.
const MAX_MESSAGE_BYTES = 16 * 1024;
const BOT_NAMES = ["Captain Gale", "Admiral Drizzle", "Skipper Nimbus", "Commodore Squall"];

function log(line) {
  process.stderr.write(`match: ${line}\n`);
}

// ---- content ----

function content(name) {
  return fs.readFileSync(path.join(settings.content, name), "utf8");
}
const rulesText = content("rules.js");
const skillsText = content("skills.json");
const hullsText = content("hulls.json");
const botText = content("bot.json");
const botMapText = content("botMapping.json");
const hulls = JSON.parse(hullsText);
const gameDataText = JSON.stringify({ Hulls: hulls, Skills: JSON.parse(skillsText) });

// ---- the backend's /Server calls ----

async function backend(operation, body) {
  let response;
  try {
    response = await fetch(`${settings.backend}/Server/${operation}`, {
      method: "POST",
      headers: { "Content-Type": "application/json", "X-SecretKey": settings.secretKey },
      body: JSON.stringify(body),
      signal: AbortSignal.timeout(10000),
    });
  } catch (e) {
    throw new Error(`${operation}: backend unreachable`);
  }
  let envelope;
  try {
    envelope = await response.json();
  } catch (e) {
    throw new Error(`${operation}: unreadable answer (${response.status})`);
  }
  if (!envelope || envelope.code !== 200 || typeof envelope.data !== "object" || envelope.data === null) {
    const error = new Error(`${operation}: ${envelope && envelope.error ? envelope.error : response.status}`);
    error.apiError = envelope && envelope.error;
    throw error;
  }
  return envelope.data;
}

// ---- fleets ----

function hex(q, r) {
  return { q, r, s: -(q + r) };
}

function itemLevel(item) {
  const level = item && item.CustomData && parseInt(item.CustomData.level, 10);
  return Number.isInteger(level) && level > 0 ? level : 1;
}

// The stored deck resolved against the inventory: only owned hulls, skills and mods count.
// Answers {fleet} or {problem}. A skill's instance id is its skill id, so a fleet holds each
// skill once: a deck with two balloons of one skill is refused, not half played.
function resolveFleet(deckText, inventory) {
  let deck;
  try {
    deck = JSON.parse(deckText);
  } catch (e) {
    return { problem: "no fleet" };
  }
  const entries = deck && Array.isArray(deck.nimbrels) ? deck.nimbrels : [];
  const owned = new Map();
  for (const item of Array.isArray(inventory) ? inventory : []) {
    if (item && typeof item.ItemInstanceId === "string") owned.set(item.ItemInstanceId, item);
  }
  const fleet = [];
  const usedInstances = new Set();
  const usedSkills = new Set();
  for (const entry of entries) {
    if (!entry || typeof entry.shapeInstanceId !== "string" || entry.shapeInstanceId === "") continue;
    const hull = owned.get(entry.shapeInstanceId);
    if (!hull || !hulls[hull.ItemId] || usedInstances.has(entry.shapeInstanceId)) continue;
    usedInstances.add(entry.shapeInstanceId);
    const shape = hulls[hull.ItemId];
    const nimb = {
      shapeInstanceId: entry.shapeInstanceId,
      hullId: hull.ItemId,
      hullLevel: itemLevel(hull),
      balloonInstanceId: null,
      balloonId: null,
      balloonLevel: 0,
      modifiers: [],
      modifierLevels: [],
      direction: 0,
      hex: null,
      alive: true,
      hits: 0,
      hexes: [],
      uid: null,
      skill: null,
    };
    const balloon = typeof entry.balloonInstanceId === "string" ? owned.get(entry.balloonInstanceId) : null;
    if (balloon && balloon.ItemClass === "skill" && !usedInstances.has(entry.balloonInstanceId)) {
      if (usedSkills.has(balloon.ItemId)) return { problem: "a skill is carried twice" };
      usedSkills.add(balloon.ItemId);
      usedInstances.add(entry.balloonInstanceId);
      nimb.balloonInstanceId = entry.balloonInstanceId;
      nimb.balloonId = balloon.ItemId;
      nimb.balloonLevel = itemLevel(balloon);
    }
    for (const id of Array.isArray(entry.modifiers) ? entry.modifiers : []) {
      const mod = owned.get(id);
      if (!mod || mod.ItemClass !== "mod" || usedInstances.has(id)) continue;
      usedInstances.add(id);
      nimb.modifiers.push(mod.ItemId);
      nimb.modifierLevels.push(itemLevel(mod));
    }
    const at = entry.hex;
    const direction = Number.isInteger(entry.direction) ? entry.direction : 0;
    if (at && Number.isInteger(at.q) && Number.isInteger(at.r) && direction >= 0 && direction < shape.directions.length) {
      nimb.direction = direction;
      nimb.hex = hex(at.q, at.r);
      nimb.hexes = shape.directions[direction].map((o) => hex(at.q + o.q, at.r + o.r));
    }
    fleet.push(nimb);
  }
  return fleet.length > 0 ? { fleet } : { problem: "no fleet" };
}

// The level tables of the title data that size a board: meta-hull-N and meta-mod-N by level.
function levelTableKeys(fleet) {
  const keys = new Set();
  for (const nimb of fleet) {
    keys.add(`meta-hull-${nimb.hullLevel}`);
    for (const level of nimb.modifierLevels) keys.add(`meta-mod-${level}`);
  }
  return [...keys];
}

function levelEntry(titleData, key, id) {
  let table = titleData[key];
  if (typeof table === "string") table = safeParse(table);
  const entry = table && typeof table === "object" ? table[id] : null;
  return entry && typeof entry === "object" ? entry : null;
}

function tilesOf(value) {
  return Number.isInteger(value) && value > 0 ? value : 0;
}

// As the fleet lobby sizes it: the radius-3 hexagon plus each hull's tiles at its level and the
// effect of each "mod-tiles". Where the deck put the nimbrels never counts: one placed outside
// is placed again by the rules.
function boardSize(fleet, titleData) {
  let size = 37;
  for (const nimb of fleet) {
    const hull = levelEntry(titleData, `meta-hull-${nimb.hullLevel}`, nimb.hullId);
    size += tilesOf(hull && hull.tiles);
    nimb.modifiers.forEach((id, i) => {
      if (id !== "mod-tiles") return;
      const mod = levelEntry(titleData, `meta-mod-${nimb.modifierLevels[i]}`, id);
      size += tilesOf(mod && mod.effect);
    });
  }
  return Math.min(size, MAX_BOARD);
}

// A fleet as the log shows it: each nimbrel's hull, balloon and mods by item id.
function fleetText(fleet) {
  return (fleet || [])
    .map((n) => [n.hullId, n.balloonId || "-", ...(n.modifiers || [])].join(" "))
    .join(", ");
}

function botFleet() {
  return [
    { hullId: "hull-tri", balloonId: "skill-common" },
    { hullId: "hull-line", balloonId: "skill-sharksaw" },
    { hullId: "hull-mini", balloonId: "skill-line-sight" },
  ];
}

// ---- the rules ----

class Rules {
  constructor(playersData, config) {
    this.ctx = vm.createContext({});
    const run = (script) => vm.runInContext(script, this.ctx, { timeout: 2000 });
    run(`var SkillData = ${skillsText}`);
    run(`var NimbData = ${hullsText}`);
    run(`var BotData = ${botText}`);
    run(`var botMapping = ${botMapText}`);
    run(`var Config = ${JSON.stringify(config)}`);
    run(`var PlayersData = ${JSON.stringify(playersData)}`);
    run(rulesText);
    run("var game = Core.Game();");
    this.start = this.parse(run("game.startGame(PlayersData, NimbData, SkillData, BotData, Config, botMapping)"));
  }

  // Arguments cross as one JSON text, so no client text is ever spliced into script text.
  call(name, args) {
    this.ctx.moveArgs = JSON.stringify(args);
    return this.parse(vm.runInContext(`game.${name}.apply(game, JSON.parse(moveArgs))`, this.ctx, { timeout: 2000 }));
  }

  parse(answer) {
    return JSON.parse(answer).map((c) => ({ cmd: c.cmd, cmdData: c.cmdData, data: JSON.parse(c.cmdData) }));
  }
}

// ---- matches ----

let nextMatch = 1;
const waiting = [];

class Match {
  constructor(sides) {
    this.id = `match-${nextMatch++}`;
    // sides[i] = {socket or null (the bot), playerId, name}; index = player number.
    this.sides = sides;
    this.over = false;
    this.turnTimer = null;
    this.botTimer = null;
    this.current = 0;
    this.turnStartedAt = Date.now();
    // Sides that have made an accepted move: a match counts as played, and pays, only once both
    // have, so connecting and leaving at once farms nothing.
    this.moved = new Set();
    this.players = sides.map((s) => ({ id: s.playerId, name: s.name }));
    const seed = settings.seed !== undefined ? settings.seed : 1 + Math.floor(Math.random() * 2147483645);
    const config = { seed, turnDuration: Math.round(settings.turnSeconds) };
    // The bot is always player 1, as the rules expect; its fleet is placed by the rules at random.
    const playersData = sides.map((s) =>
      s.socket ? { nimbs: s.fleet, board: s.board } : { botProfile: settings.botProfile, nimbs: s.fleet, board: 45 });
    this.rules = new Rules(playersData, config);
  }

  matchInfo(index) {
    return { profile: this.sides[index].playerId, players: this.players };
  }

  send(index, command) {
    const side = this.sides[index];
    if (!side.socket || !side.socket.connected) return;
    const emit = (c) => side.socket.emit("game_command", { cmd: c.cmd, cmdData: c.cmdData });
    if (faults) faults.deliver(this, index, command, emit, side.socket);
    else emit(command);
  }

  broadcast(command) {
    for (let i = 0; i < this.sides.length; i++) this.send(i, command);
  }

  begin() {
    this.sides.forEach((side, i) => {
      if (!side.socket) return;
      side.socket.leave("lobby");
      side.socket.join(this.id);
      side.socket.data.match = this;
      side.socket.data.index = i;
      side.socket.emit("on_join_room", this.id);
      side.socket.emit("match_start", this.id);
      side.socket.emit("match_info", JSON.stringify(this.matchInfo(i)));
      this.send(i, { cmd: "GAME_DATA", cmdData: gameDataText });
      // Each side sees its own fleet and the other side's formations only.
      for (const c of this.rules.start) {
        if (c.cmd === "NIMBS" && c.data.playerId !== i) continue;
        if (c.cmd === "NIMB_FORMATIONS" && c.data.playerId === i) continue;
        this.send(i, c);
      }
    });
    log(`${this.id} started: ${this.sides.map((side) => `${side.playerId} flies ${fleetText(side.fleet)}`).join("; ")}`);
    this.follow(this.rules.start);
  }

  // After an answer: the next turn's timer, the bot's move, or the end.
  follow(answer) {
    const turn = answer.find((c) => c.cmd === "TURN");
    const end = answer.find((c) => c.cmd === "END_GAME");
    if (end) {
      this.finish(end.data.winnerId, "won");
      return;
    }
    if (!turn) return;
    this.current = turn.data.player;
    this.turnStartedAt = Date.now();
    this.clearTimers();
    if (!this.sides[this.current].socket) {
      const think = faults ? faults.botThinkMs(this, BOT_THINK_MS) : BOT_THINK_MS;
      this.botTimer = setTimeout(() => this.move(this.current, "playBot", []), think);
    } else {
      this.turnTimer = setTimeout(() => this.move(this.current, "skipTurn", [this.current]),
                                  (settings.turnSeconds + TURN_GRACE_SECONDS) * 1000);
    }
  }

  move(index, name, args) {
    if (this.over) return;
    let answer;
    try {
      answer = this.rules.call(name, args);
    } catch (e) {
      log(`${this.id}: the rules failed on ${name}: ${e.message}`);
      this.finish(1 - index, "rules failure");
      return;
    }
    if (answer.length > 0 && answer[0].cmd === "ERROR") {
      // A refused move is the mover's business only, and it does not move the turn's deadline:
      // the retry carries the time left, so the game's countdown goes on where it was.
      for (const c of answer) this.send(index, c.cmd === "TURN" ? this.withTimeLeft(c) : c);
      return true;
    }
    if (name !== "skipTurn") this.moved.add(index);
    for (const c of answer) if (c.cmd !== "END_GAME") this.broadcast(c);
    this.follow(answer);
    return false;
  }

  withTimeLeft(turn) {
    if (!Number.isInteger(turn.data.duration)) return turn;
    const elapsed = (Date.now() - this.turnStartedAt) / 1000;
    const data = Object.assign({}, turn.data, { duration: Math.max(0, Math.floor(settings.turnSeconds - elapsed)) });
    return { cmd: turn.cmd, cmdData: JSON.stringify(data), data };
  }

  // True when the command was refused.
  command(index, message) {
    if (this.over) return false;
    const cmd = message && typeof message.cmd === "string" ? message.cmd : "";
    let data = null;
    try {
      data = message && typeof message.cmdData === "string" ? JSON.parse(message.cmdData) : null;
    } catch (e) {
      data = null;
    }
    if (cmd === "FIRE") {
      const h = data && data.hex;
      const valid = h && Number.isInteger(h.q) && Number.isInteger(h.r);
      return this.move(index, "fire", [index, valid ? hex(h.q, h.r) : null]);
    } else if (cmd === "SKILL") {
      const id = data && typeof data.skillId === "string" ? data.skillId : "";
      const area = data && data.skillParam && data.skillParam.selectArea;
      const h = area && area.hex;
      const params = h && Number.isInteger(h.q) && Number.isInteger(h.r) && Number.isInteger(area.offsetsIndex)
        ? { selectArea: { hex: hex(h.q, h.r), offsetsIndex: area.offsetsIndex } }
        : {};
      return this.move(index, "useSkill", [index, id, params]);
    }
    this.send(index, { cmd: "ERROR", cmdData: JSON.stringify({ cmd, msg: "Unknown command" }) });
    return true;
  }

  leave(index) {
    if (this.over) return;
    log(`${this.id}: player ${index} left`);
    this.finish(1 - index, "left");
  }

  clearTimers() {
    clearTimeout(this.turnTimer);
    clearTimeout(this.botTimer);
    this.turnTimer = this.botTimer = null;
  }

  // A match the rules ended pays; one left or broken before both sides moved pays no one. A
  // forfeit after that pays the stayer a win and the leaver a loss, as a match played out would.
  async finish(winnerId, why) {
    if (this.over) return;
    this.over = true;
    this.clearTimers();
    for (const side of this.sides) if (side.socket) releaseAccount(side.socket);
    const pays = why === "won" || this.moved.size === this.sides.length;
    log(`${this.id} over (${why}), winner ${winnerId}${pays ? "" : ", unplayed: no rewards"}`);
    await Promise.all(this.sides.map(async (side, i) => {
      if (!side.socket) return;
      const rewards = pays ? await grantRewards(side, i === winnerId, this.id) : noRewards();
      const result = { winnerId, rewards, matchInfo: this.matchInfo(i) };
      this.send(i, { cmd: "END_GAME_REWARDS", cmdData: JSON.stringify(result) });
    }));
  }
}

// ---- test faults ----

function faultCommand(cmd, data) {
  return { cmd, cmdData: typeof data === "string" ? data : JSON.stringify(data) };
}

// Delivers one match's commands to a player, misbehaving once as settings.fault says. Only the
// first match of the run is touched, so the client can be seen to play a clean one afterwards.
class FaultyDelivery {
  constructor(kind) {
    this.kind = kind;
    this.matchId = null;
    this.done = false;
    this.firstFire = null;
    this.lastTurn = null;
    this.botHeld = false;
  }

  // After a TURN that wrongly gave the player the move, the bot waits long enough for the player
  // to use it, so the refusal is sure to be seen.
  botThinkMs(match, ms) {
    if (this.kind !== "turn-wrong-player" || !this.done || this.botHeld || match.id !== this.matchId) return ms;
    this.botHeld = true;
    return 5000;
  }

  deliver(match, index, command, emit, socket) {
    if (this.matchId === null) this.matchId = match.id;
    if (this.done || match.id !== this.matchId) {
      emit(command);
      return;
    }
    const data = command.data !== undefined ? command.data : safeParse(command.cmdData);
    const rival = 1 - index;
    const turn = (player, type) => faultCommand("TURN", {
      player, energy: 1, energy_total: 10, changed: true, type, duration: Math.round(settings.turnSeconds) });
    const isFire = command.cmd === "FIRE";
    const afterFire = this.firstFire !== null;
    if (isFire && !afterFire) this.firstFire = command;
    const spend = () => {
      this.done = true;
      log(`${match.id}: test fault ${this.kind} delivered to player ${index}`);
    };
    switch (this.kind) {
    case "bad-json":
      if (!isFire) break;
      emit(faultCommand("FIRE", '{"player": 1, "turn": 0, "hex": {"q": 0,'));
      emit(faultCommand("TURN", "not json at all"));
      spend();
      break;
    case "unknown-cmd":
      if (!isFire) break;
      emit(faultCommand("REWIND", { turns: 3 }));
      emit(faultCommand("fire", command.cmdData)); // names are exact: "fire" is not "FIRE"
      emit(faultCommand("", ""));
      spend();
      break;
    case "wrong-types":
      if (!isFire) break;
      socket.emit("game_command", { cmd: "FIRE", cmdData: data }); // data as an object, not text
      socket.emit("game_command", { cmd: 7, cmdData: "{}" });
      socket.emit("game_command", "FIRE");
      socket.emit("game_command", null);
      emit(faultCommand("FIRE", { player: "1", turn: 0, hex: { q: "0", r: 0 }, tiles: "none" }));
      emit(faultCommand("TURN", { player: 0, energy: "full", energy_total: 10, changed: "yes" }));
      emit(faultCommand("END_GAME_REWARDS", { winnerId: "me", rewards: 5, matchInfo: [] }));
      spend();
      break;
    case "empty-command":
      if (!isFire) break;
      socket.emit("game_command"); // no argument at all
      spend();
      break;
    case "fire-before-data":
    case "turn-before-data":
      if (command.cmd !== "GAME_DATA") break;
      if (this.kind === "fire-before-data") {
        const h = hex(0, 0);
        emit(faultCommand("FIRE", { player: rival, turn: index, hex: h, tiles: [{ hex: h, state: "open" }] }));
      } else {
        emit(turn(index, "new"));
      }
      spend();
      break;
    case "turn-wrong-player":
      // The rival's turn, and the player is told it is theirs.
      if (command.cmd !== "TURN" || !afterFire || !data || data.player === index) break;
      emit(command);
      emit(turn(index, "new"));
      spend();
      return;
    case "turn-for-rival":
      // The player's turn, and the player is told it is the rival's.
      if (command.cmd !== "TURN" || !afterFire || !data || data.player !== index) break;
      emit(command);
      emit(turn(rival, "new"));
      spend();
      return;
    case "repeat-fire":
      if (!isFire) break;
      emit(command);
      spend();
      break;
    case "repeat-turn":
      if (command.cmd !== "TURN" || !afterFire) break;
      emit(command);
      spend();
      break;
    case "after-end":
      if (command.cmd === "TURN") this.lastTurn = command;
      if (command.cmd !== "END_GAME_REWARDS") break;
      emit(command);
      if (this.firstFire) emit(this.firstFire);
      emit(this.lastTurn || turn(index, "new"));
      emit(command);
      spend();
      return;
    case "close-mid-presentation":
      if (!isFire) break;
      emit(command);
      spend();
      // At once, while the client is still presenting the shot.
      socket.disconnect(true);
      return;
    }
    emit(command);
  }
}

function safeParse(text) {
  try {
    return JSON.parse(text);
  } catch (e) {
    return null;
  }
}

const faults = settings.fault !== undefined ? new FaultyDelivery(settings.fault) : null;

// What a match is worth; the backend checks the amounts against its own limits.
const REWARDS = {
  win: { TrophiesDelta: 30, GoldDelta: 50, Experience: 40 },
  loss: { TrophiesDelta: -20, GoldDelta: 10, Experience: 10 },
};
const CHEST_LOSER = 0;
const CHEST_LIMIT = 1;

function noRewards() {
  return { goldDelta: 0, goldTotal: 0, trophiesDelta: 0, trophiesTotal: 0, level: 0, xpDelta: 0, xpTotal: 0,
           grantedChest: null, chestFeedback: CHEST_LOSER, slotsGranted: [], arena: null };
}

// The backend applies the rewards and answers the new totals, so the results screen and the
// next login agree.
async function grantRewards(side, won, matchId) {
  const base = won ? REWARDS.win : REWARDS.loss;
  const request = Object.assign({ PlayFabId: side.playerId }, base);
  if (won) request.ChestItemId = `chest-common-${/^arena-[0-9]+$/.test(side.arena || "") ? side.arena : "arena-1"}`;
  try {
    const data = await backend("GrantMatchRewards", request);
    const rewards = noRewards();
    rewards.goldDelta = base.GoldDelta;
    rewards.goldTotal = Number.isInteger(data.goldTotal) ? data.goldTotal : 0;
    rewards.trophiesTotal = Number.isInteger(data.trophiesTotal) ? data.trophiesTotal : 0;
    // The delta applied, so a client adding it to what it showed lands on the stored total.
    rewards.trophiesDelta = Number.isInteger(data.trophiesDelta) ? data.trophiesDelta : base.TrophiesDelta;
    rewards.level = Number.isInteger(data.level) ? data.level : 0;
    rewards.xpDelta = base.Experience;
    rewards.xpTotal = Number.isInteger(data.xpTotal) ? data.xpTotal : 0;
    rewards.grantedChest = data.grantedChest || null;
    rewards.chestFeedback = won && !rewards.grantedChest ? CHEST_LIMIT : CHEST_LOSER;
    rewards.arena = typeof data.arena === "string" ? data.arena : null;
    if (Number.isInteger(data.slotsGranted) && data.slotsGranted > 0) {
      // The answer counts the slots; the client wants the items, which are the newest deck slots.
      const inventory = await backend("GetUserInventory", { PlayFabId: side.playerId });
      const slots = (inventory.Inventory || []).filter((i) => i.ItemClass === "deck-slot" || i.ItemId === "deck-slot");
      rewards.slotsGranted = slots.slice(-data.slotsGranted);
    }
    return rewards;
  } catch (e) {
    // Nothing was granted, and the client is told no totals it could show as real.
    log(`rewards for a player of ${matchId} failed: ${e.message}`);
    return noRewards();
  }
}

function pair(socket) {
  const other = waiting.find((w) => w.socket !== socket && w.playerId !== socket.data.playerId);
  if (other) {
    waiting.splice(waiting.indexOf(other), 1);
    clearTimeout(other.botTimer);
    startMatch([other, lobbySide(socket)]);
    return;
  }
  const side = lobbySide(socket);
  side.botTimer = setTimeout(() => {
    const at = waiting.indexOf(side);
    if (at < 0) return;
    waiting.splice(at, 1);
    const bot = { socket: null, playerId: "BOT", name: BOT_NAMES[Math.floor(Math.random() * BOT_NAMES.length)], fleet: botFleet() };
    startMatch([side, bot]);
  }, settings.botWaitSeconds * 1000);
  waiting.push(side);
}

function lobbySide(socket) {
  const d = socket.data;
  return { socket, playerId: d.playerId, name: d.name, fleet: d.fleet, board: d.board, arena: d.arena };
}

function startMatch(sides) {
  if (sides.some((s) => s.socket && !s.socket.connected)) {
    // Someone left while being paired: the other waits again.
    for (const s of sides) if (s.socket && s.socket.connected) pair(s.socket);
    return;
  }
  try {
    new Match(sides).begin();
  } catch (e) {
    log(`a match could not start: ${e.message}`);
    for (const s of sides) if (s.socket) s.socket.disconnect(true);
  }
}

// ---- accounts ----

// The connection that holds each account's one search or match: a second connection of the
// same account is refused until the first is done, so one account cannot farm many at once.
const accounts = new Map();

function claimAccount(socket) {
  const holder = accounts.get(socket.data.playerId);
  if (holder && holder !== socket) return false;
  accounts.set(socket.data.playerId, socket);
  return true;
}

function releaseAccount(socket) {
  if (accounts.get(socket.data.playerId) === socket) accounts.delete(socket.data.playerId);
}

// ---- the socket server ----

const httpServer = http.createServer();
const io = new Server(httpServer, { transports: ["websocket"], maxHttpBufferSize: MAX_MESSAGE_BYTES });

io.use(async (socket, next) => {
  const { sessionTicket, titleId } = socket.handshake.query;
  if (typeof sessionTicket !== "string" || sessionTicket === "" || typeof titleId !== "string" || titleId === "" ||
      (settings.titleId !== undefined && titleId !== settings.titleId)) {
    next(new Error("invalid session"));
    return;
  }
  try {
    const auth = await backend("AuthenticateSessionTicket", { SessionTicket: sessionTicket });
    const user = auth.UserInfo || {};
    if (typeof user.PlayFabId !== "string" || user.PlayFabId === "" || auth.IsSessionTicketExpired) throw new Error("no player");
    socket.data.playerId = user.PlayFabId;
    socket.data.name = (user.TitleInfo && user.TitleInfo.DisplayName) || "Guest";
    next();
  } catch (e) {
    next(new Error("invalid session"));
  }
});

// A token bucket of refusals per connection: a flood costs its sender its commands, not the
// server its time.
function refusals(socket) {
  const now = Date.now();
  const bucket = socket.data.refusals || { tokens: REFUSAL_BURST, at: now, warned: false };
  bucket.tokens = Math.min(REFUSAL_BURST, bucket.tokens + ((now - bucket.at) / 1000) * REFUSALS_PER_SECOND);
  bucket.at = now;
  socket.data.refusals = bucket;
  return bucket;
}

io.on("connection", (socket) => {
  socket.join("lobby");
  socket.emit("on_join_room", "lobby");

  socket.on("find_match", async () => {
    if (socket.data.searching || socket.data.match) return;
    if (!claimAccount(socket)) {
      log(`player ${socket.data.playerId} asked for a second match at once; refused`);
      socket.emit("invalid_info", "already in a match");
      socket.disconnect(true);
      return;
    }
    socket.data.searching = true;
    let problem = "no fleet";
    try {
      const playerId = socket.data.playerId;
      const [readOnly, inventory] = await Promise.all([
        backend("GetUserReadOnlyData", { PlayFabId: playerId, Keys: ["Deck", "Arena"] }),
        backend("GetUserInventory", { PlayFabId: playerId }),
      ]);
      const data = readOnly.Data || {};
      const deck = data.Deck ? data.Deck.Value : "";
      socket.data.arena = data.Arena && typeof data.Arena.Value === "string" ? data.Arena.Value : "arena-1";
      const resolved = resolveFleet(typeof deck === "string" ? deck : "", inventory.Inventory);
      problem = resolved.problem;
      if (resolved.fleet) {
        const tables = await backend("GetTitleData", { PlayFabId: playerId, Keys: levelTableKeys(resolved.fleet) });
        socket.data.board = boardSize(resolved.fleet, tables.Data || {});
        socket.data.fleet = resolved.fleet;
      }
    } catch (e) {
      log(`a fleet could not be read: ${e.message}`);
    }
    if (!socket.connected) return;
    if (!socket.data.fleet) {
      socket.emit("invalid_info", problem);
      socket.disconnect(true);
      return;
    }
    socket.emit("find_match", settings.botWaitSeconds);
    pair(socket);
  });

  socket.on("game_command", (message) => {
    const match = socket.data.match;
    if (!match) return;
    const bucket = refusals(socket);
    if (bucket.tokens < 1) {
      if (!bucket.warned) log(`player ${socket.data.playerId} is refused too often; dropping its commands`);
      bucket.warned = true;
      return;
    }
    bucket.warned = false;
    if (match.command(socket.data.index, message)) bucket.tokens -= 1;
  });

  socket.on("disconnect", () => {
    if (!socket.data.match || socket.data.match.over) releaseAccount(socket);
    const at = waiting.findIndex((w) => w.socket === socket);
    if (at >= 0) {
      clearTimeout(waiting[at].botTimer);
      waiting.splice(at, 1);
    }
    if (socket.data.match) socket.data.match.leave(socket.data.index);
  });
});

httpServer.listen(settings.port, "127.0.0.1", () => {
  process.stdout.write(`LISTENING ${httpServer.address().port}\n`);
});

// Run as a service, standard input is closed from the start: only a parent that asks for it
// ties our life to that pipe.
if (process.argv.includes("--exit-on-stdin-close")) {
  process.stdin.on("end", () => process.exit(0));
  process.stdin.on("error", () => process.exit(0));
  process.stdin.resume();
}
process.on("SIGTERM", () => process.exit(0));
