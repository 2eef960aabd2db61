#include "main/sessiz.hpp"

namespace lk {

void sessiz_guncelle() {}

void paket_sonrasi_kur() {}

}  // namespace lk
