// Serves the browser build and the reference service until stopped (scripts/web).
//   node tools/web/serve.mjs --root build/web --host 127.0.0.1 --port 8080 --service BINARY
import { networkInterfaces } from "node:os";
import { serviceConfig, startReferenceService, startStatic } from "./server.mjs";

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) =>
  (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const host = args.host || "127.0.0.1";
const port = Number(args.port || 8080);

// Reached from other devices: the address they use is this machine's on the local network.
function lanAddress() {
  for (const list of Object.values(networkInterfaces()))
    for (const a of list || []) if (a.family === "IPv4" && !a.internal) return a.address;
  return "127.0.0.1";
}
const shown = host === "0.0.0.0" ? lanAddress() : host;
const origin = `http://${shown}:${port}`;

const service = await startReferenceService(args.service, host, origin, [...new Set([shown, "127.0.0.1", "localhost"])]);
const server = await startStatic(args.root, host, port, serviceConfig(service.port));
console.log(`web: the game is on ${origin}/ (the reference service on https://${shown}:${service.port}/)`);
if (shown !== "127.0.0.1")
  console.log(`web: on the phone, open https://${shown}:${service.port}/ once and accept its certificate, then ${origin}/`);
console.log("web: Ctrl-C stops both");
const stop = () => { service.process.kill(); server.close(); process.exit(0); };
process.on("SIGINT", stop);
process.on("SIGTERM", stop);
