// Starts Debian's chromium for the page tests and the logo script. Never a downloaded browser:
// the path is fixed. Playwright gives each launch a fresh, empty profile that it removes when the
// browser closes; chromium also gets a home folder of its own, so that nothing it writes there
// (crash report settings, certificate store) lands in the real HOME.
import { chromium } from "playwright-core";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

export const CHROMIUM = "/usr/bin/chromium";

export async function tarayiciAc() {
  const ev = mkdtempSync(path.join(tmpdir(), "sayfa-ev-"));
  const temizle = () => rmSync(ev, { recursive: true, force: true });
  try {
    const tarayici = await chromium.launch({
      executablePath: CHROMIUM,
      headless: true,
      args: [
        "--no-sandbox",
        "--disable-gpu",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--no-first-run",
      ],
      env: {
        ...process.env,
        HOME: ev,
        XDG_CONFIG_HOME: path.join(ev, ".config"),
        XDG_CACHE_HOME: path.join(ev, ".cache"),
        XDG_DATA_HOME: path.join(ev, ".local/share"),
      },
    });
    tarayici.on("disconnected", temizle);
    return tarayici;
  } catch (e) {
    temizle();
    throw e;
  }
}
