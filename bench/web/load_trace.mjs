// Where a page's load goes, from the navigation to its "First frame shown" line: one cold load
// in headless Chromium (a new profile) under DevTools tracing, then the page's own resource
// timings and the longest pieces of work on its main thread, in milliseconds from the start.
//
//   node bench/web/load_trace.mjs [--web build/web] [--page index.html?arg=--seed&arg=1]
//        [--least 2] [--out trace.json]
import { writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { connectToPage } from "../../tests/web/cdp.mjs";
import { startChromium, stopChromium } from "./chromium.mjs";
import { startStatic } from "../../tools/web/server.mjs";

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) =>
  (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const repo = resolve(new URL("../..", import.meta.url).pathname);
const web = resolve(args.web || join(repo, "build/web"));
const pagePath = args.page || "index.html?arg=--seed&arg=1";
const least = Number(args.least || 2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = await startStatic(web, "127.0.0.1", 0);
const url = `http://127.0.0.1:${server.address().port}/${pagePath}`;
const { browser, profile } = startChromium("gloomvault-trace-chromium-");
let cdp = null;
try {
  cdp = await connectToPage(profile);
  if (!cdp) throw new Error("Chromium did not say its DevTools port in 30 s");
  const events = [];
  let shown = null, traced = null;
  const lines = [];
  cdp.on((method, params) => {
    if (method === "Tracing.dataCollected") events.push(...params.value);
    if (method === "Tracing.tracingComplete") traced = true;
    if (method === "Runtime.consoleAPICalled") {
      const text = params.args.map((a) => String(a.value)).join(" ");
      lines.push({ at: params.timestamp, text });
      if (shown === null && text.includes("First frame shown")) shown = params.timestamp;
    }
  });
  await cdp.send("Runtime.enable");
  await cdp.send("Tracing.start", {
    categories: "devtools.timeline,v8,v8.wasm,blink.user_timing,loading,toplevel,disabled-by-default-devtools.timeline",
    transferMode: "ReportEvents",
  });
  const profiling = "profile" in args;
  if (profiling) {
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.setSamplingInterval", { interval: 100 });
    await cdp.send("Profiler.start");
  }
  await cdp.send("Page.navigate", { url });
  for (let i = 0; i < 1200 && shown === null; i++) await sleep(50);
  if (shown === null) throw new Error("no first frame from " + url + " within a minute");
  const timing = (await cdp.send("Runtime.evaluate", {
    expression: `JSON.stringify({ origin: performance.timeOrigin, resources: performance.getEntriesByType("resource")
      .map((r) => ({ name: r.name.replace(/^.*\\//, ""), start: r.startTime, response: r.responseStart, end: r.responseEnd })) })`,
    returnByValue: true,
  })).result.value;
  const samples = profiling ? (await cdp.send("Profiler.stop")).profile : null;
  await cdp.send("Tracing.end");
  for (let i = 0; i < 200 && !traced; i++) await sleep(50);
  if (args.out) writeFileSync(args.out, JSON.stringify(events));

  const { origin, resources } = JSON.parse(timing);
  // Console timestamps are wall-clock milliseconds; the trace's are its own microseconds, put on
  // the page's clock through the navigation's start.
  const nav = events.find((e) => e.name === "navigationStart" && e.args?.data?.documentLoaderURL?.startsWith("http")) ||
              events.find((e) => e.name === "navigationStart");
  const fromTrace = (ts) => (ts - nav.ts) / 1000;
  console.log(`first frame at ${(shown - origin).toFixed(0)} ms of the page's clock`);
  for (const r of resources) {
    console.log(`  fetch ${r.name.padEnd(22)} ${r.start.toFixed(0).padStart(5)} → first byte ${r.response.toFixed(0).padStart(5)} → end ${r.end.toFixed(0).padStart(5)}`);
  }
  for (const l of lines.slice(0, 12)) console.log(`  log ${(l.at - origin).toFixed(0).padStart(5)}  ${l.text.slice(0, 90)}`);
  // The renderer's main thread: the thread of the page's navigationStart.
  const main = events.filter((e) => e.pid === nav.pid && e.tid === nav.tid && e.ph === "X" && e.dur >= least * 1000 &&
                                    fromTrace(e.ts) >= -5 && fromTrace(e.ts) <= shown - origin + 5);
  console.log(`main thread work of at least ${least} ms:`);
  for (const e of main.sort((a, b) => a.ts - b.ts)) {
    const what = e.args?.data?.url?.replace(/^.*\//, "") || e.args?.data?.functionName || "";
    console.log(`  ${fromTrace(e.ts).toFixed(1).padStart(7)} +${(e.dur / 1000).toFixed(1).padStart(6)}  ${e.name} ${what}`);
  }
  const wasm = events.filter((e) => e.cat?.includes("wasm") && e.ph === "X" && e.dur >= 1000);
  console.log("wasm work of at least 1 ms (any thread):");
  for (const e of wasm.sort((a, b) => a.ts - b.ts).slice(0, 40)) {
    console.log(`  ${fromTrace(e.ts).toFixed(1).padStart(7)} +${(e.dur / 1000).toFixed(1).padStart(6)}  ${e.name} tid ${e.tid}`);
  }
  if (samples) report(samples, shown - origin);
} finally {
  await stopChromium(browser, cdp, profile);
  server.close();
}

// The sampled functions up to the first frame: time with the function anywhere on the stack
// (inclusive) and at its top (self), the longest first.
function report(profile, until) {
  const nodes = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const name = (n) => n.callFrame.functionName || `(${n.callFrame.url.replace(/^.*\//, "") || "program"})`;
  const inclusive = new Map(), self = new Map();
  let t = 0, counted = 0;
  const firstNav = profile.startTime;
  for (let i = 0; i < profile.samples.length; i++) {
    t += profile.timeDeltas[i];
    const dt = (profile.timeDeltas[i + 1] ?? 100) / 1000;
    if (t / 1000 > until) break;
    let id = profile.samples[i];
    const seen = new Set();
    self.set(name(nodes.get(id)), (self.get(name(nodes.get(id))) || 0) + dt);
    while (id !== undefined) {
      const n = name(nodes.get(id));
      if (!seen.has(n)) { seen.add(n); inclusive.set(n, (inclusive.get(n) || 0) + dt); }
      id = parent.get(id);
    }
    counted += dt;
  }
  const top = (m, k) => [...m].sort((a, b) => b[1] - a[1]).slice(0, k);
  console.log(`profile: ${counted.toFixed(0)} ms sampled from ${firstNav}`);
  console.log("inclusive:");
  for (const [n, ms] of top(inclusive, Number(args.profile) || 60)) console.log(`  ${ms.toFixed(1).padStart(7)}  ${n.slice(0, 110)}`);
  console.log("self:");
  for (const [n, ms] of top(self, 30)) console.log(`  ${ms.toFixed(1).padStart(7)}  ${n.slice(0, 110)}`);
}
