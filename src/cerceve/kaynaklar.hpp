#pragma once
// Resource handles: what a page keeps by number between calls (images, menus and their
// items). Every web view has a table of its own; a handle lives until the page closes it, and
// what it names lives on while anything else (a menu shown by the desktop) still holds it.
#include <cstdint>
#include <map>
#include <memory>
#include <variant>

#include "cerceve/ayarlar.hpp"
#include "ortak/sonuc.hpp"

namespace lk::cerceve {

struct MenuOgesi;

using KaynakNo = std::uint32_t;

class KaynakTablosu {
 public:
  // A new handle for the value; handles are never reused.
  KaynakNo ekle(std::shared_ptr<const Simge> resim);
  KaynakNo ekle(std::shared_ptr<MenuOgesi> oge);
  // The value behind a handle. Fail with kaynak_yok_hatasi when the handle is unknown or names
  // something of another kind.
  Sonuc<std::shared_ptr<const Simge>> resim(KaynakNo no) const;
  Sonuc<std::shared_ptr<MenuOgesi>> oge(KaynakNo no) const;
  // Releases a handle. Fails with kaynak_yok_hatasi when the handle is unknown.
  Sonuc<void> kapat(KaynakNo no);
  std::size_t boyut() const { return kaynaklar_.size(); }

 private:
  using Kaynak = std::variant<std::shared_ptr<const Simge>, std::shared_ptr<MenuOgesi>>;
  template <class T>
  Sonuc<T> al(KaynakNo no) const;
  std::map<KaynakNo, Kaynak> kaynaklar_;
  KaynakNo sonraki_ = 1;
};

std::string kaynak_yok_hatasi(KaynakNo no);

}  // namespace lk::cerceve
