#include "sistem/uygulama_yerlestir.hpp"

#include <string>
#include <system_error>
#include <vector>

#include "ortak/dosya.hpp"
#include "sistem/calisan_program.hpp"
#include "sistem/calistirici.hpp"
#include "sistem/dosya_hatasi.hpp"
#include "sistem/gorev_plisti.hpp"
#include "sistem/kullanici_kimligi.hpp"
#include "sistem/kurulum_yollari.hpp"

namespace lk {
namespace {

namespace fs = std::filesystem;

// Component by component, so "a//b/" and "a/b" are the same place.
bool ayni_yol(const fs::path& a, const fs::path& b) {
  const auto bilesenler = [](const fs::path& p) {
    std::vector<fs::path> v;
    for (const auto& c : p) {
      if (!c.empty()) v.push_back(c);
    }
    return v;
  };
  return bilesenler(a) == bilesenler(b);
}

std::error_code klasorleri_olustur(const fs::path& klasor) {
  std::error_code ec;
  if (!klasor.empty()) fs::create_directories(klasor, ec);
  return ec;
}

// Stages the copy beside `hedef` and puts it in place last. Ends well whenever some copy
// (new or older) is at `hedef` afterwards.
Sonuc<void> paketi_kopyala(const fs::path& kaynak, const fs::path& hedef) {
  if (auto m = hata_metni(klasorleri_olustur(hedef.parent_path()))) return hata(*m);

  fs::path gecici = hedef;
  gecici.replace_extension("app.yeni");
  std::error_code yoksay;
  fs::remove_all(gecici, yoksay);  // a leftover of an interrupted run

  const auto ditto = calistir("ditto", {kaynak.native(), gecici.native()});
  if (!ditto || !ditto->basarili()) {
    fs::remove_all(gecici, yoksay);
    if (var_mi(hedef)) return {};
    return hata("uygulama kopyalanamadı");
  }

  std::error_code ec;
  fs::remove_all(hedef, ec);
  if (ec && var_mi(hedef)) {
    fs::remove_all(gecici, yoksay);
    return {};
  }
  fs::rename(gecici, hedef, ec);
  const bool yerinde = !ec;
  fs::remove_all(gecici, yoksay);  // still there only when the rename failed
  if (!yerinde && !var_mi(hedef)) return hata("uygulama kopyalanamadı");
  return {};
}

}  // namespace

Sonuc<void> uygulamayi_yerlestir(const YerlestirmeYerleri& yerler) {
  const auto yollar = kurulum_yollari(yerler.uygulamalar);
  if (!yollar) return hata(yollar.error());

  fs::path calistirilabilir;
  if (yerler.calistirilabilir) {
    calistirilabilir = *yerler.calistirilabilir;
  } else {
    auto yol = calisan_program_yolu();
    if (!yol) return hata(yol.error());
    calistirilabilir = std::move(*yol);
  }

  const auto paket = uygulama_paketi(calistirilabilir);
  if (!paket) return hata("uygulama paketi bulunamadı");
  // Run from the installed copy itself, or not from a bundle: nothing to copy.
  if (paket->extension() == ".app" && !ayni_yol(*paket, yollar->uygulama)) {
    if (auto sonuc = paketi_kopyala(*paket, yollar->uygulama); !sonuc) return sonuc;
  }

  const auto ad = dosya_adi(calistirilabilir);
  if (!ad) return hata("dosya adı yok");
  const fs::path kurulu = yollar->uygulama / "Contents/MacOS" / *ad;
  // An older copy whose executable has another name cannot be started by the agent.
  if (!var_mi(kurulu)) return {};

  // A list launchd cannot read would leave the agent dead without a word: refused before
  // anything is written or loaded.
  const auto liste = gorev_plisti(kurulu);
  if (!liste) return hata("başlangıç görevi yazılamadı: " + liste.error());
  if (auto m = hata_metni(klasorleri_olustur(yollar->gorev.parent_path()))) return hata(*m);
  if (auto s = dosya_yaz(yollar->gorev, *liste); !s) {
    return hata("başlangıç görevi yazılamadı: " + s.error());
  }

  // An agent left by an earlier run must go before the new one loads; none loaded is fine.
  // RunAtLoad makes launchd start the installed copy with "--sessiz" at once.
  const std::string alan = "gui/" + kullanici_kimligi();
  (void)calistir("launchctl", {"bootout", alan + "/" + std::string(GOREV_ETIKETI)});
  (void)calistir("launchctl", {"bootstrap", alan, yollar->gorev.native()});
  (void)calistir(yerler.lsregister.native(), {"-f", yollar->uygulama.native()});
  return {};
}

}  // namespace lk
