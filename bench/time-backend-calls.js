"use strict";
// Loaded into the match server with --require for the benchmark only: times each of its backend
// calls, answer body included, and writes one line per call to stderr.
const original = globalThis.fetch;
globalThis.fetch = async function (url, options) {
  const started = process.hrtime.bigint();
  const response = await original(url, options);
  const body = await response.arrayBuffer();
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  process.stderr.write(`backend-call ${String(url).split("/").pop()} ${ms.toFixed(3)}\n`);
  return new Response(body, { status: response.status, statusText: response.statusText, headers: response.headers });
};
