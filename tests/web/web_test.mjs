// The browser build against the desktop build:
//  0. recordings cross over: a session the desktop build records replays in the wasm build
//     (node) and the reverse, and both builds play the same session from the same seed;
// and played in headless Chromium, driven through its DevTools protocol:
//  1. a first start: the consent by touch, the menu, the guided first stage played by touch,
//     then a reload: the consent and the finished tutorial are kept (IndexedDB); and on the
//     menu of another first start, the browser's back button as the game's back key and the
//     badge's link in a new tab, which hides the page and so pauses the game;
//  2. a scripted run at fixed steps whose layout dumps must equal the desktop build's at the
//     same frames.
// Screenshots are kept in the output folder. Every wait is bounded and says what it waited for.
// GV_WEB_TEST_ONLY=recordings|touch|layouts runs one part.
//
//   node tests/web/web_test.mjs --root build/web [--out build/web-test]
//        [--service build/debug/tools/gv_reference_service] [--native build/debug/gloomvault]
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { connectToPage } from "./cdp.mjs";
import { serviceConfig, startReferenceService, startStatic } from "../../tools/web/server.mjs";

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) =>
  (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const repo = resolve(new URL("../..", import.meta.url).pathname);
const root = resolve(args.root || join(repo, "build/web"));
const out = resolve(args.out || join(repo, "build/web-test"));
const serviceBinary = args.service || [join(repo, "build/debug/tools/gv_reference_service"),
  join(repo, "build/release/tools/gv_reference_service")].find(existsSync);
const nativeBinary = args.native || [join(repo, "build/debug/gloomvault"), join(repo, "build/release/gloomvault")].find(existsSync);

const START = "Main/CanvasMain/StageBooks/NormalStageTargetObject/1/StartButton";
const CONSENT = "@AdConsent/Panel/OK";
const PANEL = "InGameTutorial/PanelObject/";
const MAGIC = "ChooseMagicManager/CanvasChooseMagic/MagicListPanel/Card1";
const WEAPON_CLOSE = "WeaponPopups/CanvasWeaponGain/Panel/ButtonClose";
const CELLS = "Board/CardGenerationTarget/";
const QUIT_STAY = "CanvasQuit/Panel/ButtonStay";
const BADGE = "Main/CanvasMain/Badge";

let passed = 0, failed = 0;
// How long the page's server holds back the wasm (0: not at all).
let slowWasmMs = 0;
const cleanups = [];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function check(ok, what) {
  if (ok) { passed++; console.log("  ok: " + what); }
  else { failed++; console.log("  FAILED: " + what); }
  return ok;
}

function findChromium() {
  if (process.env.GLOOMVAULT_CHROMIUM) return process.env.GLOOMVAULT_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try { return execFileSync("sh", ["-c", "command -v " + name]).toString().trim(); } catch {}
  }
  throw new Error("no Chromium on PATH (apt-get install chromium, or set GLOOMVAULT_CHROMIUM)");
}

// A headless browser with an empty profile; resolves to a DevTools connection to its page.
async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), "gloomvault-chromium-"));
  const flags = ["--headless=new", "--remote-debugging-port=0", "--user-data-dir=" + profile,
    "--window-size=540,960", "--no-first-run", "--no-default-browser-check",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-quic", "--disable-gpu", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
    // The test's service has a throwaway certificate; a player's browser never gets this flag.
    "--ignore-certificate-errors",
    // Headless pages have no user to tap for sound; on a phone the first touch unlocks it.
    "--autoplay-policy=no-user-gesture-required", "about:blank"];
  if (process.getuid?.() === 0) flags.unshift("--no-sandbox");
  const browser = spawn(findChromium(), flags, { stdio: ["ignore", "ignore", "pipe"] });
  let stderr = "";
  browser.stderr.on("data", (c) => { stderr += c; });
  cleanups.push(() => { browser.kill("SIGKILL"); rmSync(profile, { recursive: true, force: true }); });
  const cdp = await connectToPage(profile);
  if (!cdp) throw new Error("Chromium did not start in 30 s:\n" + stderr.slice(-2000));
  cdp.logs = [];
  cdp.on((method, params) => {
    if (method === "Runtime.consoleAPICalled")
      cdp.logs.push(params.args.map((a) => a.value ?? a.description ?? "").join(" "));
    if (method === "Runtime.exceptionThrown") cdp.logs.push("exception: " + params.exceptionDetails.text +
      " " + (params.exceptionDetails.exception?.description || ""));
  });
  await cdp.send("Runtime.enable");
  await cdp.send("Page.enable");
  // A phone-sized portrait screen at twice the pixel density.
  await cdp.send("Emulation.setDeviceMetricsOverride", { width: 540, height: 960, deviceScaleFactor: 2, mobile: true });
  await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  return cdp;
}

