// Serves a folder over HTTP on 127.0.0.1, as a static web host would, for the web page.
//   node serve.mjs FOLDER [PORT] [PREFIX=FOLDER ...]
// PREFIX=FOLDER serves another folder under /PREFIX/ (the browser test serves its scripts so).
// Port 0 takes a free one. Prints the address once listening. Usable as a module too.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".png": "image/png", ".run": "text/plain; charset=utf-8", ".txt": "text/plain; charset=utf-8",
};

// The file a request names under one of the mounts, or null; never a path outside them.
function fileFor(mounts, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split("?")[0]);
  } catch {
    return null;
  }
  if (path.endsWith("/")) path += "index.html";
  for (const [prefix, folder] of mounts) {
    if (!path.startsWith(prefix)) continue;
    const file = resolve(folder, normalize("." + sep + path.slice(prefix.length)));
    if (file !== folder && !file.startsWith(folder + sep)) return null;
    try {
      if (statSync(file).isFile()) return file;
    } catch {}
  }
  return null;
}

export function serve(folder, port = 8080, extra = {}) {
  // Longest prefix first, so /tests/ is found before /.
  const mounts = [["/", resolve(folder)], ...Object.entries(extra).map(([p, f]) => [`/${p}/`, resolve(f)])]
    .sort((a, b) => b[0].length - a[0].length);
  const server = createServer((req, res) => {
    const file = req.method === "GET" || req.method === "HEAD" ? fileFor(mounts, req.url) : null;
    if (!file) {
      res.writeHead(404, { "content-type": "text/plain" }).end("not found\n");
      return;
    }
    res.writeHead(200, {
      "content-type": kTypes[extname(file)] || "application/octet-stream",
      "content-length": statSync(file).size,
      "cache-control": "no-cache",
    });
    if (req.method === "HEAD") res.end();
    else createReadStream(file).pipe(res);
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = "8080", ...rest] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node serve.mjs FOLDER [PORT] [PREFIX=FOLDER ...]");
    process.exit(2);
  }
  const extra = Object.fromEntries(rest.map((a) => a.split("=", 2)));
  serve(folder, Number(port), extra).then(
    (server) => console.log(`web: serving ${folder} at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`),
    (e) => {
      console.error(`web: cannot serve on 127.0.0.1:${port}: ${e.message}`);
      process.exit(1);
    });
}
