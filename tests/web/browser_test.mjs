// The web page in a real browser: Debian's chromium, headless, drawing WebGL 2 with
// SwiftShader, driven through the DevTools protocol.
//   node tests/web/browser_test.mjs [--site build/web/site] [--ragfling build/test/ragfling]
//                                   [--update-reference] [--shots DIR]
// It plays a level by touch (start, buy a box, equip by taps, fling by drags, a result page),
// reloads and finds the save; checks the menu against a reference picture; plays on when the
// browser refuses storage; and runs a script in the page and natively, comparing their lines.
// Exits 0 when every check passed; each failure is said.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

import { serve } from "./serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../..");
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const site = resolve(repo, option("--site", "build/web/site"));
const ragfling = resolve(repo, option("--ragfling", "build/test/ragfling"));
const reference = join(here, "menu_reference.png");
const updateReference = args.includes("--update-reference");
// --shots DIR keeps a picture of the page at each step of the played level, to look at.
const shots = option("--shots", "");
let shotCount = 0;
async function keepShot(page, name) {
  if (!shots) return;
  const { mkdirSync } = await import("node:fs");
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, `${String(++shotCount).padStart(2, "0")}-${name}.png`) });
}
// The script both sides run, and its seed: a level played by touch to its victory page.
const kScript = "tests/e2e/fight_win_by_launch.run";
const kSeed = "7";
// The menu may differ from the reference this much: a few levels of colour on average (the
// rasteriser's rounding, the boxes' idle sway) and few pixels far off.
const kMeanTolerance = 4;
const kFarPixelsTolerance = 0.02;
// Drags the played level may take before it is settled: the bot's aim wins the first level
// in about 15 to 20 flings natively; the page runs the fight in real time.
const kMostFlings = 40;

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A page of its own profile (a fresh IndexedDB) at a phone's size, its console gathered.
async function openPage(browser, context, path = "/") {
  const page = await context.newPage();
  await page.setViewport({ width: 405, height: 720, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  page.lines = [];
  page.on("console", (m) => page.lines.push({ type: m.type(), text: m.text() }));
  page.on("pageerror", (e) => page.lines.push({ type: "pageerror", text: e.message }));
  await page.goto(page.origin + path);
  return page;
}

async function waitFor(page, what, test, ms = 30000, quiet = false) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    if (await test()) return true;
    await sleep(100);
  }
  if (quiet) return false;
  console.log(`     (waited ${ms / 1000} s for ${what}; the page said:)\n` +
              page.lines.slice(-15).map((l) => `       [${l.type}] ${l.text}`).join("\n"));
  return false;
}

// Waits for `seconds` of the game's time, which runs slower than the clock on a slow machine.
async function play(page, seconds) {
  const from = await page.evaluate(() => Module.gameSeconds || 0);
  await waitFor(page, `${seconds} s of the game`, () => page.evaluate((t) => (Module.gameSeconds || 0) >= t, from + seconds),
                seconds * 10000 + 10000);
}

const sawLine = (page, text) => () => page.lines.some((l) => l.text === text);
const sawLineStarting = (page, text) => () => page.lines.some((l) => l.text.startsWith(text));

// The page point (CSS pixels) of the object a script's path names, or null.
async function pointOf(page, path) {
  return page.evaluate((path) => {
    const answer = Module.ccall("RagflingWhereIs", "string", ["string"], [path]);
    if (!answer) return null;
    const [x, y, width, height] = answer.split(" ").map(Number);
    const r = Module.canvas.getBoundingClientRect();
    return { x: r.left + (x / width) * r.width, y: r.top + (1 - y / height) * r.height };
  }, path);
}

// A point of the game's screen (pixels from the bottom left of 1080 x 1920) on the page.
async function screenPoint(page, x, y) {
  return page.evaluate((x, y) => {
    const r = Module.canvas.getBoundingClientRect();
    return { x: r.left + (x / 1080) * r.width, y: r.top + (1 - y / 1920) * r.height };
  }, x, y);
}

async function tap(page, path) {
  const p = await pointOf(page, path);
  if (!check(p !== null, `${path} is on the screen to tap`)) return false;
  await page.touchscreen.tap(p.x, p.y);
  return true;
}

async function saveEntries(page) {
  // Written back to IndexedDB once no write is under way.
  await waitFor(page, "the save's write-back", () => page.evaluate(() => !Module.saveSync.busy));
  const text = await page.evaluate(() => Module.ccall("RagflingSaveEntries", "string", [], []));
  return Object.fromEntries(text.trim().split("\n").filter(Boolean).map((l) => l.split(" = ")));
}

