// The loopback test server itself: the end-to-end tests rely on its hook and its log.
#include <thread>

#include "sunucu_fiksturu.hpp"

namespace lk::test {
namespace {

class TestSunucusu : public SunucuTesti {};

TEST_F(TestSunucusu, YoluIsteninceKancayiCalistirir) {
  const auto isaret = klasor / "isaret";
  sunucu.yol("/kanca", {{"govde", "tamam"}, {"komut", {"/bin/sh", "-c", "echo calisti > \"$0\"", isaret.string()}}});
  const auto d = istemci_olustur(ayarlar().istemci).getir(sunucu.adres("/kanca"));
  ASSERT_TRUE(d) << d.error().neden;
  EXPECT_EQ(metin(*d), "tamam");
  // The hook is started, not waited for.
  for (int i = 0; i < 100 && !std::filesystem::exists(isaret); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(dosya_oku(isaret), "calisti\n");
  EXPECT_EQ(sunucu.istenen_yollar(), std::vector<std::string>{"/kanca"});
}

}  // namespace
}  // namespace lk::test
