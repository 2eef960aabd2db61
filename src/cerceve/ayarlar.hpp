#pragma once
// What an application built on the framework is made of: its settings, its windows, its
// package information, its default window icon, its embedded page and its page permissions.
// The framework creates everything from this context and never changes it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cerceve/gomulu.hpp"
#include "cerceve/izinler.hpp"
#include "ortak/sonuc.hpp"

namespace lk::cerceve {

// One window. The initial values are the framework's defaults for a new window.
struct PencereAyarlari {
  std::string label;
  std::string url;  // page path inside the embedded page, e.g. "index.html"
  std::string title;
  double width = 800.0;  // logical pixels
  double height = 600.0;
  bool center = false;
  bool resizable = true;
  bool maximizable = true;
  bool transparent = false;
  bool decorations = true;
  bool create = true;
  bool visible = true;
  bool focus = true;
  bool minimizable = true;
  bool closable = true;
  bool shadow = true;
  bool fullscreen = false;
  bool maximized = false;
  bool always_on_top = false;
  bool always_on_bottom = false;
};

struct UygulamaAyarlari {
  std::string urun_adi;
  std::string surum;
  std::string kimlik;
  std::vector<PencereAyarlari> pencereler;
  std::string icerik_politikasi;
  std::vector<std::string> yetkiler;
  std::filesystem::path sayfa_klasoru;
  std::vector<std::filesystem::path> simgeler;
};

struct AnlamsalSurum {
  std::uint64_t ana = 0;
  std::uint64_t ara = 0;
  std::uint64_t yama = 0;
  std::string on_surum;  // pre-release, without the "-"
  std::string yapi;      // build metadata, without the "+"
  bool operator==(const AnlamsalSurum&) const = default;
};

// Reads "MAJOR.MINOR.PATCH[-pre][+build]" (numbers without leading zeros). Fails with
// "geçersiz sürüm: <text>".
Sonuc<AnlamsalSurum> anlamsal_surum_oku(std::string_view metin);

struct PaketBilgisi {
  std::string ad;
  AnlamsalSurum surum;
  std::string aciklama;
  std::string program_adi;
};

// An 8-bit RGBA image, rows top to bottom.
struct Simge {
  std::uint32_t genislik = 0;
  std::uint32_t yukseklik = 0;
  std::vector<std::uint8_t> rgba;
};

// The application context.
struct Baglam {
  UygulamaAyarlari ayarlar;
  PaketBilgisi paket;
  Simge pencere_simgesi;
  const GomuluSayfa* sayfa = nullptr;
  std::string_view kopru_betigi;
  IzinTablosu izinler;
};

// The framework's bridge script, injected into every page before the page's own script.
std::string_view kopru_betigi();

}  // namespace lk::cerceve
