// Pictures of the game in headless Chromium at a phone's and a desktop's size, to look at: the
// start-up scene, the main menu, the map, the tool menu, the pause menu and a car being driven,
// reached from the normal start as a player would (clicks, taps, keys).
//
//   node tests/web/screenshots.mjs OUT_DIR      (after make web; make test-web installs playwright-core)
import { mkdirSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { startServer } from "../../web/serve.mjs";
import { clickElement, kChromiumFlags, openGame, waitForScene } from "./GamePage.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));
const { chromium } = createRequire(join(here, "package.json"))("playwright-core");
const out = process.argv[2] || join(here, "../../build-web/screenshots");
const kSizes = {
  "phone-landscape-2340x1080": { viewport: { width: 780, height: 360 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  "phone-portrait-1170x2532": { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  "desktop-1280x720": { viewport: { width: 1280, height: 720 } },
};

// Holds a finger on the interface element at `path` for `ms` (a pedal).
async function holdElement(page, cdp, path, ms) {
  const w = await page.evaluate((p) => window.sandboxPage.whereIs(p), path);
  const point = { x: w.x + w.width / 2, y: w.y + w.height / 2, id: 1 };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
  await page.waitForTimeout(ms);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

async function shoot(browser, url, name, options) {
  const context = await browser.newContext(options);
  const page = await openGame(context, url);
  const shot = async (what) => page.screenshot({ path: join(out, `${name}-${what}.png`) });
  await shot("startup");
  await waitForScene(page, "Menu");
  await page.waitForTimeout(1000);  // the menu fades in
  if (await page.isVisible("#turn-anyway")) {  // a portrait phone: the page's hint to turn it
    await shot("turn-hint");
    await page.tap("#turn-anyway");
  }
  await shot("menu");
  await clickElement(page, "Canvas/Screens/Main/Home/Play");
  await clickElement(page, "Canvas/Screens/Maps/Panel/Sunvale/Play");
  await waitForScene(page, "Sunvale");
  await page.waitForTimeout(1500);
  await shot("map");

  if (page.touch) await clickElement(page, "HUD/Play/ToolsButton");
  else await page.keyboard.press("Tab");
  await clickElement(page, "HUD/ToolsMenu/Window/Tabs/TabSpawn");
  await page.waitForTimeout(500);
  await shot("tools");
  const close = await page.evaluate(() => window.sandboxPage.whereIs("HUD/ToolsMenu/Window/CloseButton"));
  if (page.touch && !close.clickable) {
    console.log(`${name}: the tool menu's close button is off the screen (${JSON.stringify(close)}); stopping here`);
    return context.close();
  }
  if (page.touch) await clickElement(page, "HUD/ToolsMenu/Window/CloseButton");
  else await page.keyboard.press("Tab");

  if (page.touch) await clickElement(page, "HUD/Always/PauseButton");
  else await page.keyboard.press("Escape");
  await page.waitForTimeout(500);
  await shot("pause");
  await clickElement(page, "HUD/PauseMenu/Panel/ResumeButton");

  // A car spawned in front of the player, sat in and driven forward.
  await page.evaluate(() => window.sandboxPage.run({ call: { object: "Managers", component: "GameManager", method: "Buld", arg: "Car" } }));
  await page.waitForTimeout(1500);
  if (page.touch) {
    await clickElement(page, "HUD/Play/SitButton");
    await page.waitForTimeout(500);
    await holdElement(page, await context.newCDPSession(page), "HUD/Car/Gas", 2500);
  } else {
    await page.keyboard.press("KeyE");
    await page.waitForTimeout(500);
    await page.keyboard.down("KeyW");
    await page.waitForTimeout(2500);
    await page.keyboard.up("KeyW");
  }
  await shot("driving");
  const errors = page.gameLog.filter((l) => /error|warning/i.test(l) && !/GL Driver/.test(l));
  console.log(`${name}: ${errors.length ? errors.join("\n  ") : "no errors or warnings logged"}`);
  await context.close();
}

mkdirSync(out, { recursive: true });
const { server, url } = await startServer({ root: join(here, "../../build-web/page"), port: 0 });
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args: kChromiumFlags });
for (const [name, options] of Object.entries(kSizes)) await shoot(browser, url, name, options);
await browser.close();
server.close();
console.log(`pictures in ${out}`);
