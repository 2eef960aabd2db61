/*
 * Detects a running Photoshop by listing process executables with ps and testing each output line
 * by the shape of its path alone. The line test and the output test are public, so they can be
 * checked on captured text.
 */
#include "sistem/photoshop_calisiyor.hpp"

#include <string>

#include "ortak/metin.hpp"
#include "ortak/utf8.hpp"
#include "sistem/calistirici.hpp"

namespace lk {

bool photoshop_satiri_mi(std::string_view satir) {
  constexpr std::string_view MACOS = "/Contents/MacOS/";
  satir = sondan_bosluk_kirp(satir);
  // rfind takes the last marker, so for ".../X.app/Contents/MacOS/Adobe Photoshop 2025" the part
  // before it ends in ".app" and the part after it holds no "/".
  const std::size_t yer = satir.rfind(MACOS);
  if (yer == std::string_view::npos) return false;
  const std::string_view once = satir.substr(0, yer);
  const std::string_view sonra = satir.substr(yer + MACOS.size());
  return once.ends_with(".app") && sonra.starts_with("Adobe Photoshop") &&
         sonra.find('/') == std::string_view::npos;
}

bool ps_ciktisinda_photoshop_var_mi(std::string_view cikti) {
  const std::string metin = utf8_kayipli(cikti);
  std::string_view kalan = metin;
  while (!kalan.empty()) {
    const std::size_t son = kalan.find('\n');
    std::string_view satir = kalan.substr(0, son);
    // A final line without "\n" is still tested; after a trailing "\n" nothing is left and the
    // loop ends.
    kalan = son == std::string_view::npos ? std::string_view() : kalan.substr(son + 1);
    if (son != std::string_view::npos && satir.ends_with('\r')) satir.remove_suffix(1);
    if (photoshop_satiri_mi(satir)) return true;
  }
  return false;
}

bool photoshop_calisiyor_mu() {
  const auto ps = calistir("ps", {"-axo", "comm="}, Akislar::yakala);
  return ps && ps_ciktisinda_photoshop_var_mi(ps->cikti);
}

}  // namespace lk
