#pragma once
// The HTTPS client of the package sources (libcurl underneath). A new client is built for
// every request, so nothing (connection, answer) outlives one exchange.
#include <chrono>
#include <cstddef>
#include <expected>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "ortak/baytlar.hpp"
#include "paket/kok_sertifikalar.hpp"

namespace lk {

// "LumiKarta-Kurulum/" followed by the application's own version.
extern const std::string_view KULLANICI_ARACISI;
// Redirects followed at most; one more fails the request.
inline constexpr long EN_COK_YONLENDIRME = 5;

// The shipped settings are the defaults; tests shorten the time-outs and bring their own
// certificate authority.
struct IstemciAyarlari {
  // Establishing the connection, TLS handshake included.
  std::chrono::milliseconds baglanti_suresi{6'000};
  // From the start of the request to the last byte of its body, redirects included. There
  // is no separate read or write time-out.
  std::chrono::milliseconds toplam_sure{60'000};
  // PEM text of the trusted roots.
  std::string_view kok_sertifikalar = KOK_SERTIFIKALAR;
};

// Where a request failed: before the final answer's headers were in (name resolution,
// connection, TLS, time-out, redirects, a status of 400 or above), or while its body was read.
enum class IstekAsamasi { Istek, Govde };

struct IstekHatasi {
  IstekAsamasi asama;
  std::string neden;  // the client's own description, valid UTF-8
};

class Istemci {
 public:
  // GET of `adres`. Keeps at most `sinir` bytes of the body: once more arrive the transfer
  // stops and the first `sinir` bytes are returned, so a caller that wants to know whether
  // the body was longer than N asks for N + 1. Fails with the stage and the client's
  // description; a status of 400 or above is described as "<address>: status code <N>", a body
  // that memory cannot hold as a body failure with the system's text for ENOMEM.
  std::expected<Baytlar, IstekHatasi> getir(std::string_view adres,
                                            std::size_t sinir = std::numeric_limits<std::size_t>::max());

  Istemci(Istemci&&) noexcept = default;
  Istemci& operator=(Istemci&&) noexcept = default;
  ~Istemci();

 private:
  friend Istemci istemci_olustur(const IstemciAyarlari&);
  Istemci() = default;

  struct Serbest {
    void operator()(void* tutamak) const;
  };
  std::unique_ptr<void, Serbest> tutamak_;
  std::string kurulum_hatasi_;  // the first setting the library refused, reported by getir
};

// A new client: user agent KULLANICI_ARACISI, the given time-outs, at most
// EN_COK_YONLENDIRME redirects and those only to https addresses, no proxy (proxies named in
// the environment are ignored too), server certificates verified against the given roots
// only. Never fails here; a client the library could not set up fails its request instead.
Istemci istemci_olustur(const IstemciAyarlari& ayarlar = {});

}  // namespace lk
