// Serves the browser build's page folder on this machine only (127.0.0.1), gzip-compressed as a
// web host would, so what the browser downloads is what players download.
//
//   node web/serve.mjs [FOLDER] [PORT]     (defaults: build-web/page, 8080; port 0 picks a free one)
//
// The browser test imports startServer and serves the build itself.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";
import { fileURLToPath } from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".png": "image/png",
};

/// Starts serving `root`; resolves to { server, url, bytesSent() } once it listens.
export function startServer({ root, port = 8080 }) {
  const base = resolve(root);
  const packed = new Map();  // path -> gzip body, made on first request
  let sent = 0;
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
      const file = normalize(join(base, path.endsWith("/") ? path + "index.html" : path));
      if (file !== base && !file.startsWith(base + sep)) throw Object.assign(new Error("outside"), { code: "ENOENT" });
      let body = await readFile(file);
      const headers = { "Content-Type": kTypes[extname(file)] || "application/octet-stream", "Cache-Control": "no-store" };
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        if (!packed.has(file)) packed.set(file, gzipSync(body, { level: 9 }));
        body = packed.get(file);
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
      sent += body.length;
    } catch (e) {
      response.writeHead(e.code === "ENOENT" || e.code === "EISDIR" ? 404 : 500, { "Content-Type": "text/plain" });
      response.end(e.code === "ENOENT" ? "not found\n" : "cannot read\n");
    }
  });
  return new Promise((ready, failed) => {
    server.once("error", failed);
    server.listen(port, "127.0.0.1", () => {
      const url = `http://127.0.0.1:${server.address().port}/`;
      ready({ server, url, bytesSent: () => sent });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || "build-web/page";
  const port = Number(process.argv[3] || 8080);
  const { url } = await startServer({ root, port });
  console.log(`Serving the game at ${url} (Ctrl+C stops)`);
  console.log(`  touch controls: ${url}?control=mobile   another scene: ${url}?scene=UiDemo`);
}
