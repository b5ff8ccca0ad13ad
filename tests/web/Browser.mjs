// A small client of the Chrome DevTools protocol over --remote-debugging-pipe: starts headless
// Chromium from PATH (or $ZR_CHROMIUM) with a fresh profile, opens pages and drives them.
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

function findChromium() {
  if (process.env.ZR_CHROMIUM) return process.env.ZR_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "chrome-headless-shell", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no Chromium found on PATH (set ZR_CHROMIUM)");
}

export class Browser {
  static async launch() {
    const profile = mkdtempSync(join(tmpdir(), "zr-chromium-"));
    const args = [
      "--headless",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--autoplay-policy=user-gesture-required",
      // A page the tests drive is never in the background: frames and timers run at full rate.
      "--disable-background-timer-throttling",
      "--disable-renderer-backgrounding",
      "--disable-backgrounding-occluded-windows",
      `--user-data-dir=${profile}`,
      "--remote-debugging-pipe",
    ];
    // Chromium refuses to start as root with its sandbox; only then is it turned off.
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    const child = spawn(findChromium(), args, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    child.stderr.on("data", () => {});
    return new Browser(child, profile);
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = new Set();
    this.buffer = "";
    this.writer = child.stdio[3];
    child.stdio[4].on("data", (chunk) => this.receive(chunk));
    this.exited = new Promise((resolve) => child.on("exit", resolve));
  }

  receive(chunk) {
    this.buffer += chunk.toString("utf8");
    let end;
    while ((end = this.buffer.indexOf("\0")) >= 0) {
      const message = JSON.parse(this.buffer.slice(0, end));
      this.buffer = this.buffer.slice(end + 1);
      if (message.id !== undefined && this.pending.has(message.id)) {
        const { resolve, reject, method } = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else {
        for (const listener of this.listeners) listener(message);
      }
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.writer.write(JSON.stringify(message) + "\0");
    });
  }

  async newPage(width, height) {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, sessionId);
    await page.send("Runtime.enable");
    await page.send("Log.enable");
    await page.send("Page.enable");
    await page.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile: false });
    await page.send("Emulation.setFocusEmulationEnabled", { enabled: true });
    await page.send("Page.bringToFront");
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send("Browser.close"), new Promise((r) => setTimeout(r, 2000))]);
    } catch {
      // already gone
    }
    if (this.child.exitCode === null) this.child.kill("SIGKILL");
    await this.exited;
    // Its helper processes leave a moment after it.
    await new Promise((r) => setTimeout(r, 500));
    try {
      rmSync(this.profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
    } catch (error) {
      // Chromium's helpers may still be writing there; the folder is only a temporary one.
      console.warn(`could not remove ${this.profile}: ${error.message}`);
    }
  }
}

export class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];
    this.errors = [];
    browser.listeners.add((message) => {
      if (message.sessionId !== sessionId) return;
      const p = message.params;
      if (message.method === "Runtime.consoleAPICalled") {
        const text = p.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || "")).join(" ");
        this.console.push({ type: p.type, text, at: Date.now() });
        if (p.type === "error" || p.type === "assert") this.errors.push(`console.${p.type}: ${text}`);
      } else if (message.method === "Runtime.exceptionThrown") {
        const d = p.exceptionDetails;
        this.errors.push(`exception: ${d.exception?.description || d.text}`);
      } else if (message.method === "Log.entryAdded" && p.entry.level === "error") {
        this.errors.push(`log (${p.entry.source}): ${p.entry.text}${p.entry.url ? " " + p.entry.url : ""}`);
      }
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async navigate(url) {
    const loaded = this.waitForEvent("Page.loadEventFired", 20000);
    await this.send("Page.navigate", { url });
    await loaded;
  }

  async reload() {
    const loaded = this.waitForEvent("Page.loadEventFired", 20000);
    await this.send("Page.reload", { ignoreCache: false });
    await loaded;
  }

  waitForEvent(method, timeoutMs) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.browser.listeners.delete(listener);
        reject(new Error(`no ${method} within ${timeoutMs} ms`));
      }, timeoutMs);
      const listener = (message) => {
        if (message.sessionId !== this.sessionId || message.method !== method) return;
        clearTimeout(timer);
        this.browser.listeners.delete(listener);
        resolve(message.params);
      };
      this.browser.listeners.add(listener);
    });
  }

  async evaluate(expression) {
    const result = await this.send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) throw new Error(`evaluate ${expression}: ${result.exceptionDetails.text}`);
    return result.result.value;
  }

  /// The page as PNG bytes.
  async screenshot() {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    return Buffer.from(data, "base64");
  }

  /// The console lines so far whose text includes part.
  logged(part) {
    return this.console.filter((line) => line.text.includes(part));
  }

  async waitForLog(part, timeoutMs) {
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
      const found = this.logged(part);
      if (found.length > 0) return found[0];
      await new Promise((r) => setTimeout(r, 20));
    }
    throw new Error(`no console line with "${part}" within ${timeoutMs} ms`);
  }

  async key(type, key, code, keyCode, text = undefined) {
    const params = { type, key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
    if (text !== undefined) params.text = text;
    await this.send("Input.dispatchKeyEvent", params);
  }

  async typeText(text) {
    for (const ch of text) {
      const upper = ch.toUpperCase();
      const keyCode = /[A-Z0-9]/.test(upper) ? upper.charCodeAt(0) : 0;
      const code = /[A-Z]/.test(upper) ? `Key${upper}` : /[0-9]/.test(ch) ? `Digit${ch}` : "";
      await this.key("keyDown", ch, code, keyCode, ch);
      await this.key("keyUp", ch, code, keyCode);
    }
  }

  async click(x, y) {
    const base = { x, y, button: "left", clickCount: 1 };
    await this.send("Input.dispatchMouseEvent", { type: "mouseMoved", x, y });
    await this.send("Input.dispatchMouseEvent", { type: "mousePressed", ...base });
    await this.send("Input.dispatchMouseEvent", { type: "mouseReleased", ...base });
  }
}
