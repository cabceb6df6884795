"use strict";
// Two players on the socket, one of them hostile for a while, then the match played to its end.
const { test } = require("node:test");
const assert = require("node:assert");
const { startPeers, newPlayer, until, sleep } = require("./harness");

const OFF_BOARD = { q: 40, r: 0, s: -40 };

// Fires at the rival's tiles in board order, from what this player has been shown of them.
class Shooter {
  constructor(p) {
    this.p = p;
    const formations = p.seen("NIMB_FORMATIONS")[0].data;
    this.rival = formations.playerId;
    this.tiles = new Map(formations.board.array.map((t) => [`${t.hex.q},${t.hex.r}`, t]));
  }

  learn() {
    for (const c of this.p.commands) {
      if (c.cmd !== "FIRE" || c.data.player !== this.rival) continue;
      for (const t of c.data.tiles) this.tiles.set(`${t.hex.q},${t.hex.r}`, t);
    }
  }

  next() {
    this.learn();
    for (const t of this.tiles.values()) if (t.state === "closed" || t.state === "revealed") return t.hex;
    return null;
  }
}

function lastTurn(p) {
  const turns = p.seen("TURN");
  return turns[turns.length - 1];
}

// What reached a player after a given count of commands.
function since(p, count) {
  return p.commands.slice(count).map((c) => c.cmd);
}

