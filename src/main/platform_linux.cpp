/*
 * Names threads on Linux with pthread_setname_np, ignoring its result.
 */
#include "main/platform.hpp"

#include <pthread.h>

namespace lk {

void is_parcacigina_ad_ver(const char* ad) { (void)pthread_setname_np(pthread_self(), ad); }

}  // namespace lk
