#pragma once
// The one way this system starts another program: an argument list handed straight to the
// program (posix_spawnp), never a command line for a shell. Whoever needs a shell passes
// "/bin/sh" as the program and owns the quoting of its script.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "ortak/sonuc.hpp"

namespace lk {

// What the child gets as standard output and standard error.
enum class Akislar {
  yakala,  // both captured into memory, read at the same time so a chatty child cannot stall
  at,      // both thrown away (/dev/null)
  devral,  // the child shares ours, standard input included
};

// How a child that was waited for ended, and what it wrote.
struct Bitis {
  bool normal = false;   // ended by exiting (not by a signal)
  int durum = -1;        // its exit status when `normal`, otherwise the signal number
  std::string cikti;     // standard output, when captured
  std::string hata_ciktisi;  // standard error, when captured

  bool basarili() const { return normal && durum == 0; }
};

// Why a program did not run to its end: the step that failed and the operating system's
// description of the cause, so that a caller can word the failure its own way.
struct CalistirmaHatasi {
  enum class Adim {
    baslatma,  // "<program> başlatılamadı: <cause>"
    okuma,     // "<program> çıktısı okunamadı: <cause>"
    bekleme,   // "<program> beklenemedi: <cause>"
  };
  Adim adim;
  std::string program;  // as it was given, invalid UTF-8 replaced
  std::string neden;

  // The message for the step, as quoted beside it above.
  std::string mesaj() const;
};

template <class T>
using CalistirmaSonucu = Sonuc<T, CalistirmaHatasi>;

// Starts `program` with `argumanlar` (argv[1] on; argv[0] is `program` itself) and waits for
// it to end. A name without "/" is searched in PATH, a name with "/" is used as given.
// Standard input is empty (/dev/null) unless the streams are inherited. No descriptor of
// this process other than the three standard ones reaches the child.
// Fails at the step of starting it, reading its output or waiting for it; the child is always
// waited for, so a failure leaves no zombie behind. The exit status is not judged here: a
// child that ends with a failure status is still a value.
CalistirmaSonucu<Bitis> calistir(std::string_view program, const std::vector<std::string>& argumanlar,
                      Akislar akislar = Akislar::yakala);

// Starts `program` like `calistir` but does not wait: returns its process id at once.
// `Akislar::yakala` counts as `Akislar::at` here, since nobody would read the output.
// A background thread collects the child's exit status when it ends, so children that
// outlive their caller leave no zombies in a long-running window; it waits for that one
// child only and never takes the status of a child someone else waits for (when no thread
// can be made, a later start collects the child instead).
// Fails at the step of starting it only.
CalistirmaSonucu<pid_t> baslat(std::string_view program, const std::vector<std::string>& argumanlar,
                    Akislar akislar = Akislar::at);

}  // namespace lk
