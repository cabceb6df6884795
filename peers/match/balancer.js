// The local load balancer: tells the game which match server to use.
// Usage: node balancer.js --port N|0 --server-url URL [--game NAME] [--api-key-file F]
// GET /?game=<game>&match_id=<id> with the header "x-api-key" answers {"serverURL": URL};
// a wrong or missing key gives 401, an unknown game 404.
// The key comes from --api-key-file, else NIMBREL_BALANCER_API_KEY, else the local default
// "nimbrel-local-key": the game ships this key in every build, so it guards nothing secret.
// Prints "LISTENING <port>" once it accepts connections.
"use strict";

const crypto = require("crypto");
const fs = require("fs");
const http = require("http");

function text(name) {
  const at = process.argv.indexOf(name);
  return at < 0 || at + 1 >= process.argv.length ? undefined : process.argv[at + 1];
}

const port = Number(text("--port") || 0);
const serverURL = text("--server-url");
const game = text("--game") || "nimbrel";
let apiKey = process.env.NIMBREL_BALANCER_API_KEY || "nimbrel-local-key";
if (text("--api-key-file")) {
  try {
    apiKey = fs.readFileSync(text("--api-key-file"), "utf8").trim();
  } catch (e) {
    console.error("cannot read the api key file");
    process.exit(2);
  }
}
if (!serverURL || !Number.isInteger(port) || port < 0 || !apiKey) {
  console.error("usage: node balancer.js --port N --server-url URL [--game NAME] [--api-key-file F]");
  process.exit(2);
}

function sameKey(given) {
  const a = Buffer.from(String(given || ""));
  const b = Buffer.from(apiKey);
  return a.length === b.length && crypto.timingSafeEqual(a, b);
}

function reply(response, status, body) {
  response.writeHead(status, { "Content-Type": "application/json" });
  response.end(JSON.stringify(body));
}

const server = http.createServer((request, response) => {
  const url = new URL(request.url, "http://127.0.0.1");
  if (request.method !== "GET") return reply(response, 405, { error: "method not allowed" });
  if (!sameKey(request.headers["x-api-key"])) return reply(response, 401, { error: "unauthorized" });
  if (url.searchParams.get("game") !== game) return reply(response, 404, { error: "unknown game" });
  reply(response, 200, { serverURL });
});

server.listen(port, "127.0.0.1", () => {
  process.stdout.write(`LISTENING ${server.address().port}\n`);
});

process.stdin.on("end", () => process.exit(0));
process.stdin.resume();
process.on("SIGTERM", () => process.exit(0));
