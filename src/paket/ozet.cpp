/*
 * Hashes bytes with SHA-256 through OpenSSL's EVP calls and writes the digest as lower-case hex.
 */
#include "paket/ozet.hpp"

#include <openssl/evp.h>

#include <memory>

namespace lk {

std::string sha256_hex(BaytGorunumu veri) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> baglam(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char ozet[EVP_MAX_MD_SIZE];
  unsigned int boy = 0;
  // Any failed step returns the empty text; the unique_ptr frees the context on every path.
  if (!baglam || EVP_DigestInit_ex(baglam.get(), EVP_sha256(), nullptr) != 1 ||
      EVP_DigestUpdate(baglam.get(), veri.data(), veri.size()) != 1 ||
      EVP_DigestFinal_ex(baglam.get(), ozet, &boy) != 1) {
    return {};
  }
  static constexpr char RAKAMLAR[] = "0123456789abcdef";
  std::string metin;
  metin.reserve(2 * boy);
  for (unsigned int i = 0; i < boy; ++i) {
    // High nibble first: byte 0xA5 gives "a5".
    metin.push_back(RAKAMLAR[ozet[i] >> 4]);
    metin.push_back(RAKAMLAR[ozet[i] & 0x0F]);
  }
  return metin;
}

}  // namespace lk
