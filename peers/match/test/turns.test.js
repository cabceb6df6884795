"use strict";
// A turn's clock as the server keeps it.
const { test } = require("node:test");
const assert = require("node:assert");
const { startPeers, newPlayer, until, sleep } = require("./harness");

const OFF_BOARD = { q: 40, r: 0, s: -40 };

// A refused move gives the turn back with the time the turn has left: the game starts its
// countdown from what the TURN says, so the two clocks agree only if the deadline stays put.
test("a refused shot keeps the turn's deadline and says how much of it is left", { timeout: 40000 }, async () => {
  const peers = await startPeers(["--bot-wait-seconds", "0.1", "--turn-seconds", "4", "--seed", "3"]);
  try {
    const p = peers.connect(await newPlayer(peers.backendUrl, "device-retry"));
    await until(() => p.seen("TURN").length > 0, 15000, "the first turn");
    const start = p.seen("TURN")[0];
    assert.deepStrictEqual([start.data.player, start.data.type, start.data.duration], [0, "new", 4]);
    await sleep(1500);
    p.send("FIRE", { hex: OFF_BOARD });
    await until(() => p.seen("TURN").length >= 2, 5000, "the retry");
    const retry = p.seen("TURN")[1];
    assert.strictEqual(retry.data.type, "retry");
    const left = 4 - (retry.at - start.at) / 1000;
    assert.ok(retry.data.duration <= left && retry.data.duration >= Math.floor(left) - 1,
              `${retry.data.duration} s said, ${left} s left`);

    // Nobody shoots: the turn passes at the first TURN's deadline, not a full turn after the retry.
    await until(() => p.seen("TURN").length >= 3, 10000, "the turn passing");
    const passed = p.seen("TURN")[2];
    assert.deepStrictEqual([passed.data.player, passed.data.type], [1, "new"]);
    const after = (passed.at - start.at) / 1000;
    assert.ok(after >= 6.5 && after < 8.5, `the turn passed ${after} s after it began`);
  } finally {
    peers.stop();
  }
});
