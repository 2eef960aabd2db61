// Where the well-known folders are on Linux. Like everything else in this program it reads no
// environment variable but HOME: the XDG base folders take their default places under HOME
// (~/.config, ~/.cache, ~/.local/share), and the user folders come from the user-dirs file
// there, which is what the desktop itself writes.
#include <unistd.h>

#include <system_error>

#include "cerceve/yollar.hpp"
#include "ortak/dosya.hpp"
#include "ortak/ev.hpp"

namespace lk::cerceve {

YolOrtami yol_ortami(std::string kimlik, std::string program_adi) {
  namespace fs = std::filesystem;
  YolOrtami o;
  o.platform = YolPlatformu::Linux;
  o.kimlik = std::move(kimlik);
  o.program_adi = std::move(program_adi);
  std::error_code hata_kodu;
  o.program = fs::read_symlink("/proc/self/exe", hata_kodu);
  o.klasor_var = [](const fs::path& p) {
    std::error_code k;
    return fs::is_directory(p, k);
  };
  if (auto ev = ev_klasoru()) {
    o.ev = *ev;
    if (auto icerik = dosya_oku(*ev / ".config" / "user-dirs.dirs")) {
      o.kullanici_klasorleri = kullanici_klasorleri_oku(*icerik, *ev);
    }
  }
  // The session's runtime folder, which the login manager makes for every user.
  const fs::path calisma = fs::path("/run/user") / std::to_string(::getuid());
  if (fs::is_directory(calisma, hata_kodu)) o.calisma_zamani = calisma;
  return o;
}

}  // namespace lk::cerceve
