// Browser tests of the web build: real headless Chromium against the real zephyrun-server on
// loopback, serving build/web/play at /play/. Screenshots and figures go to --out.
//   node tests/web/browser_test.mjs --server build/dev/zephyrun-server --play build/web/play --out build/web/browser
import { execFileSync, spawn } from "node:child_process";
import { mkdirSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { createInterface } from "node:readline";

import { Browser } from "./Browser.mjs";
import { decodePng } from "./Png.mjs";

const options = { server: "", play: "", out: "build/web/browser" };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
if (!options.server || !options.play) {
  console.error("usage: browser_test.mjs --server BIN --play DIR [--out DIR]");
  process.exit(2);
}
mkdirSync(options.out, { recursive: true });

const width = 540;
const height = 960;
const playerName = "WebPilot7";
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const menuBudgetMs = Number(process.env.ZR_WEB_MENU_BUDGET_MS || 0);
// The menu's panels glide in for a second; input waits until they have settled.
const settleMs = 1200;

// Colours of the game's own art, probed where the menu, the HUD and the game-over panel draw them.
const green = [103, 178, 53];
const counterInk = [58, 50, 82];
const close = (a, b, tolerance = 24) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
const probes = {
  menu: (img) =>
    close(img.pixel(160, 700), green) && close(img.pixel(380, 700), green) && close(img.pixel(450, 42), counterInk),
  dialog: (img) => close(img.pixel(100, 392), [24, 30, 52]),
  // In a run the menu is gone and the orange score digits sit at the top.
  hud: (img) => {
    if (close(img.pixel(160, 700), green)) return false;
    for (let y = 20; y < 110; y += 2)
      for (let x = 180; x < 360; x += 2) if (close(img.pixel(x, y), [245, 128, 45], 16)) return true;
    return false;
  },
  // The game-over panel takes the chapter's colours: the first chapter's shade beside its title.
  gameover: (img) => close(img.pixel(160, 512), green) && close(img.pixel(80, 300), [42, 79, 122]),
};

function startServer() {
  const child = spawn(options.server, ["--port", "0", "--db", ":memory:", "--web-root", options.play], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("the server did not report listening")), 15000);
    createInterface({ input: child.stdout }).on("line", (line) => {
      if (!line.startsWith("listening on ")) return;
      clearTimeout(timer);
      resolve({ child, url: line.slice("listening on ".length) });
    });
    child.on("exit", (code) => reject(new Error(`the server exited with ${code}`)));
  });
}

