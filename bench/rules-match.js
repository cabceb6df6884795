// Plays recorded moves through the rules the way the match server runs them (a vm context per
// match, context creation included) and prints "<ms per match> <commands in the last match>".
"use strict";
const fs = require("fs");
const path = require("path");
const vm = require("vm");

const [root, movesFile] = process.argv.slice(2);
const read = (name) => fs.readFileSync(path.join(root, "content", "rules", name), "utf8");
const texts = {
  rules: read("rules.js"),
  skills: read("skills.json"),
  hulls: read("hulls.json"),
  bot: read("bot.json"),
  botMap: read("botMapping.json"),
};
const plan = JSON.parse(fs.readFileSync(movesFile, "utf8"));

function parse(answer) {
  return JSON.parse(answer).map((c) => ({ cmd: c.cmd, cmdData: c.cmdData, data: JSON.parse(c.cmdData) }));
}

function playMatch() {
  const ctx = vm.createContext({});
  const run = (script) => vm.runInContext(script, ctx, { timeout: 2000 });
  run(`var SkillData = ${texts.skills}`);
  run(`var NimbData = ${texts.hulls}`);
  run(`var BotData = ${texts.bot}`);
  run(`var botMapping = ${texts.botMap}`);
  run(`var Config = ${JSON.stringify(plan.config)}`);
  run(`var PlayersData = ${JSON.stringify(plan.players)}`);
  run(texts.rules);
  run("var game = Core.Game();");
  let commands = parse(run("game.startGame(PlayersData, NimbData, SkillData, BotData, Config, botMapping)")).length;
  for (const move of plan.moves) {
    ctx.moveArgs = JSON.stringify(move.args);
    commands += parse(vm.runInContext(`game.${move.name}.apply(game, JSON.parse(moveArgs))`, ctx, { timeout: 2000 })).length;
  }
  return commands;
}

let commands = playMatch(); // warm up
const times = [];
for (let i = 0; i < plan.rounds; i++) {
  const start = process.hrtime.bigint();
  commands = playMatch();
  times.push(Number(process.hrtime.bigint() - start) / 1e6);
}
times.sort((a, b) => a - b);
console.log(`${times[Math.floor(times.length / 2)].toFixed(3)} ${commands}`);
