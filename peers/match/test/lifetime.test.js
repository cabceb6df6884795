"use strict";
// Run as a service the server's standard input is closed from the start: it stays. Only a parent
// that asks for it ties the server's life to that pipe.
const { test } = require("node:test");
const assert = require("node:assert");
const { spawn } = require("node:child_process");
const { SERVER, listening, sleep } = require("./harness");

function start(stdin, extra) {
  // No backend is needed until a player connects.
  const child = spawn("node", [SERVER, "--port", "0", "--backend", "http://127.0.0.1:9", ...extra],
                      { stdio: [stdin, "pipe", "ignore"], env: { ...process.env, NIMBREL_BACKEND_SECRET_KEY: "k" } });
  const exited = new Promise((resolve) => child.once("exit", (code) => resolve(code)));
  return { child, exited };
}

test("standard input closed: the server stays unless asked to leave with it", { timeout: 30000 }, async () => {
  const cases = [
    { name: "no standard input, no flag", stdin: "ignore", extra: [], leaves: false },
    { name: "a pipe closed, no flag", stdin: "pipe", extra: [], leaves: false },
    { name: "a pipe closed, with the flag", stdin: "pipe", extra: ["--exit-on-stdin-close"], leaves: true },
  ];
  for (const c of cases) {
    const { child, exited } = start(c.stdin, c.extra);
    try {
      await listening(child, c.name);
      if (child.stdin) child.stdin.end();
      const code = await Promise.race([exited, sleep(1500).then(() => "running")]);
      assert.strictEqual(code, c.leaves ? 0 : "running", c.name);
    } finally {
      child.kill();
    }
  }
});
