// The browser build's servers: the static page and the reference service beside it, shared by
// scripts/web and the browser test.
import { spawn, execFileSync } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, normalize, resolve, sep } from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml", ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};

// Serves root on host:port (0: any free port). extra(path) may answer a path itself with
// { type, body }, or hold the file back for { delayMs } (a slow network). Resolves to the
// listening server; paths never leave root.
export function startStatic(root, host, port, extra = () => null) {
  const base = resolve(root);
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const answer = extra(path, req);
    if (answer?.delayMs) {
      await new Promise((done) => setTimeout(done, answer.delayMs));
    } else if (answer) {
      res.writeHead(200, { "Content-Type": answer.type, "Cache-Control": "no-store" });
      res.end(answer.body);
      return;
    }
    const file = normalize(join(base, path === "/" ? "index.html" : path));
    if (file !== base && !file.startsWith(base + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if (!statSync(file).isFile()) throw new Error("not a file");
      res.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream",
                           "Cache-Control": "no-cache" });
      res.end(readFileSync(file));
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => ok(server));
  });
}

// Starts the reference service on host with a throwaway certificate for the names given,
// letting the page's origin read its answers. Resolves to { process, port, dir } once it
// listens; rejects after timeoutMs or when it exits first.
export function startReferenceService(binary, host, origin, names, timeoutMs = 15000) {
  const dir = mkdtempSync(join(tmpdir(), "gloomvault-web-service-"));
  const alt = names.map((n) => (/^[0-9.]+$/.test(n) ? "IP:" : "DNS:") + n).join(",");
  execFileSync("openssl", ["req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
    "-nodes", "-keyout", join(dir, "key.pem"), "-out", join(dir, "cert.pem"), "-days", "30",
    "-subj", "/CN=localhost", "-addext", "subjectAltName=" + alt], { stdio: "ignore" });
  const config = resolve(new URL("../service/example-config.json", import.meta.url).pathname);
  const child = spawn(binary, ["--cert", join(dir, "cert.pem"), "--key", join(dir, "key.pem"),
    "--config", config, "--db", join(dir, "requests.db"), "--host", host, "--port", "0",
    "--allow-origin", origin], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((ok, fail) => {
    const timer = setTimeout(() => { child.kill(); fail(new Error("the reference service did not start in time")); }, timeoutMs);
    let out = "";
    child.stdout.on("data", (chunk) => {
      out += chunk;
      const m = /listening on .*:(\d+)/.exec(out);
      if (m) { clearTimeout(timer); ok({ process: child, port: Number(m[1]), dir }); }
    });
    child.once("exit", (code) => { clearTimeout(timer); fail(new Error("the reference service exited with " + code)); });
  });
}

// The page asks for service.json to learn the service's address as the browser reaches it.
export function serviceConfig(servicePort) {
  return (path, req) => {
    if (path !== "/service.json") return null;
    const hostName = (req.headers.host || "127.0.0.1").replace(/:\d+$/, "");
    return { type: "application/json", body: JSON.stringify({ serviceUrl: `https://${hostName}:${servicePort}` }) };
  };
}
