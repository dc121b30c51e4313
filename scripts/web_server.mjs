// node scripts/web_server.mjs SITE [PORT]: serves the folder SITE on
// 127.0.0.1 (PORT 8000 unless given; 0 takes a free one) as the page needs
// it: each file with its type (WebAssembly as application/wasm), the brotli
// or gzip copy beside it (NAME.br, NAME.gz) sent with its encoding to a
// browser that takes it, and every answer revalidated (ETag) rather than
// downloaded again.
// The tests serve the site through siteServer, which counts the bytes sent.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
  ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json", ".json": "application/json",
};

const fileStat = (path) => {
  try {
    const stat = statSync(path);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
};

// The copies the build compresses beside each file, the smaller first.
const ENCODINGS = [{ encoding: "br", suffix: ".br" }, { encoding: "gzip", suffix: ".gz" }];

// What to send of the file at `path` to a browser that accepts `accepted`
// (its Accept-Encoding): the first compressed copy it takes that is as new
// as the file, else the file itself.
function encodedCopy(path, stat, accepted) {
  const takes = new Set(accepted.split(",").map((entry) => entry.trim().toLowerCase().split(/\s*;\s*q=/))
    .filter(([, q]) => q === undefined || Number(q) > 0).map(([name]) => name));
  for (const { encoding, suffix } of ENCODINGS) {
    const copy = takes.has(encoding) ? fileStat(path + suffix) : null;
    if (copy && copy.mtimeMs >= stat.mtimeMs) return { encoding, suffix, sent: copy };
  }
  return { encoding: null, suffix: "", sent: stat };
}

// The server of the folder `siteFolder` (not listening yet); its
// bytesSent() counts what went on the wire, headers included.
export function siteServer(siteFolder) {
  const site = resolve(siteFolder);
  let closedBytes = 0;
  const sockets = new Set();
  const server = createServer((request, response) => {
    let pathname, path;
    try {
      pathname = new URL(request.url, "http://localhost").pathname;
      path = normalize(join(site, decodeURIComponent(pathname)));
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (path !== site && !path.startsWith(site + sep)) {
      response.writeHead(403).end();
      return;
    }
    if (pathname.endsWith("/")) path = join(path, "index.html");
    const stat = fileStat(path);
    if (!stat || request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(stat ? 405 : 404, { "Content-Type": "text/plain" }).end(stat ? "GET only\n" : "not found\n");
      return;
    }
    const { encoding, suffix, sent } = encodedCopy(path, stat, request.headers["accept-encoding"] || "");
    const etag = `"${sent.size.toString(16)}-${Math.floor(sent.mtimeMs).toString(16)}${suffix.replace(".", "-")}"`;
    const headers = { "Content-Type": TYPES[extname(path)] || "application/octet-stream", "Cache-Control": "no-cache",
      ETag: etag, Vary: "Accept-Encoding" };
    if (encoding) headers["Content-Encoding"] = encoding;
    if (request.headers["if-none-match"] === etag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers["Content-Length"] = sent.size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") response.end();
    else createReadStream(path + suffix).pipe(response);
  });
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  server.bytesSent = () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, closedBytes);
  return server;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, port = "8000"] = process.argv.slice(2);
  if (!site) {
    console.error("usage: node web_server.mjs SITE [PORT]");
    process.exit(2);
  }
  const server = siteServer(site);
  server.listen(Number(port), "127.0.0.1", () =>
    console.log(`Serving HTTP on 127.0.0.1 port ${server.address().port} (http://127.0.0.1:${server.address().port}/)`));
}
