// The real page in the real window: arayuz/ as the program embeds it, shown by the framework and
// reached through its bridge, with the program's commands answered from a scenario file instead
// of the system, so that each screen can be brought up on purpose. Every call is printed on
// standard output as "KOMUT <name> <arguments>".
//
// Scenario: {"cevaplar": {"<command>": ANSWER or [ANSWER, ...]}}; a list gives one answer per
// call, its last one repeating. ANSWER is {"deger": V} (resolve), {"hata": "text"} (reject),
// either with "gecikme": milliseconds, or {"bekle": true} (never answered).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "cerceve/uygulama.hpp"
#include "yapilandirma/baglam.hpp"
#include "yapilandirma/gomulu_sayfa.hpp"

namespace {

using nlohmann::json;
using lk::cerceve::KomutCagrisi;
using lk::cerceve::Yanitlayici;

void yaz(const std::string& satir) {
  std::fputs((satir + "\n").c_str(), stdout);
  std::fflush(stdout);
}

void yanitla(const json& cevap, Yanitlayici yanit) {
  if (cevap.contains("hata")) {
    yanit.reddet(cevap["hata"].get<std::string>());
  } else {
    yanit.coz(cevap.value("deger", json(nullptr)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("kullanım: gercek_pencere SENARYO.json\n", stderr);
    return 2;
  }
  std::ifstream dosya(argv[1]);
  const json senaryo = json::parse(dosya, nullptr, false);
  if (senaryo.is_discarded() || !senaryo.contains("cevaplar") || !senaryo["cevaplar"].is_object()) {
    std::fputs("senaryo okunamadı\n", stderr);
    return 2;
  }

  auto baglam = lk::baglam_uret(lk::GOMULU_SAYFA);
  if (!baglam) {
    std::fputs((baglam.error() + "\n").c_str(), stderr);
    return 3;
  }

  lk::cerceve::Yapici yapici;
  yapici.komut_isleyici([cevaplar = senaryo["cevaplar"], siralar = std::map<std::string, std::size_t>{},
                         bekleyenler = std::vector<Yanitlayici>{}](KomutCagrisi& c) mutable {
    if (!cevaplar.contains(c.ad)) return false;
    yaz("KOMUT " + c.ad + " " + c.argumanlar.dump());
    json cevap = cevaplar[c.ad];
    if (cevap.is_array()) {
      const std::size_t i = siralar[c.ad]++;
      cevap = cevap.at(std::min(i, cevap.size() - 1));
    }
    if (cevap.value("bekle", false)) {
      // Kept, not dropped: a dropped call is answered by the framework.
      bekleyenler.push_back(std::move(c.yanit));
      return true;
    }
    const int gecikme = cevap.value("gecikme", 0);
    if (gecikme <= 0) {
      yanitla(cevap, std::move(c.yanit));
    } else {
      std::thread([cevap, gecikme, yanit = std::move(c.yanit)]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(gecikme));
        yanitla(cevap, std::move(yanit));
      }).detach();
    }
    return true;
  });

  auto uygulama = yapici.kur(std::move(*baglam));
  if (!uygulama) {
    std::fputs((uygulama.error() + "\n").c_str(), stderr);
    return 3;
  }
  // The scenario path is not the program's business: the loop sees no arguments.
  char* argumanlar[] = {argv[0], nullptr};
  uygulama->calistir(1, argumanlar, [](const lk::cerceve::UygulamaTutamaci&, const lk::cerceve::CalismaOlayi&) {});
}
