"use strict";
// The match server's test-fault hook can only be chosen with its flag, and only by a known name.
const { test } = require("node:test");
const assert = require("node:assert");
const { spawnSync } = require("node:child_process");
const path = require("node:path");

const server = path.join(__dirname, "..", "server.js");

function run(args) {
  // Without a backend the server stops at once: a refused fault before the usage check.
  const result = spawnSync("node", [server, "--port", "0", ...args], { encoding: "utf8", timeout: 10000, input: "" });
  return { status: result.status, stderr: result.stderr };
}

test("a fault is refused without --test-faults or by an unknown name", () => {
  const cases = [
    { name: "no flag", args: ["--fault", "repeat-fire"] },
    { name: "unknown fault", args: ["--test-faults", "--fault", "explode"] },
  ];
  for (const c of cases) {
    const { status, stderr } = run(c.args);
    assert.strictEqual(status, 2, c.name);
    assert.match(stderr, /--fault needs --test-faults/, c.name);
  }
});

test("a known fault with its flag passes the check", () => {
  const { status, stderr } = run(["--test-faults", "--fault", "repeat-fire"]);
  assert.strictEqual(status, 2);
  assert.doesNotMatch(stderr, /--fault needs/);
  assert.match(stderr, /usage/);
});
