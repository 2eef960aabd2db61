#include "main/giris.hpp"

namespace lk {

void giris(int, char**) {}

}  // namespace lk
