"use strict";
// The match server as players meet it: a real backend and the server as child processes on free
// ports, and players on the official Socket.IO client.
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { io } = require("socket.io-client");

const SERVER = path.join(__dirname, "..", "server.js");
const BACKEND_CONTENT = path.join(__dirname, "..", "..", "..", "content", "backend");
const SECRET = "match-test-secret";

// Waits for the child's "LISTENING <port>" line.
function listening(child, what) {
  return new Promise((resolve, reject) => {
    let out = "";
    const timer = setTimeout(() => reject(new Error(`${what}: no LISTENING line`)), 15000);
    child.stdout.on("data", (chunk) => {
      out += chunk;
      const found = /LISTENING (\d+)/.exec(out);
      if (found) {
        clearTimeout(timer);
        resolve(Number(found[1]));
      }
    });
    child.once("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`${what} exited with ${code}`));
    });
  });
}

function startServer(backendUrl, keyFile, args) {
  const child = spawn("node", [SERVER, "--port", "0", "--backend", backendUrl, "--secret-key-file", keyFile,
                               "--exit-on-stdin-close", ...args]);
  child.stderr.on("data", () => {});
  return child;
}

// A backend over a data folder of the test's own, whose title also holds two test scripts: one
// grants items, one stores a deck unchecked (as a deck kept from before a rule was added would be).
async function startPeers(serverArgs) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "nimbrel-match-test-"));
  const keyFile = path.join(folder, "key");
  // The backend refuses a key file that others may read.
  fs.writeFileSync(keyFile, `${SECRET}\n`, { mode: 0o600 });
  const content = path.join(folder, "content");
  fs.cpSync(BACKEND_CONTENT, content, { recursive: true });
  fs.writeFileSync(path.join(content, "cloudscript", "zz-test.js"),
                   "handlers.TestGrant = function (args) {\n" +
                   "    return server.GrantItemsToUser({ PlayFabId: currentPlayerId, ItemIds: args.itemIds });\n" +
                   "};\n" +
                   "handlers.TestStoreDeck = function (args) {\n" +
                   "    server.UpdateUserReadOnlyData({ PlayFabId: currentPlayerId, Data: { Deck: args } });\n" +
                   "    return { Success: true };\n" +
                   "};\n");
  const executable = process.env.NIMBREL_BACKEND_EXECUTABLE;
  if (!executable) throw new Error("NIMBREL_BACKEND_EXECUTABLE names no backend");
  const backend = spawn(executable, ["--host", "127.0.0.1", "--port", "0", "--data", path.join(folder, "data"),
                                     "--content", content, "--secret-key-file", keyFile, "--exit-on-stdin-close"]);
  backend.stderr.on("data", () => {});
  const backendUrl = `http://127.0.0.1:${await listening(backend, "the backend")}`;
  const match = startServer(backendUrl, keyFile, serverArgs);
  const port = await listening(match, "the match server");
  const sockets = [];
  return {
    backendUrl,
    port,
    match,
    connect(player) {
      const p = connectPlayer(port, player);
      sockets.push(p.socket);
      return p;
    },
    stop() {
      for (const s of sockets) s.close();
      match.kill();
      backend.kill();
      fs.rmSync(folder, { recursive: true, force: true });
    },
  };
}

async function call(url, body, ticket) {
  const headers = { "Content-Type": "application/json" };
  if (ticket) headers["X-Authorization"] = ticket;
  const response = await fetch(url, { method: "POST", headers, body: JSON.stringify(body) });
  return (await response.json()).data;
}

// A new player with the starting account and deck.
async function newPlayer(backendUrl, device) {
  const login = () => call(`${backendUrl}/Client/LoginWithAndroidDeviceID`,
                           { TitleId: "NIMBREL", AndroidDeviceId: device, CreateAccount: true });
  const first = await login();
  const player = { ticket: first.SessionTicket, id: first.PlayFabId, backendUrl };
  await script(player, "BootstrapPlayer");
  return player;
}

async function script(player, name, parameter) {
  const data = await call(`${player.backendUrl}/Client/ExecuteCloudScript`,
                          { FunctionName: name, FunctionParameter: parameter }, player.ticket);
  return data && data.FunctionResult;
}

async function inventory(player) {
  return (await call(`${player.backendUrl}/Client/GetUserInventory`, {}, player.ticket)).Inventory;
}

async function storedDeck(player) {
  const data = await call(`${player.backendUrl}/Client/GetUserReadOnlyData`, { Keys: ["Deck"] }, player.ticket);
  return JSON.parse(data.Data.Deck.Value);
}

// A player on the socket: every event and command it receives, in order.
function connectPlayer(port, player) {
  const socket = io(`http://127.0.0.1:${port}`, {
    transports: ["websocket"],
    reconnection: false,
    query: { sessionTicket: player.ticket, titleId: "NIMBREL" },
  });
  const p = { socket, events: [], commands: [], info: null, index: -1 };
  socket.onAny((event, arg) => {
    p.events.push({ event, arg });
    if (event === "on_join_room" && arg === "lobby") socket.emit("find_match", true);
    if (event === "match_info") {
      p.info = JSON.parse(arg);
      p.index = p.info.players.findIndex((pl) => pl.id === player.id);
    }
    if (event === "game_command") p.commands.push({ cmd: arg.cmd, data: JSON.parse(arg.cmdData), at: Date.now() });
  });
  socket.on("disconnect", () => p.events.push({ event: "disconnect" }));
  p.send = (cmd, data) => socket.emit("game_command", { cmd, cmdData: JSON.stringify(data) });
  p.seen = (cmd) => p.commands.filter((c) => c.cmd === cmd);
  return p;
}

// Resolves once the condition holds, checked every few milliseconds; fails after the timeout.
function until(condition, timeoutMs, what) {
  return new Promise((resolve, reject) => {
    const deadline = Date.now() + timeoutMs;
    const check = () => {
      const value = condition();
      if (value) resolve(value);
      else if (Date.now() > deadline) reject(new Error(`timed out waiting for ${what}`));
      else setTimeout(check, 5);
    };
    check();
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

module.exports = { SERVER, startPeers, startServer, listening, newPlayer, script, inventory, storedDeck, until, sleep };
