// A small client of Chromium's DevTools protocol over its WebSocket, written on node's own
// modules so the browser test needs nothing downloaded. Every call has a time limit.
import { randomBytes } from "node:crypto";
import { existsSync, readFileSync } from "node:fs";
import { request } from "node:http";
import { join } from "node:path";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The DevTools connection to the first page of a browser started with --remote-debugging-port=0
// and the profile folder given, once the browser has said its port; null if it never does.
// The browser writes its port file in steps: it is read once its first line is whole.
export async function connectToPage(profile, timeoutMs = 30000) {
  const portFile = join(profile, "DevToolsActivePort");
  const portLine = () => (existsSync(portFile) ? readFileSync(portFile, "utf8") : "").split("\n")[0];
  for (let waited = 0; waited < timeoutMs && !/^\d+$/.test(portLine()); waited += 100) await sleep(100);
  const port = portLine();
  if (!/^\d+$/.test(port)) return null;
  const page = (await (await fetch(`http://127.0.0.1:${port}/json/list`)).json()).find((t) => t.type === "page");
  const cdp = await Cdp.connect(page.webSocketDebuggerUrl);
  cdp.port = port;
  cdp.targetId = page.id;
  return cdp;
}

export class Cdp {
  static connect(url, timeoutMs = 10000) {
    return new Promise((ok, fail) => {
      const u = new URL(url);
      const req = request({
        host: u.hostname, port: u.port, path: u.pathname, timeout: timeoutMs,
        headers: { Connection: "Upgrade", Upgrade: "websocket", "Sec-WebSocket-Version": "13",
                   "Sec-WebSocket-Key": randomBytes(16).toString("base64") },
      });
      req.on("upgrade", (res, socket) => ok(new Cdp(socket)));
      req.on("timeout", () => req.destroy(new Error("no answer from the browser's DevTools at " + url)));
      req.on("error", fail);
      req.end();
    });
  }

  constructor(socket) {
    this.socket = socket;
    this.buffer = Buffer.alloc(0);
    this.fragments = [];
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    socket.setNoDelay(true);
    socket.on("data", (chunk) => this.receive(chunk));
    socket.on("close", () => {
      for (const { fail } of this.pending.values()) fail(new Error("the browser closed its DevTools connection"));
      this.pending.clear();
    });
  }

  // Calls a protocol method; rejects on the browser's error or after timeoutMs.
  send(method, params = {}, timeoutMs = 30000) {
    const id = this.nextId++;
    const payload = Buffer.from(JSON.stringify({ id, method, params }));
    return new Promise((ok, fail) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        fail(new Error(`${method} got no answer in ${timeoutMs} ms`));
      }, timeoutMs);
      this.pending.set(id, {
        ok: (v) => { clearTimeout(timer); ok(v); },
        fail: (e) => { clearTimeout(timer); fail(e); },
      });
      this.socket.write(Cdp.frame(payload));
    });
  }

  // Calls listener(method, params) for every event.
  on(listener) { this.listeners.push(listener); }

  close() { this.socket.destroy(); }

  // A masked text frame, as a client must send.
  static frame(payload) {
    const mask = randomBytes(4);
    let head;
    if (payload.length < 126) {
      head = Buffer.from([0x81, 0x80 | payload.length]);
    } else if (payload.length < 65536) {
      head = Buffer.alloc(4);
      head[0] = 0x81; head[1] = 0x80 | 126; head.writeUInt16BE(payload.length, 2);
    } else {
      head = Buffer.alloc(10);
      head[0] = 0x81; head[1] = 0x80 | 127; head.writeBigUInt64BE(BigInt(payload.length), 2);
    }
    const body = Buffer.alloc(payload.length);
    for (let i = 0; i < payload.length; i++) body[i] = payload[i] ^ mask[i & 3];
    return Buffer.concat([head, mask, body]);
  }

  receive(chunk) {
    this.buffer = Buffer.concat([this.buffer, chunk]);
    for (;;) {
      if (this.buffer.length < 2) return;
      const fin = (this.buffer[0] & 0x80) !== 0, opcode = this.buffer[0] & 0x0f;
      let length = this.buffer[1] & 0x7f, offset = 2;
      if (length === 126) {
        if (this.buffer.length < 4) return;
        length = this.buffer.readUInt16BE(2); offset = 4;
      } else if (length === 127) {
        if (this.buffer.length < 10) return;
        length = Number(this.buffer.readBigUInt64BE(2)); offset = 10;
      }
      if (this.buffer.length < offset + length) return;
      const data = this.buffer.subarray(offset, offset + length);
      this.buffer = this.buffer.subarray(offset + length);
      if (opcode === 0x8) { this.socket.end(); return; }
      if (opcode === 0x9) continue;  // the browser does not ping; nothing to answer
      if (opcode === 0x1 || opcode === 0x0) {
        this.fragments.push(Buffer.from(data));
        if (!fin) continue;
        const message = JSON.parse(Buffer.concat(this.fragments).toString("utf8"));
        this.fragments = [];
        this.dispatch(message);
      }
    }
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      if (!waiting) return;
      this.pending.delete(message.id);
      if (message.error) waiting.fail(new Error(message.error.message + " (" + JSON.stringify(message.error.data || "") + ")"));
      else waiting.ok(message.result);
    } else {
      for (const l of this.listeners) l(message.method, message.params);
    }
  }
}