const results = [];
const figures = {};
let failures = 0;
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push(`ok   ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    ++failures;
    results.push(`FAIL ${name}: ${error.message}`);
  }
  console.log(results[results.length - 1]);
}
const expect = (condition, message) => {
  if (!condition) throw new Error(message);
};

async function shot(page) {
  return decodePng(await page.screenshot());
}

// Takes screenshots until probe holds; returns the milliseconds it took and saves the last one.
async function waitForPicture(page, probe, timeoutMs, saveAs) {
  const started = Date.now();
  let bytes = null;
  while (Date.now() - started < timeoutMs) {
    try {
      bytes = await page.screenshot();
    } catch {
      // The page is between documents (a navigation commits); try again.
      await sleep(25);
      continue;
    }
    if (probe(decodePng(bytes))) {
      if (saveAs) writeFileSync(join(options.out, saveAs), bytes);
      return Date.now() - started;
    }
    await sleep(100);
  }
  if (bytes && saveAs) writeFileSync(join(options.out, `failed-${saveAs}`), bytes);
  throw new Error(`the picture did not show within ${timeoutMs} ms${saveAs ? ` (see failed-${saveAs})` : ""}`);
}

async function readProfile(page) {
  const text = await page.evaluate(
    "(() => { try { return Module.FS.readFile('/profile/preferences.json', { encoding: 'utf8' }); } catch (e) { return ''; } })()",
  );
  if (!text) return null;
  return JSON.parse(JSON.parse(text).playerData || "null");
}

async function holdSpace(page, ms) {
  await page.key("keyDown", " ", "Space", 32, " ");
  await sleep(ms);
  await page.key("keyUp", " ", "Space", 32);
}

// Counts frames and their game work from the page's own main-loop hooks.
const frameProbe = `(() => {
  window.zrFrames = [];
  Module.preMainLoop = () => { window.zrFrameStart = performance.now(); };
  Module.postMainLoop = () => { window.zrFrames.push(performance.now() - window.zrFrameStart); };
  return true;
})()`;

let server = await startServer();
const browser = await Browser.launch();
const page = await browser.newPage(width, height);
const play = `${server.url}/play/`;
let networkErrorsAllowed = false;

try {
  await check(`the page loads and draws the menu${menuBudgetMs > 0 ? ` within ${menuBudgetMs} ms` : ""}`, async () => {
    const started = Date.now();
    await page.send("Page.navigate", { url: play });
    await waitForPicture(page, probes.menu, 20000, "web-first.png");
    figures.firstMenuMs = Date.now() - started;
    // The time is a figure; a shared or small machine draws WebGL in software, so the bound is
    // enforced where asked for (ZR_WEB_MENU_BUDGET_MS=3000).
    if (menuBudgetMs > 0) expect(figures.firstMenuMs <= menuBudgetMs, `the menu took ${figures.firstMenuMs} ms`);
  });

  await check("a name typed into the dialog is registered on the server", async () => {
    const img = await shot(page);
    expect(probes.dialog(img), "the username dialog is not shown on the first start");
    await page.click(270, 392);
    await page.typeText(playerName);
    await page.click(270, 517);
    const deadline = Date.now() + 5000;
    let profile = null;
    while (Date.now() < deadline) {
      profile = await readProfile(page);
      if (profile?.username === playerName) break;
      await sleep(50);
    }
    expect(profile?.username === playerName, `the profile holds ${JSON.stringify(profile?.username)}`);
    const taken = await fetch(`${server.url}/register?username=${playerName}`);
    expect(taken.status === 422, `the server answers ${taken.status} to the same name again, not 422`);
    await waitForPicture(page, (i) => probes.menu(i) && !probes.dialog(i), 3000, "web-menu.png");
  });

  await check("space held starts a run and the HUD shows", async () => {
    await page.evaluate(frameProbe);
    await page.key("keyDown", " ", "Space", 32, " ");
    await waitForPicture(page, probes.hud, 3000, "web-run.png");
    await sleep(1500);
    await page.key("keyUp", " ", "Space", 32);
    await waitForPicture(page, probes.gameover, 15000, "web-gameover.png");
    const frames = await page.evaluate("window.zrFrames");
    const sorted = [...frames].sort((a, b) => a - b);
    figures.frames = sorted.length;
    figures.medianFrameMs = sorted[Math.floor(sorted.length / 2)];
    figures.p95FrameMs = sorted[Math.floor(sorted.length * 0.95)];
    expect(sorted.length >= 20, `only ${sorted.length} frames ran`);
  });

  await check("after a reload the profile is still there", async () => {
    const before = await readProfile(page);
    await page.reload();
    await waitForPicture(page, probes.menu, 5000, null);
    await sleep(settleMs);
    expect(!probes.dialog(await shot(page)), "the username dialog came back");
    const after = await readProfile(page);
    expect(after?.username === playerName, `the reloaded profile holds ${JSON.stringify(after?.username)}`);
    expect(after.coins === before.coins && after.coins >= 100, `coins ${before.coins} became ${after.coins}`);
    expect(JSON.stringify(after.chapterPlayerDatas) === JSON.stringify(before.chapterPlayerDatas), "chapter records changed");
  });

  await check("a replay recorded on the desktop ends in the browser as on the desktop", async () => {
    const game = join(dirname(options.server), "zephyrun");
    const env = { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" };
    const file = join(options.play, "desktop-run.zrr");
    execFileSync(game, ["--headless", "--demo", "--record", file], { env, stdio: "ignore" });
    const printed = execFileSync(game, ["--headless", "--replay", file], { env, stdio: ["ignore", "pipe", "ignore"] });
    const desktop = printed.toString().match(/Replay ended: .*/)?.[0];
    expect(desktop !== undefined, "the desktop printed no end of the replay");
    await page.send("Page.navigate", { url: `${play}?replay=desktop-run.zrr` });
    const line = await page.waitForLog("Replay ended:", 30000).catch((error) => {
      const said = page.console.filter((l) => /eplay|content/i.test(l.text)).map((l) => l.text);
      throw new Error(`${error.message}; the page said: ${said.join(" | ") || "nothing about it"}`);
    });
    figures.replayEnd = line.text.trim();
    expect(line.text.trim() === desktop, `the browser printed "${line.text.trim()}", the desktop "${desktop}"`);
    // Back to the game itself for the checks after this one.
    await page.send("Page.navigate", { url: play });
    await waitForPicture(page, probes.menu, 20000, null);
  });

  await check("with the server stopped the game plays on and reports the failed upload", async () => {
    server.child.kill("SIGTERM");
    await new Promise((r) => server.child.once("exit", r));
    networkErrorsAllowed = true;
    await page.evaluate(frameProbe);
    await holdSpace(page, 1600);
    await waitForPicture(page, probes.gameover, 15000, "web-offline-gameover.png");
    await page.waitForLog("uploadPlayerData() -> httpStatusCode: 0", 5000);
    const frames = await page.evaluate("window.zrFrames.length");
    await sleep(300);
    expect((await page.evaluate("window.zrFrames.length")) > frames, "the frames stopped");
    // The browser going offline too: the game sees no connection at all.
    await page.send("Network.enable");
    await page.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.click(270, 512); // restart
    await waitForPicture(page, probes.menu, 5000, null);
    await sleep(settleMs);
    await holdSpace(page, 1600);
    await waitForPicture(page, probes.gameover, 15000, null);
    await page.waitForLog("No connection cannot upload PlayerData", 5000);
  });

  await check("the console holds no error", async () => {
    const errors = page.errors.filter((e) => !(networkErrorsAllowed && e.startsWith("log (network)")));
    expect(errors.length === 0, errors.join("; "));
  });
} finally {
  await browser.close();
  if (server.child.exitCode === null) server.child.kill("SIGTERM");
}

// The download: what a first visit fetches, compressed as the server sends it.
let gzipBytes = 0;
for (const name of readdirSync(options.play)) {
  if (name.endsWith(".gz")) gzipBytes += statSync(join(options.play, name)).size;
}
figures.downloadGzipBytes = gzipBytes;
writeFileSync(join(options.out, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
console.log(`figures: ${JSON.stringify(figures)}`);
console.log(failures === 0 ? "browser tests: all passed" : `browser tests: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
