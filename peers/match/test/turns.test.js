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

// The bot's thinking is a setting: a run that waits on nothing sets it to 0.
test("the bot moves the set thinking time after its turn begins", { timeout: 60000 }, async () => {
  for (const { think, atLeast, below } of [{ think: "0", atLeast: 0, below: 0.4 },
                                           { think: "1.5", atLeast: 1.45, below: 3 }]) {
    const peers = await startPeers(["--bot-wait-seconds", "0", "--bot-think-seconds", think,
                                    "--turn-seconds", "30", "--seed", "3"]);
    try {
      const p = peers.connect(await newPlayer(peers.backendUrl, `device-think-${think}`));
      await until(() => p.seen("NIMB_FORMATIONS").length > 0 && p.seen("TURN").length > 0, 15000, "the first turn");
      const tiles = p.seen("NIMB_FORMATIONS")[0].data.board.array.map((t) => t.hex);
      const botTurn = () => p.commands.findIndex((c) => c.cmd === "TURN" && c.data.player === 1);
      // Shots until the turn passes to the bot.
      for (let shot = 0; botTurn() < 0; shot++) {
        const fired = p.seen("TURN").length;
        p.send("FIRE", { hex: tiles[shot] });
        await until(() => botTurn() >= 0 || p.seen("TURN").length > fired, 5000, "the shot's answer");
      }
      const at = botTurn();
      await until(() => p.commands.length > at + 1, 10000, "the bot's move");
      const thought = (p.commands[at + 1].at - p.commands[at].at) / 1000;
      assert.ok(thought >= atLeast && thought < below, `thinking ${think} s: the bot moved after ${thought} s`);
    } finally {
      peers.stop();
    }
  }
});
