// The browser build's figures against their floors, measured in the same run:
//  - download: the page, script, wasm and data gzipped (goal: at most 3 MB), beside the bare
//    SDL2 page built the same way;
//  - load to the first frame in headless Chromium, the game page against the bare SDL2 page
//    (goal: at most 3x), cold (a new browser profile each time), taken in turns;
//  - a replay's CPU time in wasm under node against the desktop release build (goal: at most 2x),
//    as whole processes and as the replay's own work without either build's start-up.
//
//   node bench/web/web_bench.mjs [--web build/web] [--native build/release/gloomvault] [--runs 3]
//        [--core 1]
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { Cdp } from "../../tests/web/cdp.mjs";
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

const game = gzipped(["index.html", "gloomvault.js", "gloomvault.wasm", "gloomvault.data"]);
const bare = gzipped(["bench/bare.html", "bench/bench_bare_window.js", "bench/bench_bare_window.wasm"]);
console.log(`download (gzip): game ${mb(game)} (goal <= 3 MB: ${game <= 3 * 1048576 ? "met" : "MISSED"}), bare SDL2 page ${mb(bare)}`);

// Milliseconds from the navigation to the page's "First frame shown" line, in a fresh browser.
async function firstFrame(url) {
  const profile = mkdtempSync(join(tmpdir(), "gloomvault-bench-chromium-"));
  const flags = ["--headless=new", "--remote-debugging-port=0", "--user-data-dir=" + profile,
    "--window-size=540,960", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-gpu",
    "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "about:blank"];
  if (process.getuid?.() === 0) flags.unshift("--no-sandbox");
  const browser = spawn(process.env.GLOOMVAULT_CHROMIUM || "chromium", flags, { stdio: "ignore" });
  let cdp = null;
  try {
    const portFile = join(profile, "DevToolsActivePort");
    for (let i = 0; i < 300 && !existsSync(portFile); i++) await sleep(100);
    const port = readFileSync(portFile, "utf8").split("\n")[0];
    const page = (await (await fetch(`http://127.0.0.1:${port}/json/list`)).json()).find((t) => t.type === "page");
    cdp = await Cdp.connect(page.webSocketDebuggerUrl);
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
    // Closed the browser's own way, so no helper process is still writing to the profile.
    const exited = new Promise((done) => (browser.exitCode !== null ? done() : browser.once("exit", done)));
    try { await cdp?.send("Browser.close", {}, 5000); } catch {}
    cdp?.close();
    if (!await Promise.race([exited.then(() => true), sleep(5000)])) browser.kill("SIGKILL");
    await exited;
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}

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

// CPU seconds (user + system) of a command, read from the shell's own accounting.
function cpuSeconds(command) {
  const out = execFileSync("bash", ["-c", '"$@" >/dev/null 2>&1; code=$?; times; exit $code', "_", ...command]).toString();
  const [user, sys] = out.trim().split("\n")[1].split(/\s+/).map((t) => {
    const m = /(\d+)m([\d.]+)s/.exec(t);
    return Number(m[1]) * 60 + Number(m[2]);
  });
  return user + sys;
}

// Sessions of the real game recorded by the desktop build: the first stage alone, and every
// stage of the first ten played twice as a player who spent what the earlier ones paid. Each
// build replays both on one core, in turns. The long one less the short one is the replay's own
// work; what both share (starting the process, and for the wasm build node and the module's
// compile, which a page pays once at its load) is shown on its own line.
const scratch = mkdtempSync(join(tmpdir(), "gloomvault-bench-replay-"));
const record = (name, session) => {
  const file = join(scratch, name + ".jsonl");
  execFileSync(native, ["--headless", "--autoplay", ...session, "--seed", "3", "--record", file], { stdio: "ignore" });
  return file;
};
const oneStage = record("one-stage", ["--stages", "1-1", "--runs", "1"]);
const everyStage = record("every-stage", ["--player", "progressed", "--stages", "1-10", "--runs", "2"]);
const core = args.core || "1";
const replayCpu = {
  wasm: (file) => cpuSeconds(["taskset", "-c", core, "node", "--no-experimental-fetch", join(web, "gloomvault_node.js"),
    "--replay", file, "--assets", join(repo, "data")]),
  desktop: (file) => cpuSeconds(["taskset", "-c", core, native, "--replay", file]),
};
const times = { wasm: { short: [], long: [] }, desktop: { short: [], long: [] } };
for (let i = 0; i < runs; i++) {
  for (const build of ["desktop", "wasm"]) {
    times[build].short.push(replayCpu[build](oneStage));
    times[build].long.push(replayCpu[build](everyStage));
  }
}
rmSync(scratch, { recursive: true, force: true });
const seconds = (build, part) => median(times[build][part]);
const own = (build) => seconds(build, "long") - seconds(build, "short");
const verdict = (ratio) => `ratio ${ratio.toFixed(2)} (goal <= 2: ${ratio <= 2 ? "met" : "MISSED"})`;
console.log(`replay CPU time of every stage (median of ${runs}, core ${core}): wasm under node ` +
  `${seconds("wasm", "long").toFixed(2)} s, desktop ${seconds("desktop", "long").toFixed(2)} s, whole processes ` +
  verdict(seconds("wasm", "long") / seconds("desktop", "long")));
console.log(`  the replay's own work (less the one-stage session): wasm ${own("wasm").toFixed(2)} s, ` +
  `desktop ${own("desktop").toFixed(2)} s, ${verdict(own("wasm") / own("desktop"))}`);
console.log(`  start-up and the first stage: wasm ${seconds("wasm", "short").toFixed(2)} s, ` +
  `desktop ${seconds("desktop", "short").toFixed(2)} s`);
