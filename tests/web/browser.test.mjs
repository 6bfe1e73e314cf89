// The browser build in a real page: Debian's Chromium (WebGL 2 on SwiftShader) driven through
// playwright-core, the page served on 127.0.0.1 by the test itself.
//
//   SANDBOX_PAGE=build-web/page node --test tests/web/browser.test.mjs     (make test-web runs it)
//
// Screenshots of each page land in SANDBOX_SHOTS (default build-web/browser-test/) to look at.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { startServer } from "../../web/serve.mjs";
import { clickElement, kChromiumFlags, objectAt, openGame, rootNames, waitForFirstFrame, waitForScene } from "./GamePage.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));
const pageDir = resolve(process.env.SANDBOX_PAGE || join(here, "../../build-web/page"));
const shots = resolve(process.env.SANDBOX_SHOTS || join(pageDir, "../browser-test"));
const kDesktop = { viewport: { width: 1280, height: 720 } };
const kPhone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

let server, url, browser;

before(async () => {
  mkdirSync(shots, { recursive: true });
  ({ server, url } = await startServer({ root: pageDir, port: 0 }));
  // Playwright gives every launch a fresh, temporary user-data folder.
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args: kChromiumFlags });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The player's body, with `view`: its camera (which carries the look's yaw and pitch).
const player = async (page) => page.evaluate(() => {
  const body = window.sandboxPage.state().objects.find((o) => o.name === "Player");
  return { ...body, view: body.children.find((c) => c.name === "Camera") };
});
const distance = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);

// Runs `analyse(pixels...)` in the page on the RGBA pixels of screenshots, decoded by the page's own
// image decoder.
async function analysePictures(page, pngs, analyse) {
  return page.evaluate(async ([data, source]) => {
    const decode = async (base64) => {
      const image = new Image();
      image.src = "data:image/png;base64," + base64;
      await image.decode();
      const c = document.createElement("canvas");
      c.width = image.width;
      c.height = image.height;
      c.getContext("2d").drawImage(image, 0, 0);
      return c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    };
    return new Function("return " + source)()(...(await Promise.all(data.map(decode))));
  }, [pngs.map((png) => png.toString("base64")), analyse.toString()]);
}

// How much a screenshot varies: the spread of its brightness and its number of coarse colours.
const pictureSpread = (page, png) => analysePictures(page, [png], (px) => {
  let sum = 0, squares = 0, n = 0;
  const colours = new Set();
  for (let i = 0; i < px.length; i += 4 * 17) {
    const y = 0.299 * px[i] + 0.587 * px[i + 1] + 0.114 * px[i + 2];
    sum += y;
    squares += y * y;
    n++;
    colours.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
  }
  const mean = sum / n;
  return { deviation: Math.sqrt(Math.max(squares / n - mean * mean, 0)), colours: colours.size };
});

// The share of pixels whose brightness differs by more than 24 levels between two screenshots of
// the same size.
const pictureChange = (page, pngA, pngB) => analysePictures(page, [pngA, pngB], (a, b) => {
  const y = (p, i) => 0.299 * p[i] + 0.587 * p[i + 1] + 0.114 * p[i + 2];
  let changed = 0;
  for (let i = 0; i < a.length; i += 4) changed += Math.abs(y(a, i) - y(b, i)) > 24 ? 1 : 0;
  return changed / (a.length / 4);
});

