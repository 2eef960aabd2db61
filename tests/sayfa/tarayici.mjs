// Starts Debian's chromium for the page tests and the logo script. Never a downloaded browser:
// the path is fixed, and Playwright gives each launch a fresh, empty profile that it removes
// when the browser closes.
import { chromium } from "playwright-core";

export const CHROMIUM = "/usr/bin/chromium";

export function tarayiciAc() {
  return chromium.launch({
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
  });
}
