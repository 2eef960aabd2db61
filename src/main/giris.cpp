#include "main/giris.hpp"

#include <string_view>

#include "main/pencereli.hpp"
#include "main/sessiz.hpp"

namespace lk {

void giris(int argc, char** argv) {
  // Whole, case-sensitive matches only, the program path included; "--sessiz" wins over
  // "--pkg" wherever each stands.
  for (int i = 0; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--sessiz") return sessiz_guncelle();
  }
  for (int i = 0; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--pkg") return paket_sonrasi_kur();
  }
  pencereli_calistir(argc, argv);
}

}  // namespace lk
