// The browser build's figures, each run interleaved with its native reference:
//   - download: the bytes the page fetched, gzip-compressed as web/serve.mjs serves them;
//   - first frame: milliseconds from the start of the navigation to the first frame drawn (the
//     start-up scene), and to the main menu's first frame (the first that takes input; the start-up
//     scene shows for its set time before it);
//   - map frame: the mean frame interval over 4 s (a median would only tell whole display frames)
//     of the first map (?scene=Sunvale) at 1280 × 720 on Chromium's SwiftShader, next to
//     build/bench_map (the same map and size on Mesa's llvmpipe).
//
//   node bench/web_map.mjs [RUNS]      (after make web, make build, make test-web's npm ci)
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";
import { join } from "node:path";
import { startServer } from "../web/serve.mjs";

const root = fileURLToPath(new URL("..", import.meta.url));
const { chromium } = createRequire(join(root, "tests/web/package.json"))("playwright-core");
const runs = Number(process.argv[2] || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function nativeFrameMs() {
  const out = execFileSync(join(root, "build/bench_map"), ["--benchmark_format=json"],
    { env: { ...process.env, SDL_VIDEODRIVER: "offscreen", ALSOFT_DRIVERS: "null" }, stdio: ["ignore", "pipe", "ignore"] });
  return JSON.parse(out).benchmarks[0].real_time;
}

async function browserRun(browser, url, bytesSent) {
  const before = bytesSent();
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const start = await context.newPage();
  await start.goto(url);
  await start.waitForFunction(() => window.sandboxPage?.sceneShownMs?.Menu || window.sandboxPage?.failed, null, { timeout: 60_000 });
  const { firstFrameMs, menuMs } = await start.evaluate(() => ({ firstFrameMs: window.sandboxPage.firstFrameMs,
    menuMs: window.sandboxPage.sceneShownMs.Menu }));
  const downloaded = bytesSent() - before;
  await start.close();
  const page = await context.newPage();
  await page.goto(url + "?scene=Sunvale");
  await page.waitForFunction(() => window.sandboxPage?.scene === "Sunvale" || window.sandboxPage?.failed, null, { timeout: 60_000 });
  await page.waitForTimeout(2000);
  const frameMs = await page.evaluate(() => new Promise((done) => {
    const stamps = [];
    const tick = (t) => {
      stamps.push(t);
      if (t - stamps[0] < 4000) requestAnimationFrame(tick);
      else done((stamps[stamps.length - 1] - stamps[0]) / (stamps.length - 1));
    };
    requestAnimationFrame(tick);
  }));
  await context.close();
  return { firstFrameMs, menuMs, downloaded, frameMs };
}

const { server, url, bytesSent } = await startServer({ root: join(root, "build-web/page"), port: 0 });
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--disable-gpu",
  "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--enable-unsafe-swiftshader"] });
const rows = [];
for (let i = 0; i < runs; i++) {
  const native = nativeFrameMs();
  const web = await browserRun(browser, url, bytesSent);
  rows.push({ ...web, native, ratio: web.frameMs / native });
  console.log(`run ${i + 1}: first frame ${web.firstFrameMs.toFixed(0)} ms, menu ${web.menuMs.toFixed(0)} ms, download ${(web.downloaded / 1e6).toFixed(2)} MB, ` +
    `map frame ${web.frameMs.toFixed(1)} ms (SwiftShader) vs ${native.toFixed(1)} ms (llvmpipe), ratio ${(web.frameMs / native).toFixed(2)}`);
}
console.log(`median: first frame ${median(rows.map((r) => r.firstFrameMs)).toFixed(0)} ms, ` +
  `menu ${median(rows.map((r) => r.menuMs)).toFixed(0)} ms, ` +
  `map frame ${median(rows.map((r) => r.frameMs)).toFixed(1)} ms vs ${median(rows.map((r) => r.native)).toFixed(1)} ms, ` +
  `ratio ${median(rows.map((r) => r.ratio)).toFixed(2)}`);
await browser.close();
server.close();
