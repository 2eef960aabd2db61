// The page's images and its resource handles.
#include <gtest/gtest.h>

#include "cerceve/menu.hpp"
#include "cerceve/resim.hpp"
#include "destek/gecici_klasor.hpp"

namespace {

using namespace lk::cerceve;
using lk::Baytlar;
using nlohmann::json;

// 2 x 1 pixels, 8-bit RGBA: opaque red, then blue at half alpha.
const Baytlar PNG_RGBA{0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                       0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
                       0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
                       0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03, 0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00,
                       0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// Expected RGBA bytes for PNG_RGBA, four per pixel in row order; the ICO case must decode to the
// same bytes.
const Baytlar RGBA_PIKSELLERI{255, 0, 0, 255, 0, 0, 255, 128};

// 1 x 2 pixels, 8-bit RGB without alpha: (10, 20, 30) over (40, 50, 60).
const Baytlar PNG_RGB{0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                      0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0x16,
                      0xe3, 0x21, 0x70, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xe0,
                      0x12, 0x91, 0x63, 0xd0, 0x30, 0xb2, 0x01, 0x00, 0x02, 0x74, 0x00, 0xd3, 0x7e, 0x4c, 0x63,
                      0x1a, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// An icon file with one 32-bit entry holding the pixels of PNG_RGBA: the icon header, the
// directory entry (2 x 1, 48 bytes at offset 22), the bitmap header (height doubled for the
// mask), the pixels in BGRA and an empty mask row.
const Baytlar ICO{0, 0, 1, 0, 1, 0,
                  2, 1, 0, 0, 1, 0, 32, 0, 60, 0, 0, 0, 22, 0, 0, 0,
                  40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 12, 0, 0, 0,
                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                  0, 0, 255, 255, 255, 0, 0, 128,
                  0, 0, 0, 0};

// Makes a JSON array of byte numbers, the form in which sayfa_resmi accepts encoded image bytes.
json dizi(const Baytlar& b) { return json(b); }

// resim_coz is given bytes with no format name; RGB without alpha gets alpha 255, and the ICO's
// BGRA pixels come out in RGBA order.
TEST(Resim, KodlanmisResimleriRgbaSatirlarinaCozer) {
  struct Durum {
    const char* ad;
    Baytlar baytlar;
    std::uint32_t en, boy;
    Baytlar pikseller;
  };
  const Durum durumlar[] = {
      {"png rgba", PNG_RGBA, 2, 1, RGBA_PIKSELLERI},
      {"png rgb, made opaque", PNG_RGB, 1, 2, {10, 20, 30, 255, 40, 50, 60, 255}},
      {"ico", ICO, 2, 1, RGBA_PIKSELLERI},
  };
  for (const auto& d : durumlar) {
    const auto r = resim_coz(d.baytlar);
    ASSERT_TRUE(r) << d.ad << ": " << r.error();
    EXPECT_EQ(r->genislik, d.en) << d.ad;
    EXPECT_EQ(r->yukseklik, d.boy) << d.ad;
    EXPECT_EQ(r->rgba, d.pikseller) << d.ad;
  }
}

TEST(Resim, BozukVeyaEksikResimlerNedeniyleBasarisizOlur) {
  // Empty bytes, three stray bytes and a PNG cut off after 40 bytes all fail; only the message
  // prefix is checked.
  for (const Baytlar& bozuk : {Baytlar{}, Baytlar{1, 2, 3}, Baytlar(PNG_RGBA.begin(), PNG_RGBA.begin() + 40)}) {
    const auto r = resim_coz(bozuk);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().starts_with("failed to decode image: ")) << r.error();
  }
  lk::test::GeciciKlasor k;
  // A missing file reports the OS error text with its "(os error 2)" suffix.
  EXPECT_EQ(resim_dosyadan(k / "yok.png").error(), "No such file or directory (os error 2)");
  lk::test::dosya_yaz(k / "a.png", std::string(PNG_RGB.begin(), PNG_RGB.end()));
  ASSERT_TRUE(resim_dosyadan(k / "a.png"));
  // The file holds PNG_RGB, which is 1 x 2, so its height is 2.
  EXPECT_EQ(resim_dosyadan(k / "a.png")->yukseklik, 2u);
}

// The byte count must equal width times height times 4: 8 bytes fit 2x1 but not 2x2 or 3x1, while
// 0x0 with no bytes passes.
TEST(Resim, HamPiksellerResmiTamDoldurmali) {
  ASSERT_TRUE(resim_olustur(RGBA_PIKSELLERI, 2, 1));
  ASSERT_TRUE(resim_olustur({}, 0, 0));
  EXPECT_EQ(resim_olustur(RGBA_PIKSELLERI, 2, 2).error(), "invalid image: 8 bytes of RGBA for 2x2 pixels");
  EXPECT_EQ(resim_olustur(RGBA_PIKSELLERI, 3, 1).error(), "invalid image: 8 bytes of RGBA for 3x1 pixels");
  // A size whose byte count overflows 32 bits is no way around the check.
  EXPECT_FALSE(resim_olustur(RGBA_PIKSELLERI, 0x80000000u, 2));
}

// Each element must be an integer from 0 to 255; the error gives its index and value, so 1.5 is
// refused though it lies within range.
TEST(Resim, BaytlarSifirdan255eSayilardir) {
  EXPECT_EQ(*bayt_dizisi(json::array({0, 255, 7})), (Baytlar{0, 255, 7}));
  EXPECT_EQ(bayt_dizisi(json::array({1, 256})).error(), "invalid byte at 1: 256");
  EXPECT_EQ(bayt_dizisi(json::array({-1})).error(), "invalid byte at 0: -1");
  EXPECT_EQ(bayt_dizisi(json::array({1.5})).error(), "invalid byte at 0: 1.5");
  EXPECT_EQ(bayt_dizisi(json::object()).error(), "expected an array of bytes");
}

// sayfa_resmi accepts four forms: a table handle, an array of encoded bytes, a file path string,
// and an object with raw rgba, width and height.
TEST(Resim, SayfaResmiTutamacBaytYolVeyaPikselleAnar) {
  lk::test::GeciciKlasor k;
  lk::test::dosya_yaz(k / "a.png", std::string(PNG_RGBA.begin(), PNG_RGBA.end()));
  KaynakTablosu t;
  // Handle 1 holds a decoded image; handle 2 below holds a menu item.
  const auto no = t.ekle(std::make_shared<const lk::cerceve::Simge>(*resim_coz(PNG_RGB)));
  const auto menu_no = t.ekle(std::make_shared<MenuOgesi>());

  EXPECT_EQ((*sayfa_resmi(no, t))->yukseklik, 2u);
  EXPECT_EQ((*sayfa_resmi(dizi(PNG_RGBA), t))->rgba, RGBA_PIKSELLERI);
  EXPECT_EQ((*sayfa_resmi((k / "a.png").string(), t))->rgba, RGBA_PIKSELLERI);
  EXPECT_EQ((*sayfa_resmi({{"rgba", dizi(RGBA_PIKSELLERI)}, {"width", 1}, {"height", 2}}, t))->genislik, 1u);

  // A handle that holds a menu item instead of an image is reported just like a handle that was
  // never given out.
  EXPECT_EQ(sayfa_resmi(menu_no, t).error(), "The resource id 2 is invalid.");
  EXPECT_EQ(sayfa_resmi(99, t).error(), "The resource id 99 is invalid.");
  // A negative width fails on its own check, before the byte count is compared.
  EXPECT_EQ(sayfa_resmi({{"rgba", json::array()}, {"width", -1}, {"height", 1}}, t).error(),
            "invalid image: width and height must be whole numbers");
  // Other values, null, a boolean, a negative number or an object without the image fields, get
  // the bare "invalid image".
  for (const json& bos : {json(nullptr), json(true), json(-3), json::object()}) {
    EXPECT_EQ(sayfa_resmi(bos, t).error(), "invalid image") << bos;
  }
}

// Images and menu items draw their handles from one numbering that starts at 1; each lookup also
// checks the kind held.
TEST(KaynakTablosu, TutamacKapananaDekTekTurDegerAnar) {
  KaynakTablosu t;
  const auto resim = t.ekle(std::make_shared<const lk::cerceve::Simge>());
  const auto oge = t.ekle(std::make_shared<MenuOgesi>());
  EXPECT_NE(resim, oge);
  EXPECT_TRUE(t.resim(resim));
  EXPECT_TRUE(t.oge(oge));
  EXPECT_EQ(t.oge(resim).error(), kaynak_yok_hatasi(resim));
  EXPECT_EQ(t.resim(oge).error(), kaynak_yok_hatasi(oge));
  ASSERT_TRUE(t.kapat(resim));
  // A second close of the same handle fails.
  EXPECT_EQ(t.kapat(resim).error(), "The resource id 1 is invalid.");
  EXPECT_FALSE(t.resim(resim));
  // A closed handle's number is never given out again.
  EXPECT_EQ(t.ekle(std::make_shared<const lk::cerceve::Simge>()), 3u);
  EXPECT_EQ(t.boyut(), 2u);
}

}  // namespace
