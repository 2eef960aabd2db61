/*
 * Starts the installer's window: the framework's builder gets Hazir, komut_dagit and the URL
 * scheme, the application context is built on a separate pthread with a configurable stack size
 * and joined, and the event loop then runs with olay_isle. Any failure during start writes its
 * message to standard error and aborts.
 */
#include "main/pencereli.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "cerceve/uygulama.hpp"
#include "main/argumanlar.hpp"
#include "main/durum.hpp"
#include "main/durum_yaniti.hpp"
#include "main/komutlar.hpp"
#include "main/platform.hpp"
#include "ortak/os_hatasi.hpp"
#include "yapilandirma/baglam.hpp"
#include "yapilandirma/gomulu_sayfa.hpp"

namespace lk {

namespace {

// Aborts rather than returns, so a failed start never ends with status 0; the newline and flush
// get the message out first.
[[noreturn]] void dur(const std::string& mesaj) {
  std::fputs((mesaj + "\n").c_str(), stderr);
  std::fflush(stderr);
  std::abort();
}

// Shared by baglam_kur and the context thread; sonuc stays empty until the thread fills it and is
// read only after the join.
struct IsParcacigiVerisi {
  const PencereliAyar* ayar;
  const cerceve::GomuluSayfa* sayfa;
  std::optional<cerceve::Baglam> sonuc;
};

cerceve::Baglam baglam_ya_da_dur(Sonuc<cerceve::Baglam> baglam) {
  if (!baglam) dur(baglam.error());
  return std::move(*baglam);
}

// A failed build aborts the process from this thread, so the joining thread never finds sonuc
// empty.
void* baglam_govdesi(void* v) {
  is_parcacigina_ad_ver("baglam");
  auto* d = static_cast<IsParcacigiVerisi*>(v);
  d->sonuc.emplace(baglam_ya_da_dur(d->ayar->uret(*d->sayfa)));
  return nullptr;
}

// Builds the context on a thread of its own with a large stack and waits for it.
cerceve::Baglam baglam_kur(const PencereliAyar& ayar) {
  IsParcacigiVerisi veri{&ayar, ayar.sayfa != nullptr ? ayar.sayfa : &GOMULU_SAYFA, std::nullopt};
  const std::string hata_onu = "unable to create thread with 8MiB stack: ";
  pthread_attr_t nitelik;
  if (int e = pthread_attr_init(&nitelik); e != 0) dur(hata_onu + os_hata_metni(e));
  if (int e = pthread_attr_setstacksize(&nitelik, ayar.yigin); e != 0) dur(hata_onu + os_hata_metni(e));
  pthread_t is;
  const int e = pthread_create(&is, &nitelik, baglam_govdesi, &veri);
  // The attributes are only needed by pthread_create, so they are freed before any error is
  // reported.
  pthread_attr_destroy(&nitelik);
  if (e != 0) dur(hata_onu + os_hata_metni(e));
  // The wait is needed: veri lives in this frame and the thread writes into it until it ends.
  pthread_join(is, nullptr);
  return std::move(*veri.sonuc);
}

}  // namespace

cerceve::Baglam baglam_is_parcacigi(const cerceve::GomuluSayfa& sayfa) {
  return baglam_ya_da_dur(baglam_uret(sayfa));
}

void pencereli_calistir(int argc, char** argv, const PencereliAyar& ayar) {
  surec_argumanlarini_kaydet(argc, argv);  // `durum` reads them on every call
  cerceve::Yapici yapici;
  yapici.durum_yonet<Hazir>();
  yapici.komut_isleyici(komut_dagit);
  yapici.adres_semasi(std::string(URL_SEMASI));  // a URL start reaches the running window
  // baglam_kur finishes, thread joined, before kur receives the context.
  auto uygulama = yapici.kur(baglam_kur(ayar));
  if (!uygulama) dur("LumiKarta kurulum penceresi açılamadı: " + uygulama.error());
  uygulama->calistir(argc, argv, olay_isle);
}

}  // namespace lk
