"use strict";
// The load balancer, run as the game meets it: a child process on a free port.
const { test, before, after } = require("node:test");
const assert = require("node:assert");
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

let child;
let base;
const folder = fs.mkdtempSync(path.join(os.tmpdir(), "nimbrel-balancer-"));

before(async () => {
  const keyFile = path.join(folder, "key");
  fs.writeFileSync(keyFile, "test-key\n");
  child = spawn("node", [path.join(__dirname, "..", "balancer.js"), "--port", "0", "--server-url",
                         "http://127.0.0.1:4567", "--game", "nimbrel", "--api-key-file", keyFile]);
  const port = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("no LISTENING line")), 10000);
    child.stdout.once("data", (chunk) => {
      clearTimeout(timer);
      resolve(Number(/LISTENING (\d+)/.exec(String(chunk))[1]));
    });
  });
  base = `http://127.0.0.1:${port}`;
});

after(() => {
  child.kill();
  fs.rmSync(folder, { recursive: true, force: true });
});

test("answers the match server's address for the right key and game", async () => {
  const cases = [
    { name: "right key", query: "?game=nimbrel&match_id=test", key: "test-key", status: 200 },
    { name: "no key", query: "?game=nimbrel&match_id=test", key: undefined, status: 401 },
    { name: "wrong key", query: "?game=nimbrel&match_id=test", key: "test-kez", status: 401 },
    { name: "unknown game", query: "?game=other&match_id=test", key: "test-key", status: 404 },
    { name: "no game", query: "?match_id=test", key: "test-key", status: 404 },
  ];
  for (const c of cases) {
    const headers = c.key === undefined ? {} : { "x-api-key": c.key };
    const response = await fetch(base + "/" + c.query, { headers });
    assert.strictEqual(response.status, c.status, c.name);
    const body = await response.json();
    if (c.status === 200) assert.deepStrictEqual(body, { serverURL: "http://127.0.0.1:4567" }, c.name);
    else assert.strictEqual(body.serverURL, undefined, c.name);
  }
});