test("desktop page: the map draws, keys walk, the pointer locks, the size follows, preferences survive a reload", async (t) => {
  const context = await browser.newContext(kDesktop);
  const page = await openGame(context, url + "?scene=Sunvale");

  await t.test("the map draws on the real renderer's rules", async () => {
    assert.ok(page.gameLog.some((l) => l.includes("control scheme Pc")), "no touch screen: the keyboard scheme");
    assert.ok(page.gameLog.some((l) => /renderer: .*SwiftShader/.test(l)), "the renderer's real name is read");
    assert.ok(page.gameLog.some((l) => l.includes("software renderer: multisampling and anisotropic filtering off")));
    await page.waitForTimeout(1000);
    const spread = await pictureSpread(page, await page.screenshot({ path: join(shots, "desktop-1280x720.png") }));
    assert.ok(spread.deviation > 10 && spread.colours > 30, `a picture, not a flat screen: ${JSON.stringify(spread)}`);
  });

  await t.test("holding W walks the player forward", async () => {
    const start = await player(page);
    await page.keyboard.down("KeyW");
    await page.waitForTimeout(1500);
    await page.keyboard.up("KeyW");
    await page.waitForTimeout(300);
    const end = await player(page);
    assert.ok(end.position[2] - start.position[2] > 1, `walked from ${start.position} to ${end.position}`);
  });

  await t.test("the sound starts with the first input", async () => {
    const states = await page.evaluate(() => window.sandboxPage.sound());
    assert.ok(states.length >= 1, "the game made an audio context");
    await page.waitForFunction(() => window.sandboxPage.sound().every((s) => s === "running"), null, { timeout: 5000 });
  });

  await t.test("a click takes the pointer; when the browser ends the lock the game pauses", async () => {
    const paused = async () => (await page.evaluate(() => window.sandboxPage.state())).objects
      .find((o) => o.name === "Managers").components.find((c) => c.type === "GameManager").fields.pause;
    await page.mouse.click(640, 360);
    await page.waitForFunction(() => !!document.pointerLockElement, null, { timeout: 5000 });
    assert.equal(await paused(), false);
    await page.evaluate(() => document.exitPointerLock());  // as the browser's own Escape does
    await page.waitForTimeout(800);
    assert.equal(await paused(), true);
  });

  await t.test("the drawing follows the window's size; F11 asks for full screen", async () => {
    // The interface canvas's centre is the screen's, in drawing-buffer pixels.
    const centre = async () => (await page.evaluate(() => window.sandboxPage.state())).objects.find((o) => o.name === "HUD").position;
    await page.setViewportSize({ width: 800, height: 600 });
    await page.waitForTimeout(500);
    assert.deepEqual((await centre()).slice(0, 2), [400, 300]);
    await page.keyboard.press("F11");
    await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 5000 });
  });

  await t.test("a preference is kept in the browser's storage across a reload", async () => {
    const token = "kept-" + Date.now();
    await page.evaluate((v) => window.sandboxPage.setPreference("BrowserTest", v), token);
    await page.waitForFunction(() => window.sandboxPage.stored() && Module.sandboxStore.flushes > 0, null, { timeout: 10_000 });
    await page.reload();
    await waitForFirstFrame(page);
    assert.equal(await page.evaluate(() => window.sandboxPage.preference("BrowserTest")), token);
  });
  await context.close();
});

test("phone page: touch controls; the stick moves the player while a second finger turns the view", async () => {
  const context = await browser.newContext(kPhone);
  const page = await openGame(context, url + "?scene=Sunvale");
  assert.ok(page.gameLog.some((l) => l.includes("control scheme Mobile")), "a touch screen gets the touch scheme");
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(shots, "phone-844x390.png") });

  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  const { width, height } = kPhone.viewport;
  const stick = { x: width * 0.2, y: height * 0.75, id: 1 };  // the move area: the lower left quarter
  const look = { x: width * 0.7, y: height * 0.3, id: 2 };    // the look pad: the right half, above the buttons
  const start = await player(page);

  await touch("touchStart", [stick]);
  await touch("touchStart", [stick, look]);
  for (let i = 1; i <= 15; i++) {
    await touch("touchMove", [{ ...stick, y: stick.y - 4 * i }, { ...look, x: look.x + 8 * i }]);
    await page.waitForTimeout(40);
  }
  await page.waitForTimeout(1200);  // the stick held forward
  await page.screenshot({ path: join(shots, "phone-touch-844x390.png") });
  await touch("touchEnd", []);
  await page.waitForTimeout(300);

  const end = await player(page);
  const turned = Math.abs(((end.view.euler[1] - start.view.euler[1] + 540) % 360) - 180);
  assert.ok(distance(start.position, end.position) > 0.5, `the stick moved the player: ${start.position} → ${end.position}`);
  assert.ok(turned > 5, `the second finger turned the view by ${turned.toFixed(1)}°`);
  await context.close();
});

test("phone page: a text field raises the screen keyboard and takes what is typed", async () => {
  const context = await browser.newContext(kPhone);
  const page = await openGame(context, url + "?scene=UiDemo");
  const find = (name) => page.evaluate((n) => {
    const walk = (o) => (o.name === n ? o : o.children.map(walk).find(Boolean));
    return window.sandboxPage.state().objects.map(walk).find(Boolean);
  }, name);
  // The name field's top left corner (its pivot), in drawing-buffer pixels from the bottom left.
  const field = await find("NameField");
  const scale = kPhone.deviceScaleFactor;
  await page.touchscreen.tap(field.position[0] / scale + 12, kPhone.viewport.height - field.position[1] / scale + 12);
  await page.waitForFunction(() => document.activeElement?.id === "sandbox-text", null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => window.Module.keyboardWanted), true, "the page knows, for the next touch's end");
  await page.waitForFunction(() => window.sandboxPage.sound().every((s) => s === "running"), null, { timeout: 5000 });
  await page.keyboard.insertText("Fort 2");
  await page.waitForTimeout(400);
  await page.keyboard.press("Backspace");
  await page.waitForTimeout(400);
  await page.screenshot({ path: join(shots, "phone-text-844x390.png") });
  const text = (await find("NameField")).components.find((c) => c.type === "TextField").fields.text;
  assert.equal(text, "Fort ");
  await context.close();
});

