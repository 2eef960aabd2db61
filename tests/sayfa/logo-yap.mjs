// Draws arayuz/logo-yatay.png (390 × 120, transparent) from the page's own fonts:
// the "LumiKarta" wordmark, "Lumi" in white and "Karta" in a gold gradient, with a
// letter-spaced line of capitals beneath. Run: node logo-yap.mjs
import { readFile, writeFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { tarayiciAc } from "./tarayici.mjs";

const kok = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const yazi = (ad) => readFile(path.join(kok, "arayuz/yazi", ad)).then((b) => b.toString("base64"));

const [interL, interE, fraL, fraE] = await Promise.all(
  ["inter-latin.woff2", "inter-latin-ext.woff2", "fraunces-latin.woff2", "fraunces-latin-ext.woff2"].map(yazi),
);

const html = `<!doctype html><html><head><style>
@font-face { font-family: Inter; font-weight: 400 700; src: url(data:font/woff2;base64,${interL}) format("woff2");
  unicode-range: U+0000-00FF, U+0131, U+2000-206F; }
@font-face { font-family: Inter; font-weight: 400 700; src: url(data:font/woff2;base64,${interE}) format("woff2");
  unicode-range: U+0100-0130, U+0132-02BA; }
@font-face { font-family: Fraunces; font-weight: 300 700; src: url(data:font/woff2;base64,${fraL}) format("woff2");
  unicode-range: U+0000-00FF, U+0131, U+2000-206F; }
@font-face { font-family: Fraunces; font-weight: 300 700; src: url(data:font/woff2;base64,${fraE}) format("woff2");
  unicode-range: U+0100-0130, U+0132-02BA; }
html, body { margin: 0; background: transparent; }
</style></head><body><canvas id="c" width="390" height="120"></canvas>
<span style="font-family: Fraunces; font-weight: 700">LumiKarta</span>
<span style="font-family: Inter; font-weight: 600">FOTOĞRAF</span></body></html>`;

const tarayici = await tarayiciAc();
try {
  const sayfa = await tarayici.newPage({ viewport: { width: 390, height: 120 } });
  await sayfa.setContent(html);
  await sayfa.evaluate(async () => {
    await document.fonts.load('700 60px Fraunces', "LumiKarta");
    await document.fonts.load('600 13px Inter', "VESİKALIK FOTOĞRAF STÜDYOSU");
    for (const s of document.querySelectorAll("span")) s.remove();

    const c = document.getElementById("c");
    const g = c.getContext("2d");
    g.clearRect(0, 0, c.width, c.height);
    g.textBaseline = "alphabetic";

    // The wordmark fills the width but for a small margin on each side.
    const lumi = "Lumi";
    const karta = "Karta";
    g.font = '700 100px Fraunces';
    const boy = Math.floor(100 * 366 / (g.measureText(lumi).width + g.measureText(karta).width));
    g.font = '700 ' + boy + 'px Fraunces';
    const wLumi = g.measureText(lumi).width;
    const wKarta = g.measureText(karta).width;
    const x0 = (c.width - wLumi - wKarta) / 2;
    const taban = 72;

    g.fillStyle = "#ffffff";
    g.fillText(lumi, x0, taban);

    const altin = g.createLinearGradient(x0 + wLumi, 10, x0 + wLumi + wKarta, taban);
    altin.addColorStop(0, "#F3DFA2");
    altin.addColorStop(0.45, "#C9A961");
    altin.addColorStop(1, "#9C7A3C");
    g.fillStyle = altin;
    g.fillText(karta, x0 + wLumi, taban);

    // The line beneath: capitals, widely spaced, centred under the wordmark.
    const alt = "VESİKALIK FOTOĞRAF STÜDYOSU";
    g.font = '600 13px Inter';
    g.letterSpacing = "4px";
    const wAlt = g.measureText(alt).width - 4;
    g.fillStyle = "rgba(255, 255, 255, 0.78)";
    g.fillText(alt, (c.width - wAlt) / 2, 104);
  });
  const png = await sayfa.locator("#c").screenshot({ omitBackground: true });
  await writeFile(path.join(kok, "arayuz/logo-yatay.png"), png);
  console.log("arayuz/logo-yatay.png yazıldı (" + png.length + " bayt)");
} finally {
  await tarayici.close();
}
