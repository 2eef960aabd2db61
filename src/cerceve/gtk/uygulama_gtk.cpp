// The application object on GtkApplication: build, event loop, run events.
#include <cstdio>
#include <cstdlib>
#include <set>

#include "cerceve/gtk/ic.hpp"
// Last: Xlib defines short macro names.
#include <X11/Xlib.h>

namespace lk::cerceve {

namespace {

void baslarken(GApplication*, gpointer veri) { sema_kaydet(*static_cast<UygulamaIc*>(veri)); }

void etkinlesti(GApplication*, gpointer veri) {
  auto& ic = *static_cast<UygulamaIc*>(veri);
  if (!ic.pencereler_kuruldu) {
    pencereleri_kur(ic);
    return;
  }
  // A later start without URLs brings the running window forward.
  for (auto& p : ic.pencereler) {
    if (p->pencere != nullptr) gtk_window_present(GTK_WINDOW(p->pencere));
  }
}

void acildi(GApplication*, gpointer dosyalar, gint sayi, gchar*, gpointer veri) {
  auto& ic = *static_cast<UygulamaIc*>(veri);
  pencereleri_kur(ic);
  CalismaOlayi o{OlayTuru::AdresAc, {}};
  auto** d = static_cast<GFile**>(dosyalar);
  for (gint i = 0; i < sayi; ++i) {
    char* adres = g_file_get_uri(d[i]);
    if (adres != nullptr) o.adresler.emplace_back(adres);
    g_free(adres);
  }
  ic.olay_bildir(o);
}

void pencere_gitti(GtkApplication* uygulama, GtkWindow*, gpointer veri) {
  if (gtk_application_get_windows(uygulama) == nullptr) {
    static_cast<UygulamaIc*>(veri)->olay_bildir({OlayTuru::CikisIstendi, {}});
  }
}

}  // namespace

Uygulama::Uygulama(std::unique_ptr<UygulamaIc> ic) : ic_(std::move(ic)) {}
Uygulama::Uygulama(Uygulama&&) noexcept = default;
Uygulama::~Uygulama() = default;

Yapici::Yapici() : durumlar_(std::make_shared<DurumDeposu>()) {}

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
  ic->uygulama = gtk_application_new(ic->baglam.ayarlar.kimlik.c_str(), G_APPLICATION_HANDLES_OPEN);
  g_signal_connect(ic->uygulama, "startup", G_CALLBACK(baslarken), ic.get());
  g_signal_connect(ic->uygulama, "activate", G_CALLBACK(etkinlesti), ic.get());
  g_signal_connect(ic->uygulama, "open", G_CALLBACK(acildi), ic.get());
  g_signal_connect(ic->uygulama, "window-removed", G_CALLBACK(pencere_gitti), ic.get());
  return Uygulama(std::move(ic));
}

void Uygulama::calistir(int argc, char** argv, OlayIsleyici olay) {
  // Only URL arguments reach GApplication: they become open requests (sent to the running
  // instance when there is one). Other arguments are the program's own and stay in argv.
  std::vector<char*> gecen{argc > 0 ? argv[0] : const_cast<char*>("")};
  for (int i = 1; i < argc; ++i) {
    char* sema = g_uri_parse_scheme(argv[i]);
    if (sema != nullptr && std::string_view(argv[i]).find("://") != std::string_view::npos) {
      gecen.push_back(argv[i]);
    }
    g_free(sema);
  }
  gecen.push_back(nullptr);
  UygulamaIc* ic = ic_.release();  // lives until the process ends
  ic->olay = std::move(olay);
  const int kod = g_application_run(G_APPLICATION(ic->uygulama), static_cast<int>(gecen.size() - 1), gecen.data());
  if (ic->pencereler_kuruldu) ic->olay_bildir({OlayTuru::Bitti, {}});
  // Worker threads of background commands may still run: end here without running static
  // destructors under their feet, once what was written is out.
  std::fflush(nullptr);
  std::_Exit(kod);
}

}  // namespace lk::cerceve
