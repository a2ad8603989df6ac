// The web page against the native program, in one run on one machine: a battle frame in the
// page (headless chromium) against BattleBench's figure, the page's download size, and its
// time to the first frame drawn, from localhost.
//   node bench/web_bench.mjs [--site build/web/site] [--battle-bench build/bench/bench/BattleBench]
//                            [--frames 6000] [--loads 5]
// Needs the page (scripts/web), a Release BattleBench and the test's node modules
// (cd tests/web && npm ci).
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "..");
const require = createRequire(join(repo, "tests/web/package.json"));
const puppeteer = (await import(require.resolve("puppeteer-core"))).default;
const { serve } = await import(join(repo, "tests/web/serve.mjs"));

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const site = resolve(repo, option("--site", "build/web/site"));
const battleBench = resolve(repo, option("--battle-bench", "build/bench/bench/BattleBench"));
const frames = Number(option("--frames", "6000"));
const loads = Number(option("--loads", "5"));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The page's files as a host sends them: each on its own, gzipped.
let raw = 0, gzipped = 0;
for (const name of readdirSync(site)) {
  const data = readFileSync(join(site, name));
  raw += statSync(join(site, name)).size;
  gzipped += gzipSync(data, { level: 9 }).length;
}

const server = await serve(site, 0, { bench: here });
const origin = `http://127.0.0.1:${server.address().port}`;
const launchArgs = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--mute-audio"];
if (process.getuid && process.getuid() === 0) launchArgs.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
                                         args: launchArgs, protocolTimeout: 600000 });
const until = async (page, test, ms) => {
  for (const end = Date.now() + ms; Date.now() < end;) {
    const v = await page.evaluate(test);
    if (v) return v;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error("the page did not get there in time");
};

// Time to the first frame: from the navigation's start to the end of the first frame's
// callback, the browser's cache off so every load downloads the page again.
const firstFrames = [];
for (let i = 0; i < loads; ++i) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setCacheEnabled(false);
  await page.setViewport({ width: 405, height: 720 });
  await page.goto(origin + "/");
  firstFrames.push(await until(page, () => window.Module && Module.firstFrameAt, 30000));
  await context.close();
}

const context = await browser.createBrowserContext();
const page = await context.newPage();
await page.goto(`${origin}/?bench=bench/battle.run&frames=${frames}`);
const result = await until(page, () => window.Module && Module.benchResult, 600000);
await browser.close();
server.close();
if (result.error) throw new Error(`the page's benchmark failed: ${result.error}`);

// The native figure of the same sources, run right after.
const nativeRun = JSON.parse(execFileSync(battleBench, ["--benchmark_format=json", "--benchmark_repetitions=3",
                                                        "--benchmark_report_aggregates_only=true"],
                                          { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"], maxBuffer: 1 << 24 })
                               .split("\nframe profile")[0]);
const nativeMedian = nativeRun.benchmarks.find((b) => b.aggregate_name === "median");
const nativeMicros = nativeMedian.real_time * (nativeMedian.time_unit === "ms" ? 1000 : nativeMedian.time_unit === "ns" ? 0.001 : 1);

const mb = (n) => (n / 1e6).toFixed(2);
console.log(`battle frame: page ${result.frameMicros.toFixed(1)} us (mean of ${result.frames}), native ${nativeMicros.toFixed(1)} us ` +
            `(BattleBench median of 3): ${(result.frameMicros / nativeMicros).toFixed(2)}x native (target 2x)`);
console.log(`page download: ${mb(raw)} MB, ${mb(gzipped)} MB gzipped (target under 8 MB compressed)`);
console.log(`first frame: median ${median(firstFrames).toFixed(0)} ms of ${loads} uncached loads from localhost ` +
            `(${firstFrames.map((t) => t.toFixed(0)).join(", ")}; target under 2000 ms)`);
