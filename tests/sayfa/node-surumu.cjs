// Runs before the page tests (ctest's fixture sayfa_node). An older Node.js than playwright-core
// or the tests need fails somewhere deep inside them; this says plainly which one they need.
// Kept to old syntax (CommonJS, no newer operators) so that any Node.js can run it.
"use strict";
var fs = require("fs");
var path = require("path");

function gereken(paketDosyasi) {
  var paket = JSON.parse(fs.readFileSync(paketDosyasi, "utf8"));
  var eslesme = /^\s*>=\s*(\d+)/.exec((paket.engines && paket.engines.node) || "");
  return eslesme ? Number(eslesme[1]) : 0;
}

var kendi = path.join(__dirname, "package.json");
var playwright = path.join(__dirname, "node_modules", "playwright-core", "package.json");
if (!fs.existsSync(playwright)) {
  console.error("The page tests need playwright-core in tests/sayfa/node_modules: run ./setup.sh --testler " +
                "(or `npm ci` in tests/sayfa).");
  process.exit(1);
}
var enAz = Math.max(gereken(kendi), gereken(playwright));
var bulunan = process.versions.node;
if (Number(bulunan.split(".")[0]) < enAz) {
  console.error("The page tests need Node.js " + enAz + " or newer; " + process.execPath + " is " + bulunan + ".");
  process.exit(1);
}
console.log("Node.js " + bulunan + " (" + process.execPath + "), at least " + enAz + " needed.");
