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

fs::path yanindaki(const fs::path& hedef, const char* uzanti) {
  fs::path p = hedef;
  p.replace_extension(uzanti);
  return p;
}

// What an interrupted run left beside `hedef`: the old copy moved aside is put back when the
// swap stopped before the new one came in, and goes otherwise; a half-made new copy goes.
void yarim_kalanlari_temizle(const fs::path& hedef, const fs::path& gecici, const fs::path& kenar) {
  std::error_code yoksay;
  if (!fs::exists(fs::symlink_status(hedef, yoksay)) && fs::exists(fs::symlink_status(kenar, yoksay))) {
    fs::rename(kenar, hedef, yoksay);
  }
  fs::remove_all(kenar, yoksay);
  fs::remove_all(gecici, yoksay);
}

// Stages the copy beside `hedef` and swaps it in last: the old copy is moved aside by one
// rename, the new one renamed into its place, and only then is the old one deleted; a swap
// that fails puts the old copy back. Ends well whenever a whole copy (new or older) is at
// `hedef` afterwards; an old copy that cannot be deleted stays aside, never inside `hedef`.
Sonuc<void> paketi_kopyala(const fs::path& kaynak, const fs::path& hedef) {
  if (auto m = hata_metni(klasorleri_olustur(hedef.parent_path()))) return hata(*m);

  const fs::path gecici = yanindaki(hedef, "app.yeni");
  const fs::path kenar = yanindaki(hedef, "app.eski");
  yarim_kalanlari_temizle(hedef, gecici, kenar);

  std::error_code yoksay;
  const auto ditto = calistir("ditto", {kaynak.native(), gecici.native()});
  if (!ditto || !ditto->basarili()) {
    fs::remove_all(gecici, yoksay);
    if (var_mi(hedef)) return {};
    return hata("uygulama kopyalanamadı");
  }

  std::error_code ec;
  const bool eski_vardi = fs::exists(fs::symlink_status(hedef, yoksay));
  if (eski_vardi) {
    fs::rename(hedef, kenar, ec);
    if (ec) {
      // The old copy could not be moved: it stays whole, and the steps after go on with it.
      fs::remove_all(gecici, yoksay);
      if (var_mi(hedef)) return {};
      return hata("uygulama kopyalanamadı");
    }
  }
  fs::rename(gecici, hedef, ec);
  if (ec) {
    fs::remove_all(gecici, yoksay);
    if (eski_vardi) fs::rename(kenar, hedef, yoksay);
    if (var_mi(hedef)) return {};
    return hata("uygulama kopyalanamadı");
  }
  // A copy that cannot be deleted entirely is left aside; the next run tries again.
  if (eski_vardi) fs::remove_all(kenar, yoksay);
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
