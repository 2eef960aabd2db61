// Image decoding on gdk-pixbuf: every format its loaders know, turned into 8-bit RGBA rows.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

#include "cerceve/gtk/islem_ic.hpp"
#include "cerceve/resim.hpp"

namespace lk::cerceve {

// Decodes image bytes in any format gdk-pixbuf's loaders know into tightly packed 8-bit RGBA, and
// turns such RGBA back into a pixbuf. resim_coz copies out every pixel before releasing the
// loader, since the loader owns the decoded pixbuf. resim_pixbuf returns a new reference that the
// caller must release, and null for an image whose sizes do not match its data.
Sonuc<Simge> resim_coz(BaytGorunumu baytlar) {
  if (baytlar.empty()) return hata("failed to decode image: no image data");
  GdkPixbufLoader* yukleyici = gdk_pixbuf_loader_new();
  GError* hata_bilgisi = nullptr;
  const bool yazildi = gdk_pixbuf_loader_write(yukleyici, baytlar.data(), baytlar.size(), &hata_bilgisi);
  // The loader must be closed whatever happened, or it complains when it is freed.
  const bool kapandi = gdk_pixbuf_loader_close(yukleyici, yazildi ? &hata_bilgisi : nullptr);
  GdkPixbuf* resim = (yazildi && kapandi) ? gdk_pixbuf_loader_get_pixbuf(yukleyici) : nullptr;
  if (resim == nullptr) {
    std::string neden = hata_bilgisi != nullptr ? hata_bilgisi->message : "unrecognized image data";
    if (hata_bilgisi != nullptr) g_error_free(hata_bilgisi);
    g_object_unref(yukleyici);
    return hata("failed to decode image: " + neden);
  }
  const int en = gdk_pixbuf_get_width(resim);
  const int boy = gdk_pixbuf_get_height(resim);
  const int kanal = gdk_pixbuf_get_n_channels(resim);
  const int satir = gdk_pixbuf_get_rowstride(resim);
  const bool alfa = gdk_pixbuf_get_has_alpha(resim);
  // Only 8-bit samples with at least three color channels, plus a fourth channel when alpha is
  // present, can be copied below.
  if (gdk_pixbuf_get_bits_per_sample(resim) != 8 || kanal < (alfa ? 4 : 3)) {
    g_object_unref(yukleyici);
    return hata("failed to decode image: unsupported pixel format");
  }
  const guint8* pikseller = gdk_pixbuf_read_pixels(resim);
  Simge s{static_cast<std::uint32_t>(en), static_cast<std::uint32_t>(boy), {}};
  s.rgba.resize(std::size_t{4} * static_cast<std::size_t>(en) * static_cast<std::size_t>(boy));
  std::uint8_t* hedef = s.rgba.data();
  for (int y = 0; y < boy; ++y) {
    // Rows may carry padding, so each one starts at y times the rowstride, not at y times the
    // width times the channel count.
    const guint8* kaynak = pikseller + static_cast<std::ptrdiff_t>(y) * satir;
    for (int x = 0; x < en; ++x, kaynak += kanal, hedef += 4) {
      std::memcpy(hedef, kaynak, 3);
      // A source without alpha becomes fully opaque.
      hedef[3] = alfa ? kaynak[3] : 255;
    }
  }
  // This also frees the pixbuf, which the loader owned.
  g_object_unref(yukleyici);
  return s;
}

GdkPixbuf* resim_pixbuf(const Simge& s) {
  // The data must be exactly 4 × width × height bytes; a 2×3 image needs 24.
  if (s.genislik == 0 || s.yukseklik == 0 || s.rgba.size() != std::size_t{4} * s.genislik * s.yukseklik) {
    return nullptr;
  }
  GBytes* b = g_bytes_new(s.rgba.data(), s.rgba.size());
  GdkPixbuf* resim = gdk_pixbuf_new_from_bytes(b, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(s.genislik),
                                               static_cast<int>(s.yukseklik), static_cast<int>(4 * s.genislik));
  // The pixbuf keeps its own reference to the bytes.
  g_bytes_unref(b);
  return resim;
}

}  // namespace lk::cerceve
