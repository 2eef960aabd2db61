// The failures of the windowed start: each ends the process by abort, with its message on
// standard error and before any window exists. The last one needs a display (the test driver
// gives it a private Xvfb).
#include <gtest/gtest.h>
#include <pthread.h>

#include <csignal>

#include "main/pencereli.hpp"

namespace {

using namespace lk;

char* argumanlar[] = {const_cast<char*>("lumikarta-sarnilova-kurulum"), nullptr};

TEST(PencereliBaslatmaDeathTest, BaslatilamayanBaglamIpi) {
  PencereliAyar a;
  a.yigin = std::size_t{1} << 46;  // no address space for such a stack
  EXPECT_EXIT(pencereli_calistir(1, argumanlar, a), testing::KilledBySignal(SIGABRT),
              "^unable to create thread with 8MiB stack: .+ \\(os error [0-9]+\\)\n$");
}

TEST(PencereliBaslatmaDeathTest, BaglamSekizMebibaytYiginliKendiIpindeKurulur) {
  static const pthread_t ana = pthread_self();
  PencereliAyar a;
  a.uret = [](const cerceve::GomuluSayfa&) -> Sonuc<cerceve::Baglam> {
    pthread_attr_t n;
    pthread_getattr_np(pthread_self(), &n);
    std::size_t yigin = 0;
    pthread_attr_getstacksize(&n, &yigin);
    pthread_attr_destroy(&n);
    return hata("yigin=" + std::to_string(yigin) + " ana=" + std::to_string(pthread_equal(ana, pthread_self())));
  };
  // The construction's own failure reaches standard error unchanged.
  EXPECT_EXIT(pencereli_calistir(1, argumanlar, a), testing::KilledBySignal(SIGABRT), "^yigin=8388608 ana=0\n$");
}

TEST(PencereliBaslatmaDeathTest, KurulamayanUygulama) {
  PencereliAyar a;
  a.uret = [](const cerceve::GomuluSayfa& s) -> Sonuc<cerceve::Baglam> {
    auto b = baglam_uret(s);
    b->ayarlar.kimlik = "gecersiz kimlik";
    return b;
  };
  EXPECT_EXIT(pencereli_calistir(1, argumanlar, a), testing::KilledBySignal(SIGABRT),
              "^LumiKarta kurulum penceresi açılamadı: invalid application identifier: gecersiz kimlik\n$");
}

TEST(PencereliBaslatmaDeathTest, DonguHazirkenOlusturulamayanPencere) {
  PencereliAyar a;
  a.uret = [](const cerceve::GomuluSayfa& s) -> Sonuc<cerceve::Baglam> {
    auto b = baglam_uret(s);
    b->ayarlar.pencereler.at(0).width = 0.0;
    return b;
  };
  EXPECT_EXIT(pencereli_calistir(1, argumanlar, a), testing::KilledBySignal(SIGABRT),
              "Failed to setup app: invalid size 0x360 for window main\n$");
}

}  // namespace
