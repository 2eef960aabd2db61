// The application object on GtkApplication: build, event loop, run events.
#include <cstdio>
#include <cstdlib>
#include <set>

#include "cerceve/gtk/ic.hpp"
// Last: Xlib defines short macro names.
#include <X11/Xlib.h>

namespace lk::cerceve {

namespace {

void baslarken(GApplication*, gpointer veri) {
  auto& ic = *static_cast<UygulamaIc*>(veri);
  sema_kaydet(ic);
  uygulama_menusunu_kur(ic);
}

void etkinlesti(GApplication*, gpointer veri) {
  auto& ic = *static_cast<UygulamaIc*>(veri);
  if (ic.pencereler_kuruldu) return;
  pencereleri_kur(ic);
  // URLs among this start's own arguments arrive once its windows exist.
  if (!ic.baslangic_adresleri.empty()) ic.olay_bildir({OlayTuru::AdresAc, std::move(ic.baslangic_adresleri)});
}

void pencere_gitti(GtkApplication* uygulama, GtkWindow*, gpointer veri) {
  if (gtk_application_get_windows(uygulama) == nullptr) {
    static_cast<UygulamaIc*>(veri)->olay_bildir({OlayTuru::CikisIstendi, {}});
  }
}

}  // namespace

void adresler_geldi(UygulamaIc& ic, std::vector<std::string> adresler) {
  // As a system does for a running application that is asked to open a URL: it comes forward.
  for (auto& p : ic.pencereler) {
    if (p->pencere != nullptr) gtk_window_present(GTK_WINDOW(p->pencere));
  }
  ic.olay_bildir({OlayTuru::AdresAc, std::move(adresler)});
}

Uygulama::Uygulama(std::unique_ptr<UygulamaIc> ic) : ic_(std::move(ic)) {}
Uygulama::Uygulama(Uygulama&&) noexcept = default;
Uygulama::~Uygulama() = default;

Yapici::Yapici() : durumlar_(std::make_shared<DurumDeposu>()) {}

Yapici& Yapici::adres_semasi(std::string sema) {
  adres_semasi_ = url_semasi(sema + ":");
  return *this;
}

Yapici& Yapici::komut_isleyici(KomutIsleyici isleyici) {
  isleyici_ = std::move(isleyici);
  return *this;
}

Sonuc<Uygulama> Yapici::kur(Baglam baglam) {
  const auto& a = baglam.ayarlar;
  if (!g_application_id_is_valid(a.kimlik.c_str())) return hata("invalid application identifier: " + a.kimlik);
  if (baglam.sayfa == nullptr) return hata("no embedded page");
  if (baglam.kopru_betigi.empty()) return hata("no bridge script");
  std::set<std::string> etiketler;
  for (const auto& p : a.pencereler) {
    if (p.label.empty() || !etiketler.insert(p.label).second) return hata("invalid window label: " + p.label);
  }

  auto ic = std::make_unique<UygulamaIc>();
  ic->politika = politika_basligi(a.icerik_politikasi, baglam.sayfa->cerceve_ozetleri);
  ic->baglam = std::move(baglam);
  ic->durumlar = durumlar_;
  ic->isleyici = isleyici_;
  ic->adres_semasi = adres_semasi_;
  for (const auto& p : ic->baglam.ayarlar.pencereler) {
    auto pi = std::make_unique<PencereIc>();
    pi->uygulama = ic.get();
    pi->ayar = p;
    ic->pencereler.push_back(std::move(pi));
  }
  // A window needs a desktop's display. GTK would otherwise fall back to its browser backend,
  // which creates a runtime folder under HOME before it fails too.
  gdk_set_allowed_backends("wayland,x11");
  // Without a display there can be no window: say so now, while the start can still report
  // it, rather than letting GTK end the process from inside the loop.
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* arguman = gdk_get_display_arg_name();
    // The display Xlib tried: the one named on the command line, else the desktop's own.
    const std::string ad = arguman != nullptr ? arguman : XDisplayName(nullptr);
    return hata(ad.empty() ? "cannot open display" : "cannot open display: " + ad);
  }
  g_set_prgname(ic->baglam.paket.program_adi.empty() ? nullptr : ic->baglam.paket.program_adi.c_str());
  g_set_application_name(ic->baglam.ayarlar.urun_adi.c_str());
  // Every start is an instance of its own; the one thing a later start hands over, a URL, goes
  // through our own channel (adres_kanali_gtk.cpp), which works without a session bus too.
  ic->uygulama = gtk_application_new(ic->baglam.ayarlar.kimlik.c_str(), G_APPLICATION_NON_UNIQUE);
  g_signal_connect(ic->uygulama, "startup", G_CALLBACK(baslarken), ic.get());
  g_signal_connect(ic->uygulama, "activate", G_CALLBACK(etkinlesti), ic.get());
  g_signal_connect(ic->uygulama, "window-removed", G_CALLBACK(pencere_gitti), ic.get());
  return Uygulama(std::move(ic));
}

void Uygulama::calistir(int argc, char** argv, OlayIsleyici olay) {
  // Arguments that are URLs ("scheme:...") are opened; the others are the program's own.
  std::vector<std::string> adresler;
  for (int i = 1; i < argc; ++i) {
    if (!url_semasi(argv[i]).empty()) adresler.emplace_back(argv[i]);
  }
  const std::string kanal =
      adres_kanali_adi(ic_->baglam.ayarlar.kimlik, gdk_display_get_name(gdk_display_get_default()));
  // A start with nothing but a URL of the application's scheme is the system opening that URL:
  // it goes to the instance running on this display, and this start ends. Without one it opens
  // its own window, as every other start does.
  const bool yalniz_adres = argc == 2 && !ic_->adres_semasi.empty() && url_semasi(argv[1]) == ic_->adres_semasi;
  if (yalniz_adres && adresleri_ilet(kanal, adresler)) {
    std::fflush(nullptr);
    std::_Exit(0);
  }
  UygulamaIc* ic = ic_.release();  // lives until the process ends
  ic->olay = std::move(olay);
  ic->baslangic_adresleri = std::move(adresler);
  adres_kanalini_ac(kanal, *ic);
  char* yalniz_program[] = {argc > 0 ? argv[0] : const_cast<char*>(""), nullptr};
  const int kod = g_application_run(G_APPLICATION(ic->uygulama), 1, yalniz_program);
  if (ic->pencereler_kuruldu) ic->olay_bildir({OlayTuru::Bitti, {}});
  // Worker threads of background commands may still run: end here without running static
  // destructors under their feet, once what was written is out.
  std::fflush(nullptr);
  std::_Exit(kod);
}

}  // namespace lk::cerceve
