/*
 * Keeps one web view's handles in a map from number to either an image or a menu item. Numbers
 * count up from 1, and kapat erases an entry without moving sonraki_ back, so a closed number
 * stays invalid.
 */
#include "cerceve/kaynaklar.hpp"

#include <string>

namespace lk::cerceve {

KaynakNo KaynakTablosu::ekle(std::shared_ptr<const Simge> resim) {
  kaynaklar_.emplace(sonraki_, std::move(resim));
  // Returns the number just stored, then advances the counter for the next handle.
  return sonraki_++;
}

KaynakNo KaynakTablosu::ekle(std::shared_ptr<MenuOgesi> oge) {
  kaynaklar_.emplace(sonraki_, std::move(oge));
  return sonraki_++;
}

template <class T>
Sonuc<T> KaynakTablosu::al(KaynakNo no) const {
  const auto it = kaynaklar_.find(no);
  // Asking for an image under a menu item's number fails with the same text as an unknown number.
  if (it == kaynaklar_.end() || !std::holds_alternative<T>(it->second)) return hata(kaynak_yok_hatasi(no));
  return std::get<T>(it->second);
}

Sonuc<std::shared_ptr<const Simge>> KaynakTablosu::resim(KaynakNo no) const {
  return al<std::shared_ptr<const Simge>>(no);
}

Sonuc<std::shared_ptr<MenuOgesi>> KaynakTablosu::oge(KaynakNo no) const { return al<std::shared_ptr<MenuOgesi>>(no); }

Sonuc<void> KaynakTablosu::kapat(KaynakNo no) {
  // Closing the same handle a second time fails, because erase removes nothing.
  if (kaynaklar_.erase(no) == 0) return hata(kaynak_yok_hatasi(no));
  return {};
}

std::string kaynak_yok_hatasi(KaynakNo no) { return "The resource id " + std::to_string(no) + " is invalid."; }

}  // namespace lk::cerceve
