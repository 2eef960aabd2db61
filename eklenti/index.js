// LumiKarta Sarni panel. The installer application leaves a marker file in this plugin's
// folder; only then can the panel hand the update check over to it through its URL scheme.
const uxp = require("uxp");
const { entrypoints } = uxp;

const GUNCELLEME_ADRESI = "lumikarta-sarnilova://guncelle";
const ISARET_DOSYASI = "kurulum-uygulamasi.json";

async function uygulamaKuruluMu() {
  try {
    const klasor = await uxp.storage.localFileSystem.getPluginFolder();
    const dosya = await klasor.getEntry(ISARET_DOSYASI);
    return Boolean(dosya && dosya.isFile);
  } catch (e) {
    // getEntry throws when the file is absent: the panel was installed without the application.
    return false;
  }
}

function durumYaz(metin) {
  const durum = document.getElementById("durum");
  durum.textContent = metin;
  durum.hidden = !metin;
}

async function guncellemeleriDenetle() {
  let hata;
  try {
    // Resolves with "" once the system has taken the address, otherwise with the reason.
    hata = await uxp.shell.openExternal(GUNCELLEME_ADRESI, "LumiKarta Sarnilova güncellemeleri denetleyecek.");
  } catch (e) {
    hata = String(e);
  }
  durumYaz(hata ? "LumiKarta Sarnilova açılamadı." : "LumiKarta Sarnilova açılıyor…");
}

async function paneliHazirla() {
  const surum = uxp.versions && uxp.versions.plugin ? uxp.versions.plugin : "";
  document.getElementById("surum").textContent = surum ? "Sürüm " + surum : "";
  document.getElementById("guncelleme").hidden = !(await uygulamaKuruluMu());
}

document.getElementById("guncelle-dugmesi").addEventListener("click", guncellemeleriDenetle);

entrypoints.setup({
  panels: {
    sarniPaneli: {
      show() {
        return paneliHazirla();
      },
    },
  },
});
