"use strict";
// Rewards cannot be farmed: one match at a time per account, nothing for a match left before both
// sides moved, and a forfeit pays only a match really played.
const { test } = require("node:test");
const assert = require("node:assert");
const { startPeers, newPlayer, until, sleep } = require("./harness");

async function balances(peers, player) {
  const response = await fetch(`${peers.backendUrl}/Client/GetUserInventory`, {
    method: "POST",
    headers: { "Content-Type": "application/json", "X-Authorization": player.ticket },
    body: "{}",
  });
  return (await response.json()).data.VirtualCurrency;
}

function closed(p) {
  return until(() => p.events.some((e) => e.event === "disconnect"), 5000, "the disconnect");
}

// A shot at the first closed tile of the rival's board as this player was shown it.
function shoot(p) {
  const formations = p.seen("NIMB_FORMATIONS")[0].data;
  const seen = new Set(p.seen("FIRE").filter((c) => c.data.player === formations.playerId)
                        .flatMap((c) => c.data.tiles.map((t) => `${t.hex.q},${t.hex.r}`)));
  const tile = formations.board.array.find((t) => t.state === "closed" && !seen.has(`${t.hex.q},${t.hex.r}`));
  p.send("FIRE", { hex: tile.hex });
}

function myTurn(p) {
  const turns = p.seen("TURN");
  return turns.length > 0 && turns[turns.length - 1].data.player === p.index;
}

test("one account: a second search is refused, a match left unplayed pays nothing, the next is played",
     { timeout: 60000 }, async () => {
  const peers = await startPeers(["--bot-wait-seconds", "0", "--turn-seconds", "30", "--seed", "5"]);
  try {
    const player = await newPlayer(peers.backendUrl, "device-farmer");
    const before = await balances(peers, player);

    const first = peers.connect(player);
    await until(() => first.seen("TURN").length > 0, 10000, "the first match");
    const second = peers.connect(player);
    await closed(second);
    assert.ok(second.events.some((e) => e.event === "invalid_info" && e.arg === "already in a match"));
    assert.strictEqual(second.events.some((e) => e.event === "match_start"), false);
    assert.strictEqual(first.socket.connected, true, "the first match goes on");

    // Leaving before a move, again and again, pays nothing.
    first.socket.close();
    for (let i = 0; i < 3; i++) {
      const p = peers.connect(player);
      await until(() => p.events.some((e) => e.event === "match_start"), 10000, `leaving match ${i}`);
      p.socket.close();
    }
    await sleep(500);
    assert.deepStrictEqual(await balances(peers, player), before);

    // The account is free again and plays a match in full.
    const again = peers.connect(player);
    await until(() => again.seen("TURN").length > 0, 10000, "the match after the leaves");
    assert.strictEqual(again.info.players.length, 2);
  } finally {
    peers.stop();
  }
});

test("two accounts: a forfeit pays only once both sides have moved", { timeout: 60000 }, async () => {
  const cases = [
    { name: "left at once", moves: 0, paid: false },
    { name: "left after a move each", moves: 2, paid: true },
  ];
  for (const c of cases) {
    const peers = await startPeers(["--bot-wait-seconds", "60", "--turn-seconds", "30", "--seed", "3"]);
    try {
      const players = [await newPlayer(peers.backendUrl, "device-a"), await newPlayer(peers.backendUrl, "device-b")];
      const before = await Promise.all(players.map((pl) => balances(peers, pl)));
      const sides = players.map((pl) => peers.connect(pl));
      await until(() => sides.every((s) => s.seen("TURN").length > 0), 15000, c.name);
      // Each side in turn shoots until the move passes (a hit keeps it).
      for (let moved = 0; moved < c.moves; moved++) {
        const mover = sides.find(myTurn);
        do {
          const turns = mover.seen("TURN").length;
          shoot(mover);
          await until(() => mover.seen("TURN").length > turns, 5000, `${c.name}: move ${moved}`);
        } while (myTurn(mover));
      }
      const leaver = sides[0];
      const stayer = sides[1];
      leaver.socket.close();
      await until(() => stayer.seen("END_GAME_REWARDS").length > 0, 10000, `${c.name}: the end`);
      const end = stayer.seen("END_GAME_REWARDS")[0].data;
      assert.strictEqual(end.winnerId, stayer.index, c.name);
      assert.strictEqual(end.rewards.goldDelta, c.paid ? 50 : 0, c.name);
      assert.strictEqual(end.rewards.trophiesDelta, c.paid ? 30 : 0, c.name);
      assert.strictEqual(end.rewards.grantedChest !== null, c.paid, c.name);
      const after = await Promise.all(players.map((pl) => balances(peers, pl)));
      if (c.paid) {
        assert.notDeepStrictEqual(after[0], before[0], `${c.name}: the leaver's loss is paid`);
        assert.notDeepStrictEqual(after[1], before[1], `${c.name}: the stayer's win is paid`);
      } else {
        assert.deepStrictEqual(after, before, c.name);
      }
      // The server keeps serving: the leaver's account plays again.
      const back = peers.connect(players[0]);
      await until(() => back.events.some((e) => e.event === "find_match"), 10000, `${c.name}: a new search`);
    } finally {
      peers.stop();
    }
  }
});
