/*
 * Builds the login agent's property list as text. The executable path is made lossy UTF-8, checked
 * character by character against what XML 1.0 allows, escaped, and then placed into a fixed
 * template beside the label and the "--sessiz" argument. A refused character stops the build, so
 * no list is produced that launchd could not parse.
 */
#include "sistem/gorev_plisti.hpp"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "ortak/utf8.hpp"
#include "sistem/kurulum_yollari.hpp"

namespace lk {
namespace {

// XML 1.0's Char production, for the characters that valid UTF-8 can hold.
bool xml_tasir_mi(std::uint32_t k) {
  if (k < 0x20) return k == 0x9 || k == 0xA || k == 0xD;
  return k != 0xFFFE && k != 0xFFFF;
}

// `metin` (valid UTF-8) as the text of an XML element, or the character it cannot carry.
Sonuc<std::string> xml_metni(std::string_view metin) {
  std::string sonuc;
  sonuc.reserve(metin.size());
  for (std::size_t i = 0; i < metin.size();) {
    const auto bas = static_cast<unsigned char>(metin[i]);
    // The lead byte alone gives the sequence length, which relies on the input being valid UTF-8:
    // 0xC3 gives 2 and 0xE2 gives 3.
    const std::size_t boy = bas < 0x80 ? 1 : bas < 0xE0 ? 2 : bas < 0xF0 ? 3 : 4;
    std::uint32_t k = boy == 1 ? bas : boy == 2 ? bas & 0x1F : boy == 3 ? bas & 0x0F : bas & 0x07;
    // For "é" (C3 A9): 0x03 << 6 | 0x29 = 0xE9.
    for (std::size_t j = 1; j < boy; ++j) k = (k << 6) | (static_cast<unsigned char>(metin[i + j]) & 0x3F);
    if (!xml_tasir_mi(k)) {
      char ad[16];
      std::snprintf(ad, sizeof ad, "U+%04X", static_cast<unsigned>(k));
      return hata(std::string("yolda XML'in taşıyamadığı bir karakter var (") + ad + ")");
    }
    switch (k) {
      case '&': sonuc += "&amp;"; break;
      case '<': sonuc += "&lt;"; break;
      case '>': sonuc += "&gt;"; break;
      case '\r': sonuc += "&#13;"; break;
      // Every other character, multibyte ones included, is copied as its own bytes.
      default: sonuc.append(metin.substr(i, boy));
    }
    i += boy;
  }
  return sonuc;
}

}  // namespace

Sonuc<std::string> gorev_plisti(const std::filesystem::path& calistirilabilir) {
  const auto yol = xml_metni(yol_metni(calistirilabilir));
  if (!yol) return hata(yol.error());

  std::string p;
  p += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  p += "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
  p += "<plist version=\"1.0\"><dict>\n";
  p += "  <key>Label</key><string>";
  p += GOREV_ETIKETI;
  p += "</string>\n";
  p += "  <key>ProgramArguments</key><array><string>";
  p += *yol;
  p += "</string><string>--sessiz</string></array>\n";
  p += "  <key>RunAtLoad</key><true/>\n";
  // 21600 seconds = 6 × 3600.
  p += "  <key>StartInterval</key><integer>21600</integer>\n";
  p += "  <key>ProcessType</key><string>Background</string>\n";
  p += "  <key>AssociatedBundleIdentifiers</key><string>com.lumikarta.sarnilova.kurulum</string>\n";
  p += "</dict></plist>\n";
  return p;
}

}  // namespace lk
