/*
 * Reads the channel number that a page argument names and writes the JSON text sent to that
 * channel.
 */
#include "cerceve/kanal.hpp"

#include <charconv>
#include <string_view>

#include "cerceve/json_sayi.hpp"

namespace lk::cerceve {

std::optional<std::uint32_t> kanal_no(const nlohmann::json& deger) {
  if (deger.is_number()) {
    // A number must be whole, non-negative and at most UINT32_MAX, so 4294967296, -1 and 2.5 all
    // name no channel.
    const auto n = dogal_sayi(deger, UINT32_MAX);
    if (n) return static_cast<std::uint32_t>(*n);
    return std::nullopt;
  }
  if (!deger.is_string()) return std::nullopt;
  const auto& metin = deger.get_ref<const std::string&>();
  constexpr std::string_view ONEK = "__CHANNEL__:";
  // The bare prefix "__CHANNEL__:" with no digits after it is refused.
  if (!metin.starts_with(ONEK) || metin.size() == ONEK.size()) return std::nullopt;
  std::uint32_t n = 0;
  const char* bas = metin.data() + ONEK.size();
  const char* son = metin.data() + metin.size();
  const auto [p, hata_kodu] = std::from_chars(bas, son, n);
  // The digits must run to the end and fit 32 bits: "__CHANNEL__:12" gives 12, while
  // "__CHANNEL__:12x" and "__CHANNEL__:-3" give nothing.
  if (hata_kodu != std::errc() || p != son) return std::nullopt;
  return n;
}

std::string kanal_metni(std::uint32_t no, const nlohmann::json& yuk) {
  return nlohmann::json{{"id", no}, {"payload", yuk}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace lk::cerceve
