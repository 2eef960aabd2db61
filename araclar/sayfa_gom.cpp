// Build-time tool: packs every file of a page folder into a C++ source that defines one
// lk::cerceve::GomuluSayfa. Each file is Brotli-compressed (quality 11) under "/" + its path;
// text files get the site placeholders filled in first. The compressed files go one after the
// other into OUT.bin, which the source carries the way every embedded file is carried
// (gom.hpp); the records point into it. Beside the files it records the hash sources the
// content security policy needs: the framework's injected script, and each HTML page's inline
// scripts.
//
//   sayfa_gom --klasor DIR --cikti OUT.cpp --ad ns::AD --site-adresi URL --cerceve-betigi FILE
#include <brotli/encode.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "gom.hpp"

namespace fs = std::filesystem;
using lk::araclar::cpp_metni;

namespace {

constexpr std::string_view ARAC = "sayfa_gom";

[[noreturn]] void dur(const std::string& mesaj) { lk::araclar::dur(ARAC, mesaj); }

std::string oku(const fs::path& p) { return lk::araclar::oku(ARAC, p); }

// Writes only when the text changed, so an unchanged page does not rebuild its dependants.
void degistiyse_yaz(const fs::path& p, const std::string& metin) {
  std::error_code ec;
  if (fs::exists(p, ec) && oku(p) == metin) return;
  lk::araclar::yaz(ARAC, p, metin);
}

std::string kucuk(std::string s) {
  std::ranges::transform(s, s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

void degistir(std::string& metin, const std::string& eski, const std::string& yeni) {
  for (std::size_t i = metin.find(eski); i != std::string::npos; i = metin.find(eski, i + yeni.size())) {
    metin.replace(i, eski.size(), yeni);
  }
}

// "'sha256-<base64>'" of the exact bytes, as a CSP hash source.
std::string ozet_kaynagi(const std::string& veri) {
  unsigned char ozet[EVP_MAX_MD_SIZE];
  unsigned int uzunluk = 0;
  if (EVP_Digest(veri.data(), veri.size(), ozet, &uzunluk, EVP_sha256(), nullptr) != 1) dur("SHA-256");
  std::string b64(4 * ((uzunluk + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), ozet, static_cast<int>(uzunluk));
  b64.resize(static_cast<std::size_t>(n));
  return "'sha256-" + b64 + "'";
}

// The bodies of the <script> elements without a src attribute, as written in the file.
std::vector<std::string> satir_ici_betikler(const std::string& html) {
  std::vector<std::string> betikler;
  const std::string alt = kucuk(html);
  static const std::regex src_var(R"((^|\s)src\s*=)", std::regex::icase);
  std::size_t i = 0;
  while ((i = alt.find("<script", i)) != std::string::npos) {
    const std::size_t etiket_sonu = alt.find('>', i);
    if (etiket_sonu == std::string::npos) break;
    const std::string nitelikler = alt.substr(i + 7, etiket_sonu - i - 7);
    const std::size_t kapanis = alt.find("</script", etiket_sonu + 1);
    if (kapanis == std::string::npos) break;
    if (!std::regex_search(nitelikler, src_var)) {
      betikler.push_back(html.substr(etiket_sonu + 1, kapanis - etiket_sonu - 1));
    }
    i = kapanis + 8;
  }
  return betikler;
}

std::string sikistir(const std::string& veri) {
  std::string cikti(BrotliEncoderMaxCompressedSize(veri.size()) + 64, '\0');
  std::size_t boyut = cikti.size();
  if (!BrotliEncoderCompress(11, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, veri.size(),
                             reinterpret_cast<const std::uint8_t*>(veri.data()), &boyut,
                             reinterpret_cast<std::uint8_t*>(cikti.data()))) {
    dur("Brotli sıkıştırması başarısız");
  }
  cikti.resize(boyut);
  return cikti;
}

bool metin_dosyasi(const fs::path& p) {
  const std::string u = kucuk(p.extension().string());
  return u == ".html" || u == ".htm" || u == ".css" || u == ".js";
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> sec;
  for (int i = 1; i + 1 < argc; i += 2) sec[argv[i]] = argv[i + 1];
  for (const char* k : {"--klasor", "--cikti", "--ad", "--site-adresi", "--cerceve-betigi"}) {
    if (!sec.contains(k)) dur(std::string("eksik seçenek ") + k);
  }
  const fs::path klasor = sec["--klasor"];
  const std::string site_adresi = sec["--site-adresi"];
  // The host of the site address, for @SITE@: what lies between "://" and the next "/".
  std::string site = site_adresi;
  if (const auto k = site.find("://"); k != std::string::npos) site = site.substr(k + 3);
  if (const auto b = site.find('/'); b != std::string::npos) site = site.substr(0, b);

  std::vector<fs::path> dosyalar;
  for (const auto& g : fs::recursive_directory_iterator(klasor)) {
    if (g.is_regular_file()) dosyalar.push_back(g.path());
  }
  std::ranges::sort(dosyalar);

  const std::string ad = sec["--ad"];
  const auto ayrac = ad.rfind("::");
  const std::string ad_alani = ayrac == std::string::npos ? "" : ad.substr(0, ayrac);
  const std::string yalin_ad = ayrac == std::string::npos ? ad : ad.substr(ayrac + 2);

  const fs::path cikti = sec["--cikti"];
  fs::path veri_dosyasi = cikti;
  veri_dosyasi.replace_extension(".bin");
  const std::string sembol = lk::araclar::sembol_adi(ad);

  std::ostringstream o;  // everything of the source after the bytes' declaration
  std::ostringstream kayitlar, sayfa_kayitlari;
  std::string veri;  // the compressed files, one after the other
  std::size_t ham_toplam = 0;
  for (std::size_t n = 0; n < dosyalar.size(); ++n) {
    const auto& p = dosyalar[n];
    std::string icerik = oku(p);
    if (metin_dosyasi(p)) {
      degistir(icerik, "@SITE_ADRESI@", site_adresi);
      degistir(icerik, "@SITE@", site);
    }
    const std::string anahtar = "/" + fs::relative(p, klasor).generic_string();
    const std::string sikisik = sikistir(icerik);
    ham_toplam += icerik.size();
    kayitlar << "    {" << cpp_metni(anahtar) << ", {" << sembol << " + " << veri.size() << ", "
             << sikisik.size() << "}, " << icerik.size() << "},\n";
    veri += sikisik;
    const std::string u = kucuk(p.extension().string());
    if (u == ".html" || u == ".htm") {
      const auto betikler = satir_ici_betikler(icerik);
      if (betikler.empty()) {
        sayfa_kayitlari << "    {" << cpp_metni(anahtar) << ", {}},\n";
      } else {
        o << "constexpr std::string_view o" << n << "[] = {";
        for (const auto& b : betikler) o << cpp_metni(ozet_kaynagi(b)) << ", ";
        o << "};\n";
        sayfa_kayitlari << "    {" << cpp_metni(anahtar) << ", o" << n << "},\n";
      }
    }
  }
  o << "\nconstexpr std::string_view cerceve_ozetleri[] = {"
    << cpp_metni(ozet_kaynagi(oku(sec["--cerceve-betigi"]))) << "};\n";
  const bool dosya_var = !dosyalar.empty();
  const bool sayfa_var = !sayfa_kayitlari.str().empty();
  if (dosya_var) o << "constinit const lk::cerceve::GomuluDosya dosyalar[] = {\n" << kayitlar.str() << "};\n";
  if (sayfa_var) o << "const lk::cerceve::SayfaOzetleri sayfalar[] = {\n" << sayfa_kayitlari.str() << "};\n";
  o << "\n}  // namespace\n\n";
  if (!ad_alani.empty()) o << "namespace " << ad_alani << " {\n";
  o << "extern const lk::cerceve::GomuluSayfa " << yalin_ad << ";\n"
    << "const lk::cerceve::GomuluSayfa " << yalin_ad << "{" << (dosya_var ? "dosyalar" : "{}")
    << ", cerceve_ozetleri, " << (sayfa_var ? "sayfalar" : "{}") << "};\n";
  if (!ad_alani.empty()) o << "}\n";

  degistiyse_yaz(veri_dosyasi, veri);
  degistiyse_yaz(cikti, "// Generated by araclar/sayfa_gom from " + klasor.filename().string() +
                            "/. Do not edit.\n#include \"cerceve/gomulu.hpp\"\n\n" +
                            lk::araclar::gomme_kaynagi(sembol, veri_dosyasi, veri.size(), "std::uint8_t") +
                            "\nnamespace {\n" + o.str());
  std::cout << "sayfa_gom: " << dosyalar.size() << " dosya, " << ham_toplam << " bayt -> "
            << veri.size() << " bayt\n";
  return 0;
}