test("from the normal start: start-up scene, menu, map, spawn, save; after a reload the save is listed and loads", async () => {
  const context = await browser.newContext(kDesktop);
  const page = await openGame(context, url);
  await waitForScene(page, "Menu");
  await clickElement(page, "Canvas/Screens/Main/Home/Play");
  await clickElement(page, "Canvas/Screens/Maps/Panel/Sunvale/Play");
  await waitForScene(page, "Sunvale");
  const shown = await page.evaluate(() => window.sandboxPage.sceneShownMs);
  assert.deepEqual(Object.keys(shown), ["Startup", "Menu", "Sunvale"], "the scenes came in the build's order");

  // The tool menu's first spawn picture puts one new object on the map, in sight: the middle of
  // the view changes (objects hidden behind the sky, or not drawn, leave it as it was).
  const fresh = await rootNames(page);
  const middle = { x: kDesktop.viewport.width / 4, y: kDesktop.viewport.height / 4,
    width: kDesktop.viewport.width / 2, height: kDesktop.viewport.height / 2 };
  await page.waitForTimeout(500);
  const before = await page.screenshot({ clip: middle });
  await page.keyboard.press("Tab");
  await clickElement(page, "HUD/ToolsMenu/Window/Pages/Spawn/Categories/Building/Viewport/Content/Crates/PictureButton");
  await page.waitForFunction((n) => window.sandboxPage.state().objects.length === n + 1,
    Object.values(fresh).reduce((a, b) => a + b));
  const spawned = Object.entries(await rootNames(page)).find(([name, n]) => n > (fresh[name] || 0))[0];
  await page.keyboard.press("Tab");
  await page.waitForTimeout(1500);  // it lands
  const change = await pictureChange(page, before, await page.screenshot({ path: join(shots, "desktop-spawned-1280x720.png"), clip: middle }));
  assert.ok(change > 0.02, `the spawned ${spawned} shows: ${(100 * change).toFixed(1)} % of the middle changed`);
  await page.keyboard.press("Tab");

  // Saved under a typed name, and kept in the browser's storage.
  await clickElement(page, "HUD/ToolsMenu/Window/Tabs/TabSave");
  await clickElement(page, "HUD/ToolsMenu/Window/Pages/Save/Card/NameField");
  await page.keyboard.type("Browser fort");
  const flushes = await page.evaluate(() => Module.sandboxStore.flushes);
  await clickElement(page, "HUD/ToolsMenu/Window/Pages/Save/Card/SaveButton");
  await page.waitForFunction((n) => window.sandboxPage.stored() && Module.sandboxStore.flushes > n, flushes);
  assert.ok(page.gameLog.some((l) => /saved \d+ objects as \/data\/Saves\/Browser fort\.xml/.test(l)), page.gameLog.join("\n"));
  await page.screenshot({ path: join(shots, "desktop-saved-1280x720.png") });

  // After a reload the menu lists the save; choosing it rebuilds the map with the spawned object.
  await page.reload();
  await waitForFirstFrame(page);
  await waitForScene(page, "Menu");
  await clickElement(page, "Canvas/Screens/Main/Home/Saves");
  const entry = "Canvas/Screens/Saves/Panel/List/Viewport/Content/Entry";
  await page.waitForFunction((p) => window.sandboxPage.whereIs(p)?.shown, entry);
  const label = await objectAt(page, entry + "/Label");
  assert.equal(label.components.find((c) => c.type === "Text").fields.text, "Browser fort");
  const listed = (await objectAt(page, entry)).components.find((c) => c.type === "LoadButton").fields;
  assert.equal(listed.has_picture, true, "the save has its picture, drawn by WebGL when it was saved");
  await page.screenshot({ path: join(shots, "desktop-saves-1280x720.png") });
  await clickElement(page, entry);
  await waitForScene(page, "Sunvale");
  assert.equal((await rootNames(page))[spawned], (fresh[spawned] || 0) + 1, `the saved ${spawned} is back`);
  await context.close();
});