const keyEnding = (entries, name) => Object.entries(entries).find(([k]) => k.endsWith(name))?.[1];

// Differences between two PNGs of one size, compared in the browser's own decoder.
async function compareImages(page, a, b) {
  return page.evaluate(async (a, b) => {
    const pixels = async (png) => {
      const image = await createImageBitmap(await (await fetch("data:image/png;base64," + png)).blob());
      const c = new OffscreenCanvas(image.width, image.height).getContext("2d");
      c.drawImage(image, 0, 0);
      return c.getImageData(0, 0, image.width, image.height);
    };
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.width !== y.width || x.height !== y.height) return { sameSize: false };
    let sum = 0, far = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let d = 0;
      for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(x.data[i + k] - y.data[i + k]));
      sum += d;
      if (d > 48) far++;
    }
    const n = x.data.length / 4;
    return { sameSize: true, mean: sum / n, far: far / n };
  }, a.toString("base64"), b.toString("base64"));
}

async function playAndReload(browser) {
  const context = await browser.createBrowserContext();
  const page = await openPage(browser, context);
  check(await waitFor(page, "the first level", sawLine(page, "level entered: Level01 (index 0)")),
        'the console says "level entered: Level01"');
  await waitFor(page, "the first frame", () => page.evaluate(() => Module.firstFrameAt !== undefined));
  await play(page, 1.5);

  // The menu as a player first sees it.
  const canvas = await page.$("#canvas");
  const shot = await canvas.screenshot({ type: "png" });
  if (updateReference) {
    writeFileSync(reference, shot);
    console.log(`     wrote ${reference}`);
  } else {
    const d = await compareImages(page, shot, readFileSync(reference));
    check(d.sameSize && d.mean <= kMeanTolerance && d.far <= kFarPixelsTolerance,
          `the menu matches the reference picture (mean difference ${d.mean?.toFixed(2)}, ` +
          `${((d.far ?? 1) * 100).toFixed(2)}% of pixels far off)`);
    if (!d.sameSize || d.mean > kMeanTolerance || d.far > kFarPixelsTolerance)
      writeFileSync(join(tmpdir(), "ragfling-menu.png"), shot), console.log(`     the page's menu: ${join(tmpdir(), "ragfling-menu.png")}`);
  }

  // The first finger taps the start button while a second one lands elsewhere and moves
  // away: were the second the pointer, the press would end off the button.
  const start = await pointOf(page, "UIRoot/MainMenuPanel(Clone)/TapToStart");
  const other = await screenPoint(page, 540, 1500);
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map(([p, id]) => ({ x: p.x, y: p.y, id })) });
  await touch("touchStart", [[start, 0]]);
  await sleep(100);
  await touch("touchStart", [[start, 0], [other, 1]]);
  await sleep(100);
  await touch("touchMove", [[start, 0], [{ x: other.x + 60, y: other.y - 120 }, 1]]);
  await sleep(100);
  await touch("touchEnd", [[start, 0]]);
  await sleep(100);
  await touch("touchEnd", []);
  check(await waitFor(page, "the game page", sawLine(page, "panel pushed: GamePanel(Clone)")),
        "the first finger's tap starts the level, a second finger moving elsewhere meanwhile");
  await play(page, 0.5);
  await tap(page, "UIRoot/GamePanel(Clone)/Boxes/Box0");
  check(await waitFor(page, "the box's price", sawLine(page, "gold: 70")), "a tap buys the first box for 30 gold");
  // The box opens in its long show; then the camera moves on to the mat.
  await play(page, 6);
  await keepShot(page, "box-open");
  await play(page, 3.5);
  await keepShot(page, "mat");
  // The pages show the newest first: the box's first protection item and weapon stand right.
  await tap(page, "SceneRoot/Level01(Clone)/Slots/Slot1");
  await play(page, 1.5);
  await tap(page, "UIRoot/GamePanel(Clone)/NextButton");
  await play(page, 0.5);
  await tap(page, "SceneRoot/Level01(Clone)/Slots/Slot1");
  await play(page, 1.5);
  const equipped = await saveEntries(page);
  check(keyEnding(equipped, "CurrentProtection") && keyEnding(equipped, "CurrentWeapon"),
        `taps equip a protection item and a weapon (${keyEnding(equipped, "CurrentProtection")}; ` +
        `${keyEnding(equipped, "CurrentWeapon")})`);
  await keepShot(page, "equipped");
  await tap(page, "UIRoot/GamePanel(Clone)/FightButton");
  await play(page, 2);
  await keepShot(page, "battle");

  // Flings by touch until the level is settled. Each drag is the one the built-in bot would
  // make from where the fighters stand now (a blind drag may never settle the level), but it
  // reaches the game as the finger's touches.
  const result = () => page.lines.some((l) => /^panel pushed: (Victory|Failure)Panel/.test(l.text));
  const aimedDrag = async () => {
    const answer = await page.evaluate(() => Module.ccall("RagflingAimedDrag", "string", [], []));
    const n = answer.split(" ").map(Number);
    return n.length === 4 ? [await screenPoint(page, n[0], n[1]), await screenPoint(page, n[2], n[3])] : null;
  };
  let flings = 0;
  for (let tries = 0; tries < kMostFlings && !result(); ++tries) {
    const drag = await aimedDrag();
    if (!drag) {
      await sleep(250);
      continue;
    }
    const [from, to] = drag;
    await page.touchscreen.touchStart(from.x, from.y);
    for (let i = 1; i <= 6; ++i) {
      await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / 6, from.y + ((to.y - from.y) * i) / 6);
      await sleep(60);
    }
    await page.touchscreen.touchEnd();
    ++flings;
    await sleep(300);
    await keepShot(page, `fling-${flings}`);
    await waitFor(page, "the fighter to land", result, 3500, true);
  }
  check(await waitFor(page, "a result page", result, 8000),
        `touch drags fling the fighter until a result page shows (${flings} fling(s))`);
  await play(page, 1.5);
  await keepShot(page, "result");

  const before = await saveEntries(page);
  const gold = keyEnding(before, "CurrentGold");
  await page.reload();
  page.lines = [];
  check(await waitFor(page, "the reloaded level", sawLineStarting(page, "level entered:")), "the reloaded page enters a level");
  const after = await saveEntries(page);
  check(JSON.stringify(after) === JSON.stringify(before) && gold !== undefined,
        `the reloaded page has the save it had (gold ${gold}; ${Object.keys(after).length} keys)`);
  check(page.lines.some((l) => l.text === `gold: ${gold}`), `the reloaded page shows the gold it had (${gold})`);
  await keepShot(page, "reloaded");
  check(!page.lines.some((l) => l.type === "pageerror"), "the page threw no error");
  await context.close();
}

