#pragma once
// The application installs itself: its bundle copied into an Applications folder, a login
// agent that runs the copy with "--sessiz" every six hours, the Launch Services registration.
#include <filesystem>
#include <optional>

#include "ortak/sonuc.hpp"
#include "sistem/sabit_yerler.hpp"

namespace lk {

struct YerlestirmeYerleri {
  std::filesystem::path uygulamalar{UYGULAMALAR_KLASORU};
  std::filesystem::path lsregister{LSREGISTER_YOLU};
  // Nothing: the running executable, as the operating system reports it.
  std::optional<std::filesystem::path> calistirilabilir;
};

// Copies the running bundle (three levels above the executable) to `kurulum_yollari().uygulama`
// with `ditto`, staged beside it as "….app.yeni", unless the bundle's extension is not exactly
// "app" or it already is that copy. The swap moves the older copy aside as "….app.eski",
// renames the new one into place and deletes the older one last (what cannot be deleted stays
// aside); a failed copy or swap puts the older copy back and goes on with it. What an
// interrupted run left beside the copy is cleared (or put back) first. Then, when the installed
// copy holds an executable of the running one's file name, writes the agent's property list,
// reloads the agent with `launchctl` (bootout, bootstrap) and registers the copy with
// `lsregister -f`; those three programs' failures are ignored. Not atomic as a whole; the
// installed bundle changes by renames only, so it is always a whole copy or briefly absent.
// Fails with "HOME bulunamadı", the error text of the executable's path,
// "uygulama paketi bulunamadı", "uygulama kopyalanamadı", "dosya adı yok", the bare error
// text of a folder that cannot be created, or "başlangıç görevi yazılamadı: <cause>" (also
// when the installed executable's path cannot be carried by the property list; then nothing
// is written or loaded).
Sonuc<void> uygulamayi_yerlestir(const YerlestirmeYerleri& yerler = {});

}  // namespace lk
