// Packs the files the page's game reads (the data folder, the fonts) into one file the page
// fetches beside the wasm and writes into the game's in-memory file system (web/loading.js).
//
//   node tools/web/pack_data.mjs OUT SOURCE@DEST [SOURCE@DEST ...]
//
// A SOURCE folder is packed with everything under it, a SOURCE file alone; DEST is the path the
// game opens it at. The package: a 4-byte little-endian length, that many bytes of JSON
// ({"files": [[path, size], ...]}, in order), then the files' bytes one after the other.
import { readFileSync, readdirSync, renameSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";

function walk(source, dest, files) {
  if (!statSync(source).isDirectory()) {
    files.push({ source, dest });
    return;
  }
  // Sorted, so the same folder always makes the same package.
  for (const name of readdirSync(source).sort()) walk(join(source, name), dest + "/" + name, files);
}

const [out, ...pairs] = process.argv.slice(2);
if (!out || pairs.length === 0) {
  console.error("usage: pack_data.mjs OUT SOURCE@DEST [SOURCE@DEST ...]");
  process.exit(2);
}
const files = [];
for (const pair of pairs) {
  const at = pair.lastIndexOf("@");
  if (at <= 0 || !pair.slice(at + 1).startsWith("/")) {
    console.error(`pack_data: ${pair}: expected SOURCE@/absolute/destination`);
    process.exit(2);
  }
  walk(pair.slice(0, at), pair.slice(at + 1).replace(/\/+$/, ""), files);
}
const bodies = files.map((f) => readFileSync(f.source));
const header = Buffer.from(JSON.stringify({ files: files.map((f, i) => [f.dest, bodies[i].length]) }));
const length = Buffer.alloc(4);
length.writeUInt32LE(header.length);
// Written beside and renamed, so a build stopped half-way leaves no short package behind.
writeFileSync(out + ".tmp", Buffer.concat([length, header, ...bodies]));
renameSync(out + ".tmp", out);