// The saves list's entries in the page's state: each one's label and file, in the list's order.
const savesListed = async (page) => page.evaluate(() => {
  const find = (objects, path) => {
    for (const o of objects) {
      if (o.path === path) return o;
      const inner = find(o.children, path);
      if (inner) return inner;
    }
    return null;
  };
  const content = find(window.sandboxPage.state().objects, "Canvas/Screens/Saves/Panel/List/Viewport/Content");
  return content.children.filter((e) => e.active).map((e) => ({
    label: e.children.find((c) => c.name === "Label").components.find((c) => c.type === "Text").fields.text,
    file: e.components.find((c) => c.type === "LoadButton").fields.file_name,
  }));
});

test("saves list: the file picker and a drop on the page import saves, a damaged one listed as such; export downloads one", async () => {
  const context = await browser.newContext({ ...kDesktop, acceptDownloads: true });
  const page = await openGame(context, url);
  await waitForScene(page, "Menu");
  await clickElement(page, "Canvas/Screens/Main/Home/Saves");
  const notice = async () => (await objectAt(page, "Canvas/Screens/Saves/Panel/Subtitle")).components.find((c) => c.type === "Text").fields.text;

  // Import: the page's file picker takes a save and a damaged file with an odd name.
  const fort = '<Sunvale>\n  <Crate Px="1" Py="1" Pz="1" Rx="0" Ry="0" Rz="0" Vx="0" Vy="0" Vz="0" Mass="25" Gravity="True" Kinematic="False" />\n</Sunvale>\n';
  const chooser = page.waitForEvent("filechooser");
  await clickElement(page, "Canvas/Screens/Saves/Panel/Import");
  await (await chooser).setFiles([
    { name: "Shared fort.xml", mimeType: "application/xml", buffer: Buffer.from(fort) },
    { name: "bro<ken>|.xml", mimeType: "application/xml", buffer: Buffer.from("<Sunvale><Crate") },
  ]);
  await page.waitForFunction(() => window.sandboxPage.log.some((l) => /imported bro<ken>\|\.xml as/.test(l)), null, { timeout: 10_000 });
  await page.waitForTimeout(200);
  let listed = await savesListed(page);
  assert.deepEqual(listed.map((e) => e.label).sort(), ["Shared fort", "bro_ken__ (damaged)"]);
  assert.match(await notice(), /Imported "bro_ken__", which is damaged and can only be deleted\./);

  // A file dragged over the page is told where it goes; dropped, it comes in the same way.
  const drag = (type) => page.evaluate((t) => {
    const data = new DataTransfer();
    data.items.add(new File(["<Sunvale />\n"], "Dropped.xml", { type: "application/xml" }));
    window.dispatchEvent(new DragEvent(t, { dataTransfer: data, bubbles: true, cancelable: true }));
  }, type);
  await drag("dragenter");
  assert.equal(await page.evaluate(() => document.getElementById("drop").className), "over");
  await drag("drop");
  assert.equal(await page.evaluate(() => document.getElementById("drop").className), "");
  await page.waitForFunction(() => window.sandboxPage.log.some((l) => /imported Dropped\.xml as/.test(l)), null, { timeout: 10_000 });
  await page.waitForTimeout(200);
  listed = await savesListed(page);
  assert.equal(listed.length, 3);
  assert.equal(listed[0].file, "Dropped.xml", "the newest first");
  await page.screenshot({ path: join(shots, "desktop-saves-imported-1280x720.png") });

  // Export: the save is downloaded as its file.
  const entry = "Canvas/Screens/Saves/Panel/List/Viewport/Content/Entry";
  const downloading = page.waitForEvent("download");
  await clickElement(page, entry + "/Export");
  const download = await downloading;
  assert.equal(download.suggestedFilename(), "Dropped.xml");
  assert.equal(readFileSync(await download.path(), "utf8"), "<Sunvale />\n");
  assert.match(await notice(), /Downloading "Dropped" as Dropped\.xml\./);

  // The imports are kept in the browser's storage.
  await page.waitForFunction(() => window.sandboxPage.stored(), null, { timeout: 10_000 });
  await page.reload();
  await waitForFirstFrame(page);
  await waitForScene(page, "Menu");
  await clickElement(page, "Canvas/Screens/Main/Home/Saves");
  await page.waitForFunction((p) => window.sandboxPage.whereIs(p)?.shown, entry);
  assert.deepEqual((await savesListed(page)).map((e) => e.file).sort(), ["Dropped.xml", "Shared fort.xml", "bro_ken__.xml"]);
  await context.close();
});
