/*
 * Keeps one process-wide copy of the arguments behind a mutex; a later save replaces the earlier
 * one whole, and each read copies it under the lock.
 */
#include "main/argumanlar.hpp"

#include <mutex>

namespace lk {

namespace {

std::mutex& kilit() {
  static std::mutex k;
  return k;
}

std::vector<std::string>& saklanan() {
  static std::vector<std::string> a;
  return a;
}

}  // namespace

void surec_argumanlarini_kaydet(int argc, char** argv) {
  std::vector<std::string> yeni;
  // A null entry is kept as an empty string.
  for (int i = 0; i < argc; ++i) yeni.emplace_back(argv[i] != nullptr ? argv[i] : "");
  std::lock_guard k(kilit());
  saklanan() = std::move(yeni);
}

std::vector<std::string> surec_argumanlari() {
  std::lock_guard k(kilit());
  return saklanan();
}

}  // namespace lk
