#pragma once
// The application: a builder that takes managed state and a command handler, the application
// built from a context, its event loop with run events, and the calls a command uses to answer.
// No GTK or WebKit type appears here; the platform's side lives in cerceve/gtk.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "cerceve/ayarlar.hpp"
#include "ortak/sonuc.hpp"

namespace lk::cerceve {

// Values registered once per type and reachable from every command by that type. They live as
// long as the application; the store itself never changes after the build, so any thread may
// look a value up (the value guards its own contents).
class DurumDeposu {
 public:
  template <class T>
  T* bul() const {
    const auto it = degerler_.find(std::type_index(typeid(T)));
    return it == degerler_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  T& al() const {
    return *bul<T>();
  }
  template <class T>
  void ekle(std::shared_ptr<T> deger) {
    degerler_[std::type_index(typeid(T))] = std::move(deger);
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> degerler_;
};

struct YanitDurumu;  // the platform's end of one call

// Answers one call of the page exactly once. It may be moved to a worker thread and answer
// there: the answer is handed to the main loop. A call that is dropped unanswered is rejected
// with the framework's "not answered" text, so no promise of the page waits forever.
class Yanitlayici {
 public:
  Yanitlayici() = default;
  explicit Yanitlayici(std::shared_ptr<YanitDurumu> d) : d_(std::move(d)) {}
  // Resolves the page's promise with `deger`, its object keys in their order. Later answers
  // are ignored.
  void coz(nlohmann::ordered_json deger);
  // Rejects the page's promise with `mesaj` as a plain string. Later answers are ignored.
  void reddet(std::string mesaj);
  bool bos() const { return d_ == nullptr; }

 private:
  std::shared_ptr<YanitDurumu> d_;
};

// One command call of the page: its name, its argument object and its responder.
struct KomutCagrisi {
  std::string ad;
  nlohmann::json argumanlar = nlohmann::json::object();
  Yanitlayici yanit;
  std::shared_ptr<const DurumDeposu> durumlar;

  template <class T>
  T& durum() const {
    return durumlar->al<T>();
  }
};

// Takes a call and returns true when it knows the name (it then answers, now or later through
// `cagri.yanit`), false otherwise; the framework then rejects the call with its not-found text.
using KomutIsleyici = std::function<bool(KomutCagrisi& cagri)>;

// The string argument `anahtar` of a call, or the framework's argument error naming the key and
// the command (missing key, or a value that is not a JSON string).
Sonuc<std::string> arguman_metni(const KomutCagrisi& cagri, std::string_view anahtar);

// Run events, in the order the loop produces them.
enum class OlayTuru {
  Hazirlandi,    // the loop is ready and the configured windows exist
  AdresAc,       // the system asked the application to open URLs (first or later start)
  CikisIstendi,  // the last window closed; the loop is about to end
  Bitti,         // the loop ended; the process exits right after
};

struct CalismaOlayi {
  OlayTuru tur;
  std::vector<std::string> adresler;  // AdresAc only, in the order delivered
};

struct UygulamaIc;

// What run-event handlers get: emission of events to the page and the managed state.
class UygulamaTutamaci {
 public:
  explicit UygulamaTutamaci(UygulamaIc* ic) : ic_(ic) {}
  // Sends the event `ad` with `yuk` to every listener of every window. Fails when the name is
  // not a valid event name (letters, digits, "-", "/", ":", "_"). Any thread.
  Sonuc<void> olay_yay(std::string_view ad, const nlohmann::json& yuk) const;
  const DurumDeposu& durumlar() const;

 private:
  UygulamaIc* ic_;
};

using OlayIsleyici = std::function<void(const UygulamaTutamaci&, const CalismaOlayi&)>;

class Uygulama {
 public:
  explicit Uygulama(std::unique_ptr<UygulamaIc> ic);
  Uygulama(Uygulama&&) noexcept;
  ~Uygulama();
  // Runs the event loop on the calling (main) thread with `olay` as the run-event handler; ends
  // the process with the loop's exit code. Command-line arguments that are URLs ("scheme:...")
  // reach `olay` as an AdresAc event once the windows exist. A start whose only argument is a
  // URL of the application's scheme (Yapici::adres_semasi) hands it to the instance already
  // running on the same display, which gets it as an AdresAc event, and ends with status 0;
  // with no such instance, and for every other start, this process opens its own windows.
  [[noreturn]] void calistir(int argc, char** argv, OlayIsleyici olay);

 private:
  std::unique_ptr<UygulamaIc> ic_;
};

class Yapici {
 public:
  Yapici();
  // Registers a value of type T, constructed from `a`, as managed state.
  template <class T, class... A>
  Yapici& durum_yonet(A&&... a) {
    durumlar_->ekle(std::make_shared<T>(std::forward<A>(a)...));
    return *this;
  }
  // Replaces the default handler, which accepts no command.
  Yapici& komut_isleyici(KomutIsleyici isleyici);
  // The URL scheme the system opens the application with (case-insensitive); see
  // Uygulama::calistir. Without one, every start opens its own windows.
  Yapici& adres_semasi(std::string sema);
  // Builds the application from the context: checks its settings (application id, page,
  // windows) and sets up the page's scheme, the bridge and the permission check. Fails with a
  // description of what is wrong; creates no window yet.
  Sonuc<Uygulama> kur(Baglam baglam);

 private:
  std::shared_ptr<DurumDeposu> durumlar_;
  KomutIsleyici isleyici_;
  std::string adres_semasi_;
};

// Runs `is` on the thread of the event loop, the main thread: at once when called from inside
// the running loop, otherwise queued until the loop gets to it, never on the calling thread
// (also before the loop starts; a job queued after the loop has ended never runs). Any thread.
void ana_dongude(std::function<void()> is);

// The scheme of `adres` as RFC 3986 reads it, in lower case: a letter, then letters, digits,
// "+", "-" or ".", up to the first ":". The empty text when `adres` does not begin so.
std::string url_semasi(std::string_view adres);

// Whether `ad` is a valid event name.
bool olay_adi_gecerli(std::string_view ad);

}  // namespace lk::cerceve
