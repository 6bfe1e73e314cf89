// What the browser test and the screenshot script do with the game's page: open it, wait for its
// scenes, click (or tap) its interface elements where the game says they are, read its state.
import assert from "node:assert/strict";

export const kChromiumFlags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader"];

// Opens the game at `address` and waits for its first frame; the page's log lines are in
// page.gameLog, and page.touch tells whether it is a touch screen's.
export async function openGame(context, address) {
  const page = await context.newPage();
  page.gameLog = [];
  page.on("console", (m) => page.gameLog.push(m.text()));
  page.on("pageerror", (e) => page.gameLog.push("page error: " + e.message));
  await page.goto(address);
  await waitForFirstFrame(page);
  page.touch = await page.evaluate(() => matchMedia("(pointer: coarse)").matches);
  return page;
}

export async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.sandboxPage && (window.sandboxPage.firstFrameMs || window.sandboxPage.failed),
    null, { timeout: 60_000 });
  const errors = await page.evaluate(() => window.sandboxPage.errors);
  assert.deepEqual(errors, [], "the page reports no error\n" + page.gameLog.join("\n"));
}

// Waits until the page has drawn a frame of the scene `name`.
export async function waitForScene(page, name, timeout = 60_000) {
  await page.waitForFunction((n) => window.sandboxPage.scene === n, name, { timeout });
}

// Clicks (on a touch screen taps) the middle of the interface element at `path`, its place read
// from the game, as a player would, once it is on the screen with nothing over it.
export async function clickElement(page, path) {
  const where = await page.waitForFunction((p) => {
    const w = window.sandboxPage.whereIs(p);
    return w?.clickable && w;
  }, path, { timeout: 10_000 }).then((handle) => handle.jsonValue());
  const x = where.x + where.width / 2, y = where.y + where.height / 2;
  if (page.touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

// The state of the object at `path` ("Canvas/Screens/Main"), or undefined.
export const objectAt = async (page, path) => page.evaluate((p) => {
  const walk = (o) => (o.path === p ? o : o.children.map(walk).find(Boolean));
  return window.sandboxPage.state().objects.map(walk).find(Boolean);
}, path);

// The names of the active scene's top-level objects, counted.
export const rootNames = async (page) => page.evaluate(() => {
  const counts = {};
  for (const o of window.sandboxPage.state().objects) counts[o.name] = (counts[o.name] || 0) + 1;
  return counts;
});
