// A cold headless Chromium for the web benchmarks: a new profile folder each time, software
// WebGL, a phone-sized window, nothing of the browser's own running in the background.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// The browser process and its profile folder (the caller removes it once the browser is gone).
export function startChromium(profilePrefix) {
  const profile = mkdtempSync(join(tmpdir(), profilePrefix));
  const flags = ["--headless=new", "--remote-debugging-port=0", "--user-data-dir=" + profile,
    "--window-size=540,960", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-gpu",
    "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "about:blank"];
  if (process.getuid?.() === 0) flags.unshift("--no-sandbox");
  const browser = spawn(process.env.GLOOMVAULT_CHROMIUM || "chromium", flags, { stdio: "ignore" });
  return { browser, profile };
}

// Closes the browser its own way (so no helper process still writes to the profile), killing it
// if it has not gone within five seconds, then removes its profile folder.
export async function stopChromium(browser, cdp, profile) {
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  const exited = new Promise((done) => (browser.exitCode !== null ? done() : browser.once("exit", done)));
  try { await cdp?.send("Browser.close", {}, 5000); } catch {}
  cdp?.close();
  if (!await Promise.race([exited.then(() => true), sleep(5000)])) browser.kill("SIGKILL");
  await exited;
  rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
}
