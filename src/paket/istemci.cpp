#include "paket/istemci.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "ortak/os_hatasi.hpp"
#include "ortak/utf8.hpp"

#ifndef LK_UYGULAMA_SURUMU
#error "LK_UYGULAMA_SURUMU comes from the build (src/paket/istemci.cmake)"
#endif

namespace lk {

const std::string_view KULLANICI_ARACISI = "LumiKarta-Kurulum/" LK_UYGULAMA_SURUMU;

namespace {

// The state of one transfer, shared with libcurl's callbacks.
struct Aktarim {
  CURL* tutamak;
  std::size_t sinir;
  Baytlar govde;
  bool sinira_ulasti = false;
  bool bellek_yetmedi = false;   // the body could not be stored; the transfer was stopped
  bool konum_var = false;        // the answer being read names a Location
  bool basliklar_tamam = false;  // the headers of the answer whose body we keep are all in
};

bool bastan_esit_buyuk_kucuk_harfsiz(std::string_view metin, std::string_view onek) {
  return metin.size() >= onek.size() &&
         std::equal(onek.begin(), onek.end(), metin.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// Tells the final answer from the interim ones (1xx, redirects that will be followed), so a
// failure after the final headers counts as a body failure. Nothing here allocates.
std::size_t baslik_geldi(char* veri, std::size_t, std::size_t boy, void* kullanici) noexcept {
  auto& a = *static_cast<Aktarim*>(kullanici);
  const std::string_view satir(veri, boy);
  if (satir.starts_with("HTTP/")) {
    a.konum_var = false;
    a.basliklar_tamam = false;
  } else if (bastan_esit_buyuk_kucuk_harfsiz(satir, "location:")) {
    a.konum_var = satir.find_first_not_of(" \t\r\n", 9) != std::string_view::npos;
  } else if (satir == "\r\n" || satir == "\n") {
    long durum = 0;
    curl_easy_getinfo(a.tutamak, CURLINFO_RESPONSE_CODE, &durum);
    const bool ara = (durum >= 100 && durum < 200) || (durum >= 300 && durum < 400 && a.konum_var);
    a.basliklar_tamam = !ara && durum < 400;
  }
  return boy;
}

// Anything but `boy` as the result stops the transfer. No exception may leave this function:
// it would unwind through libcurl's C frames.
std::size_t govde_geldi(char* veri, std::size_t, std::size_t boy, void* kullanici) noexcept {
  auto& a = *static_cast<Aktarim*>(kullanici);
  try {
    if (a.govde.capacity() == 0 && a.sinir != std::numeric_limits<std::size_t>::max()) {
      // One allocation for a body whose length is announced; the cap bounds what a lying
      // server can make us reserve.
      curl_off_t uzunluk = -1;
      curl_easy_getinfo(a.tutamak, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &uzunluk);
      if (uzunluk > 0) a.govde.reserve(std::min(static_cast<std::size_t>(uzunluk), a.sinir));
    }
    const std::size_t kalan = a.sinir - a.govde.size();
    const auto* bayt = reinterpret_cast<const std::uint8_t*>(veri);
    if (boy > kalan) {
      a.govde.insert(a.govde.end(), bayt, bayt + kalan);
      a.sinira_ulasti = true;
      return 0;
    }
    a.govde.insert(a.govde.end(), bayt, bayt + boy);
    return boy;
  } catch (...) {
    // Only the allocation can fail here.
    a.bellek_yetmedi = true;
    return 0;
  }
}

// libcurl reads SSLKEYLOGFILE once, while the library is set up, and from then on appends every
// connection's TLS secrets to the file it names; no option of a transfer turns that off. The
// program takes nothing from the environment but HOME and PATH, so the library is set up with
// the variable hidden and the variable is put back right after, for the programs we start.
// curl_global_init is not safe to race, and changing the environment is only safe while no other
// thread reads it: every client goes through here, and the first call happens before main.
void kutuphaneyi_hazirla() {
  static std::once_flag bayrak;
  std::call_once(bayrak, [] {
    constexpr const char* ANAHTAR_KAYDI = "SSLKEYLOGFILE";
    const char* deger = std::getenv(ANAHTAR_KAYDI);
    const std::optional<std::string> saklanan = deger ? std::optional<std::string>(deger) : std::nullopt;
    if (saklanan) ::unsetenv(ANAHTAR_KAYDI);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    if (saklanan) ::setenv(ANAHTAR_KAYDI, saklanan->c_str(), 1);
  });
}

// Static initialisation runs on the one thread there is, before main and before any window.
[[maybe_unused]] const bool KUTUPHANE_HAZIR = (kutuphaneyi_hazirla(), true);

}  // namespace

void Istemci::Serbest::operator()(void* tutamak) const { curl_easy_cleanup(static_cast<CURL*>(tutamak)); }

Istemci::~Istemci() = default;

Istemci istemci_olustur(const IstemciAyarlari& ayarlar) {
  kutuphaneyi_hazirla();
  Istemci istemci;
  CURL* h = curl_easy_init();
  if (h == nullptr) {
    istemci.kurulum_hatasi_ = "HTTPS client could not be created";
    return istemci;
  }
  istemci.tutamak_.reset(h);

  auto ayarla = [&](CURLoption secenek, auto deger) {
    const CURLcode sonuc = curl_easy_setopt(h, secenek, deger);
    if (sonuc != CURLE_OK && istemci.kurulum_hatasi_.empty()) {
      istemci.kurulum_hatasi_ = curl_easy_strerror(sonuc);
    }
  };
  const std::string arac(KULLANICI_ARACISI);
  ayarla(CURLOPT_USERAGENT, arac.c_str());  // libcurl copies option strings
  ayarla(CURLOPT_NOSIGNAL, 1L);             // runs on worker threads
  ayarla(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(ayarlar.baglanti_suresi.count()));
  ayarla(CURLOPT_TIMEOUT_MS, static_cast<long>(ayarlar.toplam_sure.count()));
  ayarla(CURLOPT_FOLLOWLOCATION, 1L);
  ayarla(CURLOPT_MAXREDIRS, EN_COK_YONLENDIRME);
  // What is downloaded is code that Photoshop runs and its digest is optional: a redirect
  // must never take the request off TLS.
#if LIBCURL_VERSION_NUM >= 0x075500
  ayarla(CURLOPT_PROTOCOLS_STR, "https");
  ayarla(CURLOPT_REDIR_PROTOCOLS_STR, "https");
#else
  ayarla(CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTPS));
  ayarla(CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTPS));
#endif
  // Direct connections only: the empty proxy also overrides https_proxy and friends.
  ayarla(CURLOPT_PROXY, "");
  ayarla(CURLOPT_NOPROXY, "*");
  // Only the built-in roots: drop the library's compiled-in bundle file and folder.
  ayarla(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
  ayarla(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  curl_blob kokler{const_cast<char*>(ayarlar.kok_sertifikalar.data()), ayarlar.kok_sertifikalar.size(),
                   CURL_BLOB_COPY};
  ayarla(CURLOPT_CAINFO_BLOB, &kokler);
  ayarla(CURLOPT_SSL_VERIFYPEER, 1L);
  ayarla(CURLOPT_SSL_VERIFYHOST, 2L);
  // Status 400 and above ends the request before its body is read.
  ayarla(CURLOPT_FAILONERROR, 1L);
  return istemci;
}

std::expected<Baytlar, IstekHatasi> Istemci::getir(std::string_view adres, std::size_t sinir) {
  if (!kurulum_hatasi_.empty()) return std::unexpected(IstekHatasi{IstekAsamasi::Istek, kurulum_hatasi_});
  CURL* h = static_cast<CURL*>(tutamak_.get());

  Aktarim a{.tutamak = h, .sinir = sinir, .govde = {}};
  std::array<char, CURL_ERROR_SIZE> tampon{};
  const std::string url(adres);
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, tampon.data());
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &baslik_geldi);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &a);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &govde_geldi);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &a);

  const CURLcode sonuc = curl_easy_perform(h);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
  if (a.sinira_ulasti) return std::move(a.govde);
  if (a.bellek_yetmedi) return std::unexpected(IstekHatasi{IstekAsamasi::Govde, os_hata_metni(ENOMEM)});

  long durum = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &durum);
  if (sonuc == CURLE_HTTP_RETURNED_ERROR || (sonuc == CURLE_OK && durum >= 400)) {
    const char* son_adres = nullptr;
    curl_easy_getinfo(h, CURLINFO_EFFECTIVE_URL, &son_adres);
    return std::unexpected(IstekHatasi{
        IstekAsamasi::Istek,
        utf8_kayipli(std::string(son_adres ? son_adres : url) + ": status code " + std::to_string(durum))});
  }
  if (sonuc == CURLE_OK) return std::move(a.govde);

  const std::string neden = tampon[0] != '\0' ? std::string(tampon.data()) : curl_easy_strerror(sonuc);
  return std::unexpected(
      IstekHatasi{a.basliklar_tamam ? IstekAsamasi::Govde : IstekAsamasi::Istek, utf8_kayipli(neden)});
}

}  // namespace lk
