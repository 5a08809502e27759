// The browser build's figures against their floors, measured in the same run:
//  - download: the page, script, wasm and data gzipped (goal: at most 3 MB), beside the bare
//    SDL2 page built the same way;
//  - load to the first frame in headless Chromium, the game page against the bare SDL2 page
//    (goal: at most 3x), cold (a new browser profile each time), taken in turns;
//  - a replay's CPU time in wasm under node against the desktop release build (goal: at most 2x
//    for the replay's own work, timed inside each process; whole processes shown beside it), and
//    the same once the JavaScript engine has optimised the code a replay runs, and with its
//    baseline tier alone (the default's excess over that is the optimising compiler's time).
//
//   node bench/web/web_bench.mjs [--web build/web] [--native build/release/gloomvault] [--runs 3]
//        [--core 1] [--replay-runs 5] [--only replay|load]
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { connectToPage } from "../../tests/web/cdp.mjs";
import { startChromium, stopChromium } from "./chromium.mjs";
import { startStatic } from "../../tools/web/server.mjs";

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) =>
  (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const repo = resolve(new URL("../..", import.meta.url).pathname);
const web = resolve(args.web || join(repo, "build/web"));
const native = resolve(args.native || join(repo, "build/release/gloomvault"));
const runs = Number(args.runs || 3);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (bytes) => (bytes / 1048576).toFixed(2) + " MB";

function gzipped(files) {
  return files.reduce((sum, f) => sum + gzipSync(readFileSync(join(web, f)), { level: 9 }).length, 0);
}

// --only replay: the replay's figures alone (the browser is not started); --only load: no replay.
const replayOnly = args.only === "replay";
if (!replayOnly) {
  const game = gzipped(["index.html", "gloomvault.js", "gloomvault.wasm", "gloomvault.data"]);
  const bare = gzipped(["bench/bare.html", "bench/bench_bare_window.js", "bench/bench_bare_window.wasm"]);
  console.log(`download (gzip): game ${mb(game)} (goal <= 3 MB: ${game <= 3 * 1048576 ? "met" : "MISSED"}), bare SDL2 page ${mb(bare)}`);
}

// Milliseconds from the navigation to the page's "First frame shown" line, in a fresh browser.
async function firstFrame(url) {
  const { browser, profile } = startChromium("gloomvault-bench-chromium-");
  let cdp = null;
  try {
    cdp = await connectToPage(profile);
    if (!cdp) throw new Error("Chromium did not say its DevTools port in 30 s");
    let shown = null;
    cdp.on((method, params) => {
      if (method === "Runtime.consoleAPICalled" && shown === null &&
          params.args.some((a) => String(a.value).includes("First frame shown"))) shown = performance.now();
    });
    await cdp.send("Runtime.enable");
    const start = performance.now();
    await cdp.send("Page.navigate", { url });
    for (let i = 0; i < 1200 && shown === null; i++) await sleep(50);
    if (shown === null) throw new Error("no first frame from " + url + " within a minute");
    return shown - start;
  } finally {
    await stopChromium(browser, cdp, profile);
  }
}

if (!replayOnly) {
  const server = await startStatic(web, "127.0.0.1", 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const gameTimes = [], bareTimes = [];
  for (let i = 0; i < runs; i++) {
    bareTimes.push(await firstFrame(base + "bench/bare.html"));
    gameTimes.push(await firstFrame(base + "index.html?arg=--seed&arg=1"));
  }
  server.close();
  const loadRatio = median(gameTimes) / median(bareTimes);
  console.log(`load to first frame (median of ${runs}): game ${median(gameTimes).toFixed(0)} ms, bare SDL2 page ` +
    `${median(bareTimes).toFixed(0)} ms, ratio ${loadRatio.toFixed(2)} (goal <= 3: ${loadRatio <= 3 ? "met" : "MISSED"})`);
}

// Runs a command; gives the CPU seconds (user + system) of the whole process, read from the
// shell's own accounting, and what the game printed of its play with --timing: the frames and
// the processor seconds from the first frame to the last.
function measured(command) {
  const out = execFileSync("bash", ["-c", '"$@" 2>&1 >/dev/null; code=$?; times; exit $code', "_", ...command]).toString();
  const lines = out.trim().split("\n");
  const [user, sys] = lines[lines.length - 1].split(/\s+/).map((t) => {
    const m = /(\d+)m([\d.]+)s/.exec(t);
    return Number(m[1]) * 60 + Number(m[2]);
  });
  const play = /played (\d+) frames in [\d.]+ s, ([\d.]+) s of processor time/.exec(out);
  if (!play) throw new Error(`no timing from ${command.join(" ")}:\n${out}`);
  return { process: user + sys, frames: Number(play[1]), play: Number(play[2]) };
}

// Sessions of the real game recorded by the desktop build: the first stage alone, and every
// stage of the first ten played twice as a player who spent what the earlier ones paid. Each
// build replays both on one core, in turns, and times its own play (--timing).
//
// The goal is judged on the replay's own work: the play of the long session less the play of
// the one-stage session, as each build times it inside the process. That pair is fair: the same
// recordings, the same frames (checked below), the same code timing itself the same way (the
// process's processor time, the JavaScript engine's compiler and collector threads included)
// on the same core. Left out, in both builds alike, are the process's start (for the wasm build
// node's own and the module's compile, which a page pays once at its load and the load figure
// above measures) and the first stage, where each build reads its data files for the first time
// and the wasm one is still being compiled to its faster tier: a page pays that once a visit,
// not once a stage. Whole processes and all frames are printed beside it.
if (args.only === "load") process.exit(0);
const scratch = mkdtempSync(join(tmpdir(), "gloomvault-bench-replay-"));
const record = (name, session) => {
  const file = join(scratch, name + ".jsonl");
  execFileSync(native, ["--headless", "--autoplay", ...session, "--seed", "3", "--record", file], { stdio: "ignore" });
  return file;
};
const oneStage = record("one-stage", ["--stages", "1-1", "--runs", "1"]);
const everyStage = record("every-stage", ["--player", "progressed", "--stages", "1-10", "--runs", "2"]);
const fourRuns = record("four-runs", ["--player", "progressed", "--stages", "1-10", "--runs", "4"]);
const core = args.core || "1";
const replayRuns = Number(args["replay-runs"] || 5);
// The JavaScript engine runs a wasm function first from its baseline compiler and compiles it
// with its optimising one after the function has done a certain amount of work, whatever the
// time it took: a replay of 40 000 frames in half a second runs mostly in baseline code, as the
// first minutes of a page do. Two more figures show the code once optimised: the 4-run session
// less the 2-run one (the frames played after some 40 000 warmed the code, the engine tiering
// as it always does), and the long session with every function optimised before the first
// frame (the flags below; what a page runs once its hot code has been optimised).
const optimisedAhead = ["--no-liftoff", "--no-wasm-lazy-compilation"];
// And the baseline tier alone: what the default tiering pays on this one core for optimising
// the code that became hot (the compile runs on threads of the same process) shows as the
// default's excess over it.
const baselineOnly = ["--liftoff-only"];
const wasm = (flags) => (file) => measured(["taskset", "-c", core, "node", "--no-experimental-fetch", ...flags,
  join(web, "gloomvault_node.js"), "--replay", file, "--assets", join(repo, "data"), "--timing"]);
const replay = {
  wasm: wasm([]),
  desktop: (file) => measured(["taskset", "-c", core, native, "--replay", file, "--timing"]),
};
const times = {
  wasm: { short: [], long: [], four: [], aheadShort: [], ahead: [], baselineShort: [], baseline: [] },
  desktop: { short: [], long: [], four: [] },
};
for (let i = 0; i < replayRuns; i++) {
  for (const build of ["desktop", "wasm"]) {
    times[build].short.push(replay[build](oneStage));
    times[build].long.push(replay[build](everyStage));
    times[build].four.push(replay[build](fourRuns));
  }
  times.wasm.aheadShort.push(wasm(optimisedAhead)(oneStage));
  times.wasm.ahead.push(wasm(optimisedAhead)(everyStage));
  times.wasm.baselineShort.push(wasm(baselineOnly)(oneStage));
  times.wasm.baseline.push(wasm(baselineOnly)(everyStage));
}
rmSync(scratch, { recursive: true, force: true });
times.desktop.aheadShort = times.desktop.short;
times.desktop.ahead = times.desktop.long;
times.desktop.baselineShort = times.desktop.short;
times.desktop.baseline = times.desktop.long;
for (const part of ["short", "long", "four", "aheadShort", "ahead", "baselineShort", "baseline"]) {
  const frames = new Set([...times.wasm[part], ...times.desktop[part]].map((t) => t.frames));
  if (frames.size !== 1) throw new Error(`the builds played different frames (${[...frames].join(", ")}): not a fair pair`);
}
const seconds = (build, part, what) => median(times[build][part].map((t) => t[what]));
const own = (build) => seconds(build, "long", "play") - seconds(build, "short", "play");
const verdict = (ratio) => `ratio ${ratio.toFixed(2)} (goal <= 2: ${ratio <= 2 ? "met" : "MISSED"})`;
const plain = (ratio) => `ratio ${ratio.toFixed(2)}`;
const frames = (part) => times.wasm[part][0].frames;
console.log(`replay CPU time (median of ${replayRuns}, core ${core}), wasm under node against the desktop build:`);
console.log(`  the replay's own work (${frames("long") - frames("short")} frames: every stage less the first): ` +
  `wasm ${own("wasm").toFixed(3)} s, desktop ${own("desktop").toFixed(3)} s, ${verdict(own("wasm") / own("desktop"))}`);
console.log(`  every frame of the session (${frames("long")}): wasm ${seconds("wasm", "long", "play").toFixed(3)} s, ` +
  `desktop ${seconds("desktop", "long", "play").toFixed(3)} s, ` +
  plain(seconds("wasm", "long", "play") / seconds("desktop", "long", "play")));
console.log(`  whole processes: wasm ${seconds("wasm", "long", "process").toFixed(2)} s, ` +
  `desktop ${seconds("desktop", "long", "process").toFixed(2)} s, ` +
  plain(seconds("wasm", "long", "process") / seconds("desktop", "long", "process")));
console.log(`  the first stage alone (${frames("short")} frames): wasm ${seconds("wasm", "short", "play").toFixed(3)} s, ` +
  `desktop ${seconds("desktop", "short", "play").toFixed(3)} s`);
const warm = (build) => seconds(build, "four", "play") - seconds(build, "long", "play");
console.log(`  once warm (${frames("four") - frames("long")} frames: the 4-run session less the 2-run one, ` +
  `the engine tiering as it does in a page): wasm ${warm("wasm").toFixed(3)} s, desktop ${warm("desktop").toFixed(3)} s, ` +
  verdict(warm("wasm") / warm("desktop")));
const ahead = (build) => seconds(build, "ahead", "play") - seconds(build, "aheadShort", "play");
console.log(`  optimised ahead (the replay's own work, every wasm function optimised before the first frame: ` +
  `${optimisedAhead.join(" ")}): wasm ${ahead("wasm").toFixed(3)} s, desktop ${ahead("desktop").toFixed(3)} s, ` +
  verdict(ahead("wasm") / ahead("desktop")));
const baseline = (build) => seconds(build, "baseline", "play") - seconds(build, "baselineShort", "play");
console.log(`  baseline tier alone (the replay's own work, nothing optimised: ${baselineOnly.join(" ")}): ` +
  `wasm ${baseline("wasm").toFixed(3)} s, desktop ${baseline("desktop").toFixed(3)} s, ` +
  plain(baseline("wasm") / baseline("desktop")));
