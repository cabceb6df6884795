"use strict";
// Drives matchmaking on a match server started here against the given backend: each round a
// player connects with the official client, asks for a match and leaves once it is searching.
// Prints "median p90 calls path": the server's backend calls in ms as it timed them, their count,
// and the median ms from find_match to its answer (the backend path of matchmaking).
// Usage: node matchmaking-backend.js SOURCE_DIR BACKEND_URL SECRET_KEY_FILE ROUNDS
const { spawn } = require("node:child_process");
const path = require("node:path");

const [sourceDir, backendUrl, keyFile, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText) || 20;
const { io } = require(path.join(sourceDir, "peers", "match", "node_modules", "socket.io-client"));

function median(values, at = 0.5) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * at))];
}

async function call(operation, body, ticket) {
  const headers = { "Content-Type": "application/json" };
  if (ticket) headers["X-Authorization"] = ticket;
  const response = await fetch(`${backendUrl}/Client/${operation}`, { method: "POST", headers, body: JSON.stringify(body) });
  return (await response.json()).data;
}

async function player(n) {
  const login = await call("LoginWithAndroidDeviceID", { TitleId: "NIMBREL", AndroidDeviceId: `bench-match-${n}`, CreateAccount: true });
  await call("ExecuteCloudScript", { FunctionName: "BootstrapPlayer" }, login.SessionTicket);
  return login.SessionTicket;
}

async function main() {
  const server = spawn("node", ["--require", path.join(__dirname, "time-backend-calls.js"),
                                path.join(sourceDir, "peers", "match", "server.js"), "--port", "0",
                                "--backend", backendUrl, "--secret-key-file", keyFile, "--exit-on-stdin-close",
                                "--bot-wait-seconds", "60"]);
  const calls = [];
  let errText = "";
  server.stderr.on("data", (chunk) => {
    errText += chunk;
    let end;
    while ((end = errText.indexOf("\n")) >= 0) {
      const line = errText.slice(0, end);
      errText = errText.slice(end + 1);
      const found = /^backend-call (\S+) ([\d.]+)$/.exec(line);
      if (found) calls.push(Number(found[2]));
    }
  });
  const port = await new Promise((resolve, reject) => {
    let out = "";
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const found = /LISTENING (\d+)/.exec(out);
      if (found) resolve(Number(found[1]));
    });
    server.once("exit", (code) => reject(new Error(`the match server exited with ${code}`)));
  });
  const tickets = [];
  for (let i = 0; i < rounds; i++) tickets.push(await player(i));
  const paths = [];
  for (const ticket of tickets) {
    const socket = io(`http://127.0.0.1:${port}`, { transports: ["websocket"], query: { sessionTicket: ticket, titleId: "NIMBREL" }, reconnection: false });
    await new Promise((resolve, reject) => {
      socket.once("connect_error", reject);
      socket.once("connect", resolve);
    });
    const started = process.hrtime.bigint();
    await new Promise((resolve, reject) => {
      socket.once("find_match", resolve);
      socket.once("invalid_info", (why) => reject(new Error(`find_match refused: ${why}`)));
      socket.emit("find_match");
    });
    paths.push(Number(process.hrtime.bigint() - started) / 1e6);
    socket.close();
  }
  server.stdin.end();
  server.kill();
  if (calls.length === 0) throw new Error("the server timed no backend call");
  process.stdout.write(`${median(calls).toFixed(3)} ${median(calls, 0.9).toFixed(3)} ${calls.length} ${median(paths).toFixed(3)}\n`);
}

main().catch((e) => {
  process.stderr.write(`${e.message}\n`);
  process.exit(1);
});
