"use strict";
// What the server makes of a stored deck: the board from the hulls and "mod-tiles" alone, and
// decks the rules cannot play refused.
const { test, before, after } = require("node:test");
const assert = require("node:assert");
const { startPeers, newPlayer, script, inventory, storedDeck, until } = require("./harness");

let peers;
before(async () => {
  peers = await startPeers(["--bot-wait-seconds", "0.1", "--turn-seconds", "30", "--seed", "3"]);
});
after(() => peers.stop());

test("the board is sized by the hulls and mod-tiles, and a nimbrel placed far out is placed again",
     { timeout: 30000 }, async () => {
  const player = await newPlayer(peers.backendUrl, "device-far-out");
  await script(player, "TestGrant", { itemIds: ["mod-tiles"] });
  const tiles = (await inventory(player)).find((i) => i.ItemId === "mod-tiles");
  const deck = storedDeck(player);
  const fleet = await deck;
  // The line carries the mod and flies 60 hexes out. Deck saving now refuses that, so it is stored
  // as a deck kept from before the check would be.
  fleet.nimbrels[1].hex = { q: 60, r: -30, s: -30 };
  fleet.nimbrels[1].modifiers = [tiles.ItemInstanceId];
  await script(player, "TestStoreDeck", JSON.stringify(fleet));

  const p = peers.connect(player);
  await until(() => p.seen("NIMBS").length > 0, 15000, "the fleet");
  const nimbs = p.seen("NIMBS")[0].data;
  // 37, the mini's 2 tiles and the line's 3, and the mod's 1.
  assert.strictEqual(nimbs.board.array.length, 43);
  const board = new Set(nimbs.board.array.map((t) => `${t.hex.q},${t.hex.r}`));
  assert.strictEqual(nimbs.nimbs.length, 2);
  for (const n of nimbs.nimbs) for (const h of n.hexes) assert.ok(board.has(`${h.q},${h.r}`), `${h.q},${h.r} is off the board`);
  // The one inside stays where the player put it.
  assert.deepStrictEqual(nimbs.nimbs[0].hex, { q: 0, r: 0, s: 0 });
  // The rival's formations follow the fleet in a later message.
  await until(() => p.seen("NIMB_FORMATIONS").length > 0, 15000, "the rival's formations");
  assert.strictEqual(p.seen("NIMB_FORMATIONS")[0].data.board.array.length, 45);
});

test("a stored deck with two balloons of one skill is refused before a match", { timeout: 30000 }, async () => {
  const player = await newPlayer(peers.backendUrl, "device-two-balloons");
  await script(player, "TestGrant", { itemIds: ["skill-common"] });
  const commons = (await inventory(player)).filter((i) => i.ItemId === "skill-common").map((i) => i.ItemInstanceId);
  assert.strictEqual(commons.length, 2);
  const fleet = await storedDeck(player);
  fleet.nimbrels[0].balloonInstanceId = commons[0];
  fleet.nimbrels[1].balloonInstanceId = commons[1];
  await script(player, "TestStoreDeck", JSON.stringify(fleet));

  const p = peers.connect(player);
  await until(() => p.events.some((e) => e.event === "disconnect"), 15000, "the refusal");
  assert.deepStrictEqual(p.events.filter((e) => e.event === "invalid_info").map((e) => e.arg), ["a skill is carried twice"]);
  assert.strictEqual(p.events.some((e) => e.event === "match_info"), false);
});

test("an oversized message closes its sender's connection only", { timeout: 30000 }, async () => {
  const hostile = peers.connect(await newPlayer(peers.backendUrl, "device-oversized"));
  await until(() => hostile.seen("TURN").length > 0, 15000, "the hostile player's match");
  hostile.socket.emit("game_command", { cmd: "FIRE", cmdData: JSON.stringify({ hex: { q: 0, r: 0 }, pad: "x".repeat(64 * 1024) }) });
  await until(() => hostile.events.some((e) => e.event === "disconnect"), 10000, "the oversized sender's disconnection");

  // The server still plays: a new player's match starts as usual.
  const next = peers.connect(await newPlayer(peers.backendUrl, "device-after-oversized"));
  await until(() => next.seen("TURN").length > 0, 15000, "the next match");
  next.send("FIRE", { hex: next.seen("NIMB_FORMATIONS")[0].data.board.array[0].hex });
  await until(() => next.seen("FIRE").length > 0, 5000, "the next match's first shot");
});
