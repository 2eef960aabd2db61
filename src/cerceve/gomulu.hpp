#pragma once
// The page files that travel inside the executable, Brotli-compressed, and the content-security
// data that belongs to them. The build tool araclar/sayfa_gom writes these records; nothing
// here is built by hand.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ortak/sonuc.hpp"

namespace lk::cerceve {

// One embedded file under its key: "/" followed by its path inside the page folder.
struct GomuluDosya {
  std::string_view yol;
  std::span<const std::uint8_t> veri;  // Brotli stream
  std::size_t boyut;                   // size once decompressed
};

// The hash sources ("'sha256-…'") of the inline scripts of one HTML page.
struct SayfaOzetleri {
  std::string_view sayfa;
  std::span<const std::string_view> ozetler;
};

struct GomuluSayfa {
  std::span<const GomuluDosya> dosyalar;
  // Hash sources of the framework's own injected script, for the policy's script-src.
  std::span<const std::string_view> cerceve_ozetleri;
  std::span<const SayfaOzetleri> sayfa_ozetleri;
};

// The file under `yol` (exact, case-sensitive key), or nullptr when the page has no such file.
const GomuluDosya* dosya_bul(const GomuluSayfa& sayfa, std::string_view yol);

// Decompresses one file. Fails with a message naming the key when the stream is damaged or
// its length differs from the recorded size.
Sonuc<std::string> dosya_ac(const GomuluDosya& dosya);

// The MIME type for a key, from its extension (case-insensitive); unknown ones are
// "application/octet-stream".
std::string_view icerik_turu(std::string_view yol);

}  // namespace lk::cerceve