// While the page loads (after a reload) its context comes and goes: a poll asks again later.
const TRANSIENT = /navigated or closed|Cannot find context|Execution context was destroyed/;

async function evaluate(cdp, expression) {
  const r = await cdp.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
  if (r.exceptionDetails) throw new Error("in the page: " + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
  return r.result.value;
}

// What the game drew where in its last frame: [{ path, kind, x, y, w, h, content }].
async function layout(cdp) {
  let text = null;
  try {
    text = await pageLayoutText(cdp);
  } catch (e) {
    if (!TRANSIENT.test(e.message)) throw e;
  }
  if (text === null) return null;
  return text.split("\n").filter(Boolean).map((line) => {
    const [path, kind, rect, , content] = line.split("\t");
    const [x, y, w, h] = rect.split(" ").map(Number);
    return { path, kind, x, y, w, h, content };
  });
}

function pageLayoutText(cdp) {
  return evaluate(cdp, `(() => {
    if (typeof Module === "undefined" || !Module.calledRun || !Module._gv_save_layout) return null;
    if (!Module.ccall("gv_save_layout", "number", ["string"], ["/layout-now.txt"])) return null;
    return Module.FS.readFile("/layout-now.txt", { encoding: "utf8" });
  })()`);
}

const named = (items, path) => items?.find((i) => i.path === path || i.path.endsWith("/" + path));
// A wanted screen: a path that is shown, or a test of the layout.
const reached = (items, until) => (typeof until === "function" ? items && until(items) : !!named(items, until));
const exitCode = (cdp) => evaluate(cdp, "typeof Module === 'undefined' ? null : (Module.gvExitCode ?? null)")
  .catch((e) => { if (TRANSIENT.test(e.message)) return null; throw e; });

async function failWithLog(cdp, what) {
  await shot(cdp, "failure");
  await keepSetAside(cdp);
  throw new Error(what + "\nthe page's last log lines:\n  " + cdp.logs.slice(-25).join("\n  "));
}

// Waits until an object is on screen; returns the layout then.
async function waitFor(cdp, path, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const items = await layout(cdp);
    if (named(items, path)) return items;
    const code = await exitCode(cdp);
    if (code !== null) await failWithLog(cdp, `the game ended (code ${code}) while waiting for ${path}`);
    await sleep(150);
  }
  await failWithLog(cdp, `"${path}" was not shown within ${seconds} s`);
}