// A browser that gives the page no storage: the game plays and says so once.
async function storageRefused(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => Object.defineProperty(window, "indexedDB", { get: () => undefined }));
  await page.setViewport({ width: 405, height: 720, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  page.lines = [];
  page.on("console", (m) => page.lines.push({ type: m.type(), text: m.text() }));
  await page.goto(page.origin + "/");
  check(await waitFor(page, "the first level", sawLine(page, "level entered: Level01 (index 0)")),
        "without storage the game still starts");
  const notice = await page.$eval("#notice", (n) => n.style.display !== "none" ? n.textContent : "");
  check(/progress will not be kept/.test(notice), `the page says progress will not be kept ("${notice}")`);
  // Every later commit fails to reach storage too; the page has said it already.
  await page.touchscreen.tap(...Object.values(await pointOf(page, "UIRoot/MainMenuPanel(Clone)/TapToStart")));
  await sleep(1500);
  const said = page.lines.filter((l) => l.text.includes("progress will not be kept")).length;
  check(said === 1, `it says so once (${said} time(s))`);

  // The canvas is drawn at the device's pixels and follows the page's size.
  const surface = () => page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { w: Module.canvas.width, h: Module.canvas.height, cssW: r.width, cssH: r.height, ratio: devicePixelRatio };
  });
  await page.setViewport({ width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await sleep(500);
  const s = await surface();
  check(Math.abs(s.w - s.cssW * 3) <= 1 && Math.abs(s.h - s.cssH * 3) <= 1 && s.cssW === 360 && s.ratio === 3,
        `the canvas fills a 360 x 800 phone's width at 3 pixels a point (${s.w} x ${s.h} for ${s.cssW} x ${s.cssH})`);
  const scroll = await page.evaluate(() => [document.documentElement.scrollHeight <= innerHeight,
                                           document.documentElement.scrollWidth <= innerWidth]);
  check(scroll[0] && scroll[1], "the page has nothing to scroll");
  await context.close();
}

// The kit's culture-aware order from the browser's collator matches the native one (held to
// the same list by the native Collation test).
async function recipeOrder(browser) {
  const expected = JSON.parse(readFileSync(join(here, "recipe_order.json"), "utf8"));
  const context = await browser.createBrowserContext();
  const page = await openPage(browser, context);
  await waitFor(page, "the game", sawLineStarting(page, "level entered:"));
  const given = [...expected].reverse().join("\n");
  const sorted = await page.evaluate((t) => Module.ccall("RagflingCollationSort", "string", ["string"], [t]), given);
  const order = sorted.split("\n").filter((l) => l !== "");
  check(JSON.stringify(order) === JSON.stringify(expected),
        `the page orders the ${expected.length} recipe names as the native program does` +
        (JSON.stringify(order) === JSON.stringify(expected) ? "" : `: ${JSON.stringify(order)}`));

  // The mouse is the pointer on a desktop browser.
  const start = await pointOf(page, "UIRoot/MainMenuPanel(Clone)/TapToStart");
  if (start) await page.mouse.click(start.x, start.y, { delay: 50 });
  check(await waitFor(page, "the game page", sawLine(page, "panel pushed: GamePanel(Clone)")), "a mouse click starts the level");
  await context.close();
}

// The same script and seed in the page and in the native program print the same lines.
async function scriptedRun(browser) {
  const context = await browser.createBrowserContext();
  const page = await openPage(browser, context, `/?script=${kScript}&seed=${kSeed}&dev=1`);
  const finished = await waitFor(page, "the script", () => page.evaluate(() => Module.scriptStatus !== undefined), 120000);
  const status = finished ? await page.evaluate(() => Module.scriptStatus) : null;
  const pageLines = page.lines.filter((l) => l.type === "log").map((l) => l.text);
  await context.close();

  const folder = mkdtempSync(join(tmpdir(), "ragfling-web-"));
  let nativeLines = [], nativeStatus = 0;
  try {
    const out = execFileSync(ragfling, ["run", "--script", kScript, "--seed", kSeed, "--dev", "--save", join(folder, "save.db")],
                             { cwd: repo, encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    nativeLines = out.split("\n").filter((l) => l !== "");
  } catch (e) {
    nativeStatus = e.status;
    nativeLines = String(e.stdout || "").split("\n").filter((l) => l !== "");
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
  // A script that is nowhere is said, and the run fails.
  const missing = await openPage(browser, await browser.createBrowserContext(), "/?script=tests/e2e/no_such.run");
  await waitFor(missing, "the missing script", () => missing.evaluate(() => Module.scriptStatus !== undefined));
  check(await missing.evaluate(() => Module.scriptStatus) === 1 &&
        missing.lines.some((l) => l.text.startsWith("tests/e2e/no_such.run: cannot read the file")),
        "a script that is not there fails the run and is named");
  await missing.browserContext().close();

  check(status === 0 && nativeStatus === 0, `${kScript} passes in the page (status ${status}) and natively (${nativeStatus})`);
  const same = JSON.stringify(pageLines) === JSON.stringify(nativeLines);
  check(same && pageLines.length > 0, `the page prints the native run's ${nativeLines.length} lines of ${kScript}`);
  if (!same) {
    for (let i = 0; i < Math.max(pageLines.length, nativeLines.length); ++i)
      if (pageLines[i] !== nativeLines[i]) console.log(`     line ${i + 1}: page "${pageLines[i]}" native "${nativeLines[i]}"`);
  }
}

const server = await serve(site, 0, { tests: join(repo, "tests") });
const origin = `http://127.0.0.1:${server.address().port}`;
const launchArgs = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--mute-audio"];
// Chromium refuses to run as root with its sandbox on; anyone else keeps it.
if (process.getuid && process.getuid() === 0) launchArgs.push("--no-sandbox");
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args: launchArgs,
  protocolTimeout: 180000,
});
servedFrom(browser, origin);
try {
  for (const [name, run] of [["play by touch, then reload", playAndReload], ["storage refused, a phone's screen", storageRefused],
                             ["recipe order", recipeOrder], ["scripted run", scriptedRun]]) {
    console.log(`-- ${name}`);
    try {
      await run(browser);
    } catch (e) {
      check(false, `${name}: ${e.stack || e}`);
    }
  }
} finally {
  await browser.close();
  server.close();
}
// Every page of the test knows the address of the test's own server.
function servedFrom(b, o) {
  const create = b.createBrowserContext.bind(b);
  b.createBrowserContext = async () => {
    const context = await create();
    const open = context.newPage.bind(context);
    context.newPage = async () => Object.assign(await open(), { origin: o });
    return context;
  };
}

console.log(failures.length ? `browser test: ${failures.length} check(s) failed` : "browser test: every check passed");
process.exit(failures.length ? 1 : 0);
