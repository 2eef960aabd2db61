#include "sistem/gorev_plisti.hpp"

#include <string_view>

#include "ortak/utf8.hpp"
#include "sistem/kurulum_yollari.hpp"

namespace lk {
namespace {

void hepsini_degistir(std::string& metin, std::string_view aranan, std::string_view yerine) {
  for (std::size_t i = metin.find(aranan); i != std::string::npos;
       i = metin.find(aranan, i + yerine.size())) {
    metin.replace(i, aranan.size(), yerine);
  }
}

}  // namespace

std::string gorev_plisti(const std::filesystem::path& calistirilabilir) {
  // "&" first, so the "&" of "&lt;" is not escaped again.
  std::string yol = yol_metni(calistirilabilir);
  hepsini_degistir(yol, "&", "&amp;");
  hepsini_degistir(yol, "<", "&lt;");

  std::string p;
  p += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  p += "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
  p += "<plist version=\"1.0\"><dict>\n";
  p += "  <key>Label</key><string>";
  p += GOREV_ETIKETI;
  p += "</string>\n";
  p += "  <key>ProgramArguments</key><array><string>";
  p += yol;
  p += "</string><string>--sessiz</string></array>\n";
  p += "  <key>RunAtLoad</key><true/>\n";
  p += "  <key>StartInterval</key><integer>21600</integer>\n";
  p += "  <key>ProcessType</key><string>Background</string>\n";
  p += "  <key>AssociatedBundleIdentifiers</key><string>com.lumikarta.sarnilova.kurulum</string>\n";
  p += "</dict></plist>\n";
  return p;
}

}  // namespace lk