// Touches the middle of a drawn object: the canvas letterboxes the game's 720 x 1280 screen.
async function touch(cdp, item) {
  const box = await evaluate(cdp, `(() => { const r = Module.canvas.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height }; })()`);
  const scale = Math.min(box.w / 720, box.h / 1280);
  const x = box.x + (box.w - 720 * scale) / 2 + (item.x + item.w / 2) * scale;
  const y = box.y + (box.h - 1280 * scale) / 2 + (item.y + item.h / 2) * scale;
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
  await sleep(60);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Touches target (a path, or a function of the layout giving the item) until until is reached.
async function touchUntil(cdp, target, until, tries = 60, what = until) {
  for (let i = 0; i < tries; i++) {
    const items = await layout(cdp);
    if (reached(items, until)) return items;
    const item = typeof target === "function" ? target(items) : named(items, target);
    if (item) await touch(cdp, item);
    await sleep(400);
  }
  await failWithLog(cdp, `touching ${typeof target === "function" ? "the board" : target} never brought up ${what}`);
}

// The card drawn just above the player's own (the one that carries the weapon picture). Cards
// keep their names as they move, so this goes by where they are drawn.
function cardAbovePlayer(items) {
  const weapon = items?.find((i) => i.path.startsWith(CELLS) && i.path.endsWith("/ImageWeapon"));
  if (!weapon) return null;
  const cards = items.filter((i) => /^Board\/CardGenerationTarget\/\d+_\d+$/.test(i.path) && i.w > 0);
  const player = cards.find((c) => weapon.path.startsWith(c.path + "/"));
  if (!player) return null;
  const above = cards.filter((c) => Math.abs(c.x - player.x) < 20 && c.y < player.y - player.h / 2);
  return above.sort((a, b) => b.y - a.y)[0] || null;
}

// The card the tutorial's finger points at, as a player would touch it; without a finger, the
// card above the player's.
function cardUnderFinger(items) {
  const finger = items?.find((i) => i.path.endsWith("InGameTutorial/FingerObejct") && i.w > 0);
  if (!finger) return cardAbovePlayer(items);
  const cards = items.filter((i) => /^Board\/CardGenerationTarget\/\d+_\d+$/.test(i.path) && i.w > 0);
  const fx = finger.x + finger.w / 2, fy = finger.y + finger.h / 2;
  const distance = (c) => Math.hypot(c.x + c.w / 2 - fx, c.y + c.h / 2 - fy);
  return cards.sort((a, b) => distance(a) - distance(b))[0] || null;
}

// Files the game set aside as unreadable are kept beside the screenshots, to see why.
async function keepSetAside(cdp) {
  try {
    const files = await evaluate(cdp, `(() => { const o = {};
      for (const n of Module.FS.readdir("/save")) if (n.includes(".damaged")) o[n] = Module.FS.readFile("/save/" + n, { encoding: "utf8" });
      return o; })()`);
    for (const [name, text] of Object.entries(files || {})) writeFileSync(join(out, name), text);
  } catch {}
}

async function shot(cdp, name) {
  try {
    const { data } = await cdp.send("Page.captureScreenshot", { format: "png" }, 15000);
    writeFileSync(join(out, name + ".png"), Buffer.from(data, "base64"));
  } catch (e) {
    console.log("  (no screenshot " + name + ": " + e.message + ")");
  }
}

async function open(cdp, url) {
  await cdp.send("Page.navigate", { url });
}

// The browser's own back button: one step back in the tab's history.
async function browserBack(cdp) {
  const { currentIndex, entries } = await cdp.send("Page.getNavigationHistory");
  if (!check(currentIndex > 0, "the page keeps a history entry for the back button to take")) return;
  await cdp.send("Page.navigateToHistoryEntry", { entryId: entries[currentIndex - 1].id });
}

// The browser's tabs other than the game's: [{ id, url }].
async function otherTabs(cdp) {
  const list = await (await fetch(`http://127.0.0.1:${cdp.port}/json/list`)).json();
  return list.filter((t) => t.type === "page" && t.id !== cdp.targetId);
}

// When the file was last written in the page's memory and in its IndexedDB copy (ms).
function savedTimes(cdp, path) {
  return evaluate(cdp, `new Promise((ok, fail) => {
    const memory = Module.FS.stat(${JSON.stringify(path)}).mtime.getTime();
    const request = indexedDB.open("/save");
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const get = db.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA").get(${JSON.stringify(path)});
      get.onerror = () => fail(get.error);
      get.onsuccess = () => { db.close(); ok({ memory, stored: get.result ? new Date(get.result.timestamp).getTime() : null }); };
    };
  })`);
}

async function waitInPage(cdp, expression, seconds, what) {
  for (let i = 0; i < seconds * 10; i++) {
    if (await evaluate(cdp, expression)) return true;
    await sleep(100);
  }
  await failWithLog(cdp, what + ` not seen within ${seconds} s`);
}

// The back button of the browser (or phone) is the game's back key: on the menu it brings up
// the quit dialog, and a second press answers the dialog's "stay".
async function backButtonOnMenu(cdp) {
  await browserBack(cdp);
  await waitFor(cdp, QUIT_STAY, 10);
  await shot(cdp, "02b-back-quit-dialog");
  check(true, "the browser's back button brings up the game's quit dialog");
  await browserBack(cdp);
  const items = await touchUntil(cdp, () => null, (l) => l && !named(l, QUIT_STAY), 25, "the quit dialog closed");
  check(!named(items, QUIT_STAY), "a second back closes the dialog and the game stays");
}

// The menu's badge opens its link in a new tab; the game's page is hidden behind it, which
// pauses the game and copies what the pause saved to IndexedDB; back on the page it goes on.
async function linkInNewTabPausesTheGame(cdp) {
  const items = await waitFor(cdp, BADGE, 20);
  // On the window, in its capture phase: before the game's own listener on the document.
  await evaluate(cdp, `window.gvHiddenAt = null;
    window.addEventListener("visibilitychange", () => {
      if (!document.hidden || window.gvHiddenAt !== null) return;
      window.gvHiddenAt = Date.now();
      // A copy still running from the last frame is not the pause's.
      window.gvSavesAtHide = Module.gvStorageSaves + (Module.gvStorageBusy() ? 1 : 0);
    }, true);
    true`);
  const before = (await otherTabs(cdp)).map((t) => t.id);
  await touch(cdp, named(items, BADGE));
  let tab = null;
  for (let i = 0; i < 100 && !tab; i++) {
    tab = (await otherTabs(cdp)).find((t) => !before.includes(t.id)) || null;
    if (!tab) await sleep(100);
  }
  if (!check(!!tab, "touching the badge opens a new tab")) return;
  // The tab names its address once it starts loading it.
  for (let i = 0; i < 50 && !tab.url; i++) {
    await sleep(100);
    tab = (await otherTabs(cdp)).find((t) => t.id === tab.id) || tab;
  }
  check(tab.url.includes("example.com/42"), `the new tab shows the badge's link (${tab.url})`);
  await waitInPage(cdp, "window.gvHiddenAt !== null", 10, "the game's page hidden behind the new tab");
  for (let i = 0; i < 50 && !cdp.logs.some((l) => l.includes("Paused: the page is hidden")); i++) await sleep(100);
  check(cdp.logs.some((l) => l.includes("Paused: the page is hidden")), "hiding the page pauses the game");
  // No frame runs while the page is hidden: a copy made since came from the pause.
  await waitInPage(cdp, "Module.gvStorageSaves > window.gvSavesAtHide && !Module.gvStorageBusy()", 10,
    "a copy to IndexedDB made after the page was hidden");
  const record = await savedTimes(cdp, "/save/data.json");
  check(record.stored === record.memory, `the record as the pause left it is in IndexedDB (${JSON.stringify(record)})`);
  await fetch(`http://127.0.0.1:${cdp.port}/json/close/${tab.id}`);
  await cdp.send("Page.bringToFront");
  await waitInPage(cdp, "document.visibilityState === 'visible'", 10, "the game's page shown again");
  for (let i = 0; i < 50 && !cdp.logs.some((l) => l.includes("Resumed: the page is shown")); i++) await sleep(100);
  check(cdp.logs.some((l) => l.includes("Resumed: the page is shown")), "the game goes on once the link's tab is closed");
}

// How many times data.json is written in the page's file system over some seconds, counted at
// the page's own file calls: a write in place, or a finished copy renamed over it.
async function dataJsonWrites(cdp, seconds) {
  await evaluate(cdp, `(() => {
    const fs = Module.FS;
    if (fs.gvDataWrites !== undefined) return;
    fs.gvDataWrites = 0;
    const isData = (path) => String(path).endsWith("/data.json");
    const rename = fs.rename, open = fs.open;
    fs.rename = function (from, to) { if (isData(to)) fs.gvDataWrites++; return rename.apply(this, arguments); };
    fs.open = function (path, flags) {
      if (isData(path) && typeof flags === "number" && (flags & 3) !== 0) fs.gvDataWrites++;
      return open.apply(this, arguments);
    };
  })()`);
  const before = await evaluate(cdp, "Module.FS.gvDataWrites");
  await sleep(seconds * 1000);
  return (await evaluate(cdp, "Module.FS.gvDataWrites")) - before;
}

// The record keeps its clock fields about once a second; a game left alone must not write it
// every frame (on a phone each write is a copy to IndexedDB).
async function idleWrites(cdp, where) {
  const seconds = 3;
  const writes = await dataJsonWrites(cdp, seconds);
  check(writes <= seconds + 1, `data.json is written at most about once a second ${where} (${writes} in ${seconds} s)`);
}

async function firstVisitByTouch(base) {
  console.log("web: first start by touch, then a reload");
  const cdp = await launchBrowser();
  await open(cdp, base + "index.html?arg=--seed&arg=5");
  let items = await waitFor(cdp, CONSENT, 90);
  await shot(cdp, "01-consent");
  const canvas = await evaluate(cdp, `(() => { const c = Module.canvas, r = c.getBoundingClientRect();
    return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, dpr: devicePixelRatio }; })()`);
  check(canvas.cssW === 540 && canvas.cssH === 960 && canvas.w === Math.round(540 * canvas.dpr),
    `the canvas fills the 540 x 960 viewport at the pixel ratio (${JSON.stringify(canvas)})`);
  // The consent comes up over the menu; the menu is reached once it has gone.
  items = await touchUntil(cdp, CONSENT, (l) => named(l, START) && !named(l, CONSENT), 60, "the menu without the consent");
  await shot(cdp, "02-menu");
  check(!named(items, CONSENT), "the consent is gone after its button is touched");
  const audio = cdp.logs.find((l) => l.includes("Audio:")) || "no line about the sound";
  check(/Audio: \S+, \d+ Hz/.test(audio), `the sound opened on the page's audio device (${audio.trim()})`);
  await idleWrites(cdp, "while the menu sits idle");
  await touchUntil(cdp, START, PANEL + "0");
  // The deal's flips end before the own card answers.
  await sleep(1500);
  await touchUntil(cdp, CELLS + "0_0", PANEL + "1");
  await shot(cdp, "03-tutorial-1");
  await touchUntil(cdp, cardUnderFinger, PANEL + "3", 80);
  await touchUntil(cdp, MAGIC, PANEL + "4");
  await touchUntil(cdp, WEAPON_CLOSE, PANEL + "5");
  items = await touchUntil(cdp, cardUnderFinger, PANEL + "7", 80);
  await shot(cdp, "04-tutorial-done");
  check(!!named(items, PANEL + "7"), "the guided first stage was played to its last step by touch");
  // The finished tutorial is written: wait for two more copies to IndexedDB, the second of
  // which began after it (the game may go on writing, so the copies need not fall idle).
  const copies = await evaluate(cdp, "Module.gvStorageSaves");
  for (let i = 0; i < 100 && await evaluate(cdp, "Module.gvStorageSaves") < copies + 2; i++) await sleep(100);
  check(await evaluate(cdp, "Module.gvStorageSaves") >= copies + 2, "the saves reached IndexedDB");

  // The reload's wasm comes late, as on a slow network: the saves are read from IndexedDB
  // before it is there, and must be in place all the same.
  slowWasmMs = 2000;
  await cdp.send("Page.reload", {});
  items = await waitFor(cdp, START, 90);
  slowWasmMs = 0;
  await sleep(1000);
  items = await layout(cdp);
  await shot(cdp, "05-after-reload");
  check(!named(items, CONSENT), "after the reload the consent is not asked again");
  const saved = await evaluate(cdp, "Module.FS.readdir('/save').filter((n) => n !== '.' && n !== '..')");
  check(saved.includes("data.json") && saved.includes("prefs.json"), "the record and the prefs are in the browser's storage: " + saved.join(", "));
  // The tutorial's stage was left unfinished: it is offered to be continued where it was.
  const resume = items.find((i) => i.kind === "text" && i.content === "CONTINUE");
  check(!!resume, "after the reload the unfinished stage is offered to continue");
  await touchUntil(cdp, resume ? (l) => l?.find((i) => i.kind === "text" && i.content === "CONTINUE") : START,
    CELLS + "0_0", 60, "the board");
  await sleep(2500);
  items = await layout(cdp);
  await shot(cdp, "06-stage-after-reload");
  await idleWrites(cdp, "while a stage sits idle");
  // Resumed where it was left: past the tutorial's last step, none of the earlier ones again.
  check(!items.some((i) => i.path.startsWith(PANEL) && !i.path.startsWith(PANEL + "7")),
    "after the reload the stage goes on where it was, the tutorial not started again");
  // Turned to landscape: the canvas follows the viewport and the game letterboxes inside it.
  await cdp.send("Emulation.setDeviceMetricsOverride", { width: 900, height: 500, deviceScaleFactor: 2, mobile: true,
    screenOrientation: { type: "landscapePrimary", angle: 90 } });
  let size = null;
  for (let i = 0; i < 40; i++) {
    await sleep(100);
    size = await evaluate(cdp, "({ w: Module.canvas.width, h: Module.canvas.height })");
    if (size.w === 1800 && size.h === 1000) break;
  }
  await sleep(300);
  await shot(cdp, "07-landscape");
  check(size.w === 1800 && size.h === 1000, `the canvas follows a turn to 900 x 500 (${JSON.stringify(size)})`);
  cdp.close();
}

// The menu's ways out of the page, in a visit of their own (they pause the game, so the resume
// checked above is left to a stage played without them).
async function menuWaysOut(base) {
  console.log("web: the back button and a link in a new tab, on the menu");
  const cdp = await launchBrowser();
  await open(cdp, base + "index.html?arg=--seed&arg=5");
  await waitFor(cdp, CONSENT, 90);
  await touchUntil(cdp, CONSENT, (l) => named(l, START) && !named(l, CONSENT), 60, "the menu without the consent");
  await backButtonOnMenu(cdp);
  await linkInNewTabPausesTheGame(cdp);
  cdp.close();
}

// The first moves of a first visit as a timed script (at the default animation speed); the page
// and the desktop build run it at fixed steps from the same seed, neither reaching a service.
const SCRIPT = [
  `5 await ${CONSENT} 600`, "8 screenshot consent", `9 tap ${CONSENT}`, `10 await ${START}`, "40 screenshot menu",
  `41 tap ${START}`, `50 await ${PANEL}0`, "170 screenshot tutorial-0", `171 tap ${CELLS}0_0`,
  `172 await ${PANEL}1 120`, "173 screenshot tutorial-1", "174 press Up", `175 await ${PANEL}2 3000`,
  `175 await ${PANEL}3 1500`, "176 release Up", "240 screenshot magic-choice", "241 quit", ""].join("\n");
const NO_SERVICE = "https://127.0.0.1:9";

async function sameLayoutsAsDesktop(base) {
  console.log("web: scripted run against the desktop build's layouts");
  if (!nativeBinary) {
    check(false, "a desktop build to compare with (build/debug/gloomvault)");
    return;
  }
  const nativeShots = mkdtempSync(join(tmpdir(), "gloomvault-native-shots-"));
  const nativeData = mkdtempSync(join(tmpdir(), "gloomvault-native-data-"));
  cleanups.push(() => { rmSync(nativeShots, { recursive: true, force: true }); rmSync(nativeData, { recursive: true, force: true }); });
  writeFileSync(join(nativeShots, "flow.txt"), SCRIPT);
  // No service for this run; leaks of the system libraries are not this comparison's business.
  const env = { ...process.env, GLOOMVAULT_SERVICE_URL: NO_SERVICE, ASAN_OPTIONS: "detect_leaks=0" };
  execFileSync("xvfb-run", ["-a", "-s", "-screen 0 720x1280x24", nativeBinary, "--window", "540x960",
    "--seed", "5", "--fixed-step", "--unpaced", "--data-dir", nativeData, "--script", join(nativeShots, "flow.txt"),
    "--screenshot-dir", nativeShots], { env, stdio: "ignore", timeout: 300000 });

  const cdp = await launchBrowser();
  await open(cdp, base + "index.html?arg=--seed&arg=5&arg=--fixed-step&arg=--screenshot-dir&arg=/shots" +
    "&script=flow.txt&service=" + encodeURIComponent(NO_SERVICE));
  const until = Date.now() + 180000;
  let code = null;
  while (Date.now() < until && (code = await exitCode(cdp)) === null) await sleep(250);
  if (!check(code === 0, `the scripted page run ended with code 0 (got ${code})`)) {
    console.log("  the page's last log lines:\n    " + cdp.logs.slice(-25).join("\n    "));
    cdp.close();
    return;
  }
  const pageShots = await evaluate(cdp, `(() => { const o = {};
    for (const n of Module.FS.readdir("/shots")) if (n.endsWith(".txt")) o[n] = Module.FS.readFile("/shots/" + n, { encoding: "utf8" });
    return o; })()`);
  mkdirSync(join(out, "layouts"), { recursive: true });
  const nativeNames = readdirSync(nativeShots).filter((n) => n.startsWith("frame-") && n.endsWith(".txt")).sort();
  check(nativeNames.length === 5, `the desktop run wrote its 5 layouts (${nativeNames.join(", ")})`);
  // Where a text's letters land ("ink=") follows the font library's own build (the page's
  // freetype is a build of our own), so a pixel or two may differ; everything else must match.
  const withoutInk = (text) => text.replace(/ ink=[-0-9.,]+/g, "");
  // The consent comes up once the (unreachable) service has failed to answer, which each build
  // learns after as many frames as its network takes: its layout is paired by its label, and
  // the splash's fade behind it, which goes by the frame, is left out of that one comparison.
  // Every other layout is taken at the same frame in both builds.
  const label = (name) => name.replace(/^frame-\d+-/, "");
  const withoutFade = (text) => text.split("\n").filter((l) => !l.startsWith("CanvasFader\t")).join("\n");
  for (const [name, text] of Object.entries(pageShots)) writeFileSync(join(out, "layouts", name), text);
  for (const name of nativeNames) {
    writeFileSync(join(out, "layouts", "desktop-" + name), readFileSync(join(nativeShots, name)));
    const paired = label(name) === "consent.txt" ? Object.keys(pageShots).find((n) => label(n) === "consent.txt") : name;
    let nativeText = withoutInk(readFileSync(join(nativeShots, name), "utf8"));
    let pageText = paired === undefined || pageShots[paired] === undefined ? undefined : withoutInk(pageShots[paired]);
    if (paired !== name && pageText !== undefined) {
      nativeText = withoutFade(nativeText);
      pageText = withoutFade(pageText);
    }
    const same = pageText === nativeText;
    check(same, `${name} in the page equals the desktop's` + (paired !== name && paired ? ` (the page's ${paired})` : "") +
      (pageText === undefined ? ` (the page wrote ${Object.keys(pageShots).sort().join(", ")})` : ""));
    if (!same && pageText !== undefined) {
      const a = nativeText.split("\n"), b = pageText.split("\n");
      const i = a.findIndex((line, k) => line !== b[k]);
      console.log(`    first difference, line ${i + 1}:\n      desktop: ${a[i]}\n      page:    ${b[i]}`);
    }
  }
  await shot(cdp, "07-scripted-end");
  cdp.close();
}

// Runs a command; its exit code and its output's last lines.
function run(command, options = {}) {
  try {
    const output = execFileSync(command[0], command.slice(1), { stdio: "pipe", timeout: 600000, ...options });
    return { code: 0, tail: output.toString().slice(-600) };
  } catch (e) {
    return { code: e.status ?? -1, tail: ((e.stdout || "") + (e.stderr || "")).toString().slice(-600) };
  }
}

// The wasm build under node (its fetch stands in for node's own, which clashes with it).
const wasm = ["node", "--no-experimental-fetch", join(root, "gloomvault_node.js")];

// A recording without the wall-clock time of its records (each record's LastTime).
const withoutClock = (text) => text.replace(/\\"LastTime\\":\\"[^\\]*\\"/g, "");

function recordingsCrossOver() {
  console.log("web: recordings between the desktop and the wasm build");
  if (!check(!!nativeBinary, "a desktop build to compare with (build/debug/gloomvault)")) return;
  const dir = mkdtempSync(join(tmpdir(), "gloomvault-recordings-"));
  cleanups.push(() => rmSync(dir, { recursive: true, force: true }));
  const assets = ["--assets", join(repo, "data")];
  const session = ["--headless", "--autoplay", "--stages", "1-3", "--runs", "2", "--seed", "11"];
  const desktop = join(dir, "desktop.jsonl"), web = join(dir, "wasm.jsonl");
  const quiet = { env: { ...process.env, ASAN_OPTIONS: "detect_leaks=0" } };
  let r = run([nativeBinary, ...session, "--record", desktop], quiet);
  if (!check(r.code === 0, "the desktop build records a session" + (r.code ? `:\n${r.tail}` : ""))) return;
  r = run([...wasm, ...session, "--record", web, ...assets]);
  if (!check(r.code === 0, "the wasm build records a session" + (r.code ? `:\n${r.tail}` : ""))) return;
  r = run([...wasm, "--replay", desktop, ...assets]);
  check(r.code === 0, "the desktop's recording replays turn for turn in wasm" + (r.code ? `:\n${r.tail}` : ""));
  r = run([nativeBinary, "--replay", web], quiet);
  check(r.code === 0, "the wasm build's recording replays turn for turn on the desktop" + (r.code ? `:\n${r.tail}` : ""));
  const a = withoutClock(readFileSync(desktop, "utf8")), b = withoutClock(readFileSync(web, "utf8"));
  const line = a.split("\n").findIndex((l, i) => l !== b.split("\n")[i]);
  check(a === b, "from the same seed both builds play and record the same session" +
    (a === b ? "" : ` (first difference on line ${line + 1})`));
}

async function main() {
  if (!existsSync(join(root, "gloomvault.wasm"))) throw new Error(`no browser build in ${root} (run ./scripts/web --build)`);
  if (!serviceBinary) throw new Error("no reference service built (build/debug/tools/gv_reference_service)");
  mkdirSync(out, { recursive: true });
  const origin = "http://127.0.0.1";
  // The service lets exactly this page's origin read its answers.
  const server = await startStatic(root, "127.0.0.1", 0, (path, req) =>
    path === "/flow.txt" ? { type: "text/plain", body: SCRIPT }
      : path === "/gloomvault.wasm" && slowWasmMs ? { delayMs: slowWasmMs } : config(path, req));
  const base = `${origin}:${server.address().port}/`;
  const service = await startReferenceService(serviceBinary, "127.0.0.1", base.slice(0, -1), ["127.0.0.1"]);
  cleanups.push(() => { service.process.kill(); server.close(); rmSync(service.dir, { recursive: true, force: true }); });
  const config = serviceConfig(service.port);
  if (!process.env.GV_WEB_TEST_ONLY || process.env.GV_WEB_TEST_ONLY === "recordings") recordingsCrossOver();
  if (!process.env.GV_WEB_TEST_ONLY || process.env.GV_WEB_TEST_ONLY === "touch") {
    await firstVisitByTouch(base);
    await menuWaysOut(base);
  }
  if (!process.env.GV_WEB_TEST_ONLY || process.env.GV_WEB_TEST_ONLY === "layouts") await sameLayoutsAsDesktop(base);
}

const watchdog = setTimeout(() => { console.log("web: the browser test ran out of its 15 minutes"); finish(1); }, 900000);
function finish(code) {
  clearTimeout(watchdog);
  for (const c of cleanups.reverse()) { try { c(); } catch {} }
  console.log(`web: ${passed} passed, ${failed} failed`);
  process.exit(code || (failed ? 1 : 0));
}
main().then(() => finish(0), (e) => { console.log("  FAILED: " + e.message); failed++; finish(1); });
