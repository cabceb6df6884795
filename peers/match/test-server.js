// A small Socket.IO server for the client tests, on 127.0.0.1 only.
// Usage: node test-server.js --port 0 [--ping-interval ms] [--ping-timeout ms]
//                             [--tls-key file --tls-cert file]   (https/wss instead of http/ws)
// Prints "LISTENING <port>" once it accepts connections.
"use strict";

const fs = require("fs");
const http = require("http");
const https = require("https");
const { Server } = require("socket.io");

function text(name) {
  const at = process.argv.indexOf(name);
  return at < 0 || at + 1 >= process.argv.length ? undefined : process.argv[at + 1];
}

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  if (at < 0 || at + 1 >= process.argv.length) return fallback;
  const value = Number(process.argv[at + 1]);
  if (!Number.isInteger(value) || value < 0) {
    console.error(`bad value for ${name}`);
    process.exit(2);
  }
  return value;
}

const port = option("--port", 0);
const pingInterval = option("--ping-interval", 25000);
const pingTimeout = option("--ping-timeout", 20000);

const tlsKey = text("--tls-key");
const tlsCert = text("--tls-cert");
const httpServer =
  tlsKey && tlsCert
    ? https.createServer({ key: fs.readFileSync(tlsKey), cert: fs.readFileSync(tlsCert) })
    : http.createServer();
const io = new Server(httpServer, { pingInterval, pingTimeout, transports: ["websocket"] });

// A client asks to be refused with ?refuse=<message>.
io.use((socket, next) => {
  const refuse = socket.handshake.query.refuse;
  if (typeof refuse === "string") {
    next(new Error(refuse));
    return;
  }
  next();
});

io.on("connection", (socket) => {
  socket.on("echo", (...args) => socket.emit("echo_reply", ...args));
  socket.on("query", () => socket.emit("query_reply", socket.handshake.query));
  socket.on("disconnect_me", () => socket.disconnect(true));
  // A reply of that many bytes (up to 8 MiB), to test the client's bound on what it takes.
  socket.on("send_big", (bytes) => socket.emit("echo_reply", "x".repeat(Math.min(Number(bytes) || 0, 8 << 20))));
  // The raw address the client opened, to check its query's escaping as sent.
  socket.on("handshake", () => socket.emit("handshake_reply", socket.handshake.url));
  // For tests of a client's event handling: the server says whatever it is told to...
  socket.on("say", (event, ...args) => socket.emit(event, ...args));
  // ...and, once asked, tells back every event the client sends, with its arguments as they came.
  // Catch-all listeners see events before named handlers run, so "telling" marks where it starts.
  socket.on("tell_me", () => {
    socket.onAny((event, ...args) => socket.emit("heard", event, ...args));
    socket.emit("telling");
  });
  // Plays a dead peer: no more pings and nothing else written, the link left open.
  socket.on("go_silent", () => {
    const conn = socket.conn;
    clearTimeout(conn.pingIntervalTimer);
    clearTimeout(conn.pingTimeoutTimer);
    conn.pingTimeoutTimer = null;
    conn.schedulePing = () => {};
    conn.resetPingTimeout = () => {};
    conn.sendPacket = () => {};
  });
});

httpServer.listen(port, "127.0.0.1", () => {
  process.stdout.write(`LISTENING ${httpServer.address().port}\n`);
});

// The test that started us may die without stopping us: leave with it.
process.stdin.on("end", () => process.exit(0));
process.stdin.resume();
process.on("SIGTERM", () => process.exit(0));