test("two players: each sees only its own fleet, refusals stay with the mover, and the match ends",
     { timeout: 90000 }, async () => {
  const peers = await startPeers(["--bot-wait-seconds", "60", "--turn-seconds", "30", "--seed", "3"]);
  try {
    const players = [await newPlayer(peers.backendUrl, "device-a"), await newPlayer(peers.backendUrl, "device-b")];
    const sides = players.map((pl) => peers.connect(pl));
    await until(() => sides.every((s) => s.seen("TURN").length > 0), 15000, "the first turn on both sides");

    // Each side: its own NIMBS and the other side's formations, no more.
    for (const s of sides) {
      assert.deepStrictEqual(s.info.players.map((pl) => pl.id).sort(), players.map((pl) => pl.id).sort());
      const nimbs = s.seen("NIMBS");
      const formations = s.seen("NIMB_FORMATIONS");
      assert.strictEqual(nimbs.length, 1);
      assert.strictEqual(nimbs[0].data.playerId, s.index);
      assert.strictEqual(formations.length, 1);
      assert.strictEqual(formations[0].data.playerId, 1 - s.index);
      for (const f of formations[0].data.formations) assert.strictEqual(typeof f.hexes, "number");
      assert.ok(formations[0].data.board.array.every((t) => t.state === "closed"));
    }
    const first = sides[0].seen("TURN")[0].data.player;
    const mover = sides.find((s) => s.index === first);
    const other = sides.find((s) => s.index !== first);
    const shooters = new Map(sides.map((s) => [s, new Shooter(s)]));
    const ownSkill = mover.seen("NIMBS")[0].data.skills[0].id;

    // Each hostile message is refused to its sender only, and the rival hears nothing of it.
    const cases = [
      { name: "a shot out of turn", from: other, send: (s) => s.send("FIRE", { hex: shooters.get(s).next() }),
        error: { cmd: "FIRE", msg: "Not your turn" }, retry: true },
      { name: "a skill without the energy", from: mover,
        send: (s) => s.send("SKILL", { skillId: ownSkill, skillParam: { selectArea: { hex: { q: 0, r: 0, s: 0 }, offsetsIndex: 0 } } }),
        error: { cmd: "SKILL", msg: "Not enough energy" } },
      { name: "a skill the fleet has not", from: mover,
        send: (s) => s.send("SKILL", { skillId: "skill-line-sight", skillParam: {} }),
        error: { cmd: "SKILL", msg: "Unknown skill" } },
      { name: "a shot off the board", from: mover, send: (s) => s.send("FIRE", { hex: OFF_BOARD }),
        error: { cmd: "FIRE", msg: "Wrong tile to attack" }, retry: true },
      { name: "data that is not JSON", from: mover,
        send: (s) => s.socket.emit("game_command", { cmd: "FIRE", cmdData: "{\"hex\": {" }),
        error: { cmd: "FIRE", msg: "Wrong tile to attack" }, retry: true },
      { name: "data as an object", from: mover,
        send: (s) => s.socket.emit("game_command", { cmd: "FIRE", cmdData: { hex: { q: 0, r: 0 } } }),
        error: { cmd: "FIRE", msg: "Wrong tile to attack" }, retry: true },
      { name: "a hex of strings", from: mover, send: (s) => s.send("FIRE", { hex: { q: "0", r: 0 } }),
        error: { cmd: "FIRE", msg: "Wrong tile to attack" }, retry: true },
      { name: "an unknown command", from: mover, send: (s) => s.send("REWIND", { turns: 3 }),
        error: { cmd: "REWIND", msg: "Unknown command" } },
      { name: "no message at all", from: mover, send: (s) => s.socket.emit("game_command"),
        error: { cmd: "", msg: "Unknown command" } },
      { name: "a bare text", from: mover, send: (s) => s.socket.emit("game_command", "FIRE"),
        error: { cmd: "", msg: "Unknown command" } },
    ];
    for (const c of cases) {
      const before = c.from.commands.length;
      const rivalBefore = (c.from === mover ? other : mover).commands.length;
      c.send(c.from);
      await until(() => c.from.commands.length >= before + (c.retry ? 2 : 1), 5000, c.name);
      await sleep(50);
      const answer = c.from.commands.slice(before);
      assert.deepStrictEqual(answer.map((a) => a.cmd), c.retry ? ["ERROR", "TURN"] : ["ERROR"], c.name);
      assert.deepStrictEqual(answer[0].data, c.error, c.name);
      if (c.retry) {
        assert.strictEqual(answer[1].data.type, "retry", c.name);
        assert.strictEqual(answer[1].data.player, first, c.name);
      }
      assert.deepStrictEqual(since(c.from === mover ? other : mover, rivalBefore), [], c.name);
    }

    // A flood costs its sender its commands, and nobody else anything.
    const flooded = other.commands.length;
    const moverBefore = mover.commands.length;
    for (let i = 0; i < 500; i++) other.send("FIRE", { hex: shooters.get(other).next() });
    await sleep(500);
    const floodErrors = since(other, flooded).filter((c) => c === "ERROR").length;
    assert.ok(floodErrors >= 1 && floodErrors <= 25, `${floodErrors} refusals answered`);
    assert.deepStrictEqual(since(mover, moverBefore), []);

    // A used tile: the mover's first shot, fired again on its next turn, is refused.
    // Every side has seen the shot and what follows it.
    const answered = (fires) => sides.every((s) => {
      const last = s.commands[s.commands.length - 1];
      return s.seen("FIRE").length >= fires && (last.cmd === "TURN" || last.cmd === "END_GAME_REWARDS");
    });
    const firstShot = shooters.get(mover).next();
    mover.send("FIRE", { hex: firstShot });
    await until(() => answered(1), 5000, "the first shot on both sides");
    let usedTileRefused = false;
    let fires = 1;

    // Then both play the match to its end.
    const deadline = Date.now() + 60000;
    while (!sides.every((s) => s.seen("END_GAME_REWARDS").length > 0)) {
      assert.ok(Date.now() < deadline, "the match did not end");
      const turn = lastTurn(mover);
      const s = sides.find((side) => side.index === turn.data.player);
      const count = s.commands.length;
      if (s === mover && !usedTileRefused) {
        usedTileRefused = true;
        mover.send("FIRE", { hex: firstShot });
        await until(() => mover.commands.length >= count + 2, 5000, "the used tile's refusal");
        assert.deepStrictEqual(mover.commands[count].data, { cmd: "FIRE", msg: "Tile already hit" });
        continue;
      }
      s.send("FIRE", { hex: shooters.get(s).next() });
      fires += 1;
      await until(() => answered(fires), 5000, `the answer to shot ${fires}`);
    }
    assert.ok(usedTileRefused);
    const ends = sides.map((s) => s.seen("END_GAME_REWARDS")[0].data);
    assert.strictEqual(ends[0].winnerId, ends[1].winnerId);
    for (const [i, s] of sides.entries()) {
      const won = ends[i].winnerId === s.index;
      assert.strictEqual(ends[i].rewards.goldDelta, won ? 50 : 10);
    }
  } finally {
    peers.stop();
  }
});
