#pragma once
// Starts tests/destek/https_sunucu.py on 127.0.0.1 for one test (or one benchmark) and stops
// it again. The scenario is a JSON file the server reads for every request, so a test can
// change the answers between steps; every connection and request lands in a log the test
// can read back (to prove, for example, that no connection was made).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace lk::test {

class HttpsSunucu {
 public:
  // `sertifikalar`: folder with kok.pem/sunucu.pem/sunucu.key (made by the script when
  // missing); `calisma`: a folder of the test's own for the scenario and the log; `port`: 0
  // lets the system choose, a fixed one serves a build whose endpoints point there.
  HttpsSunucu(const std::filesystem::path& sertifikalar, const std::filesystem::path& calisma,
              const std::filesystem::path& betik = LK_HTTPS_SUNUCU_BETIGI, const std::string& python = LK_PYTHON,
              int port = 0)
      : senaryo_(calisma / "senaryo.json"), kayit_(calisma / "kayit.jsonl"), kok_pem_(sertifikalar / "kok.pem") {
    senaryo_yaz(nlohmann::json::object());
    int boru[2];
    if (::pipe2(boru, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t eylemler;
    posix_spawn_file_actions_init(&eylemler);
    posix_spawn_file_actions_adddup2(&eylemler, boru[1], STDOUT_FILENO);
    const std::vector<std::string> argumanlar = {python, betik.string(), "--klasor", sertifikalar.string(),
                                                 "--senaryo", senaryo_.string(), "--kayit", kayit_.string(),
                                                 "--port", std::to_string(port)};
    std::vector<char*> argv;
    for (const auto& a : argumanlar) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int hata = ::posix_spawnp(&pid_, python.c_str(), &eylemler, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&eylemler);
    ::close(boru[1]);
    if (hata != 0) {
      ::close(boru[0]);
      throw std::runtime_error("the test server could not be started");
    }
    port_ = port_oku(boru[0]);
    ::close(boru[0]);
    if (port_ == 0) {
      durdur();
      throw std::runtime_error("the test server did not tell its port");
    }
  }
  ~HttpsSunucu() { durdur(); }
  HttpsSunucu(const HttpsSunucu&) = delete;
  HttpsSunucu& operator=(const HttpsSunucu&) = delete;

  int port() const { return port_; }
  // "https://127.0.0.1:<port>" followed by `yol`.
  std::string adres(const std::string& yol) const { return "https://127.0.0.1:" + std::to_string(port_) + yol; }
  // The PEM text of the authority that signed this server's certificate.
  std::string kok_pem() const {
    std::ifstream f(kok_pem_, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }

  // Replaces the whole scenario (see the script's description of its keys).
  void senaryo_yaz(const nlohmann::json& senaryo) {
    const auto gecici = std::filesystem::path(senaryo_).concat(".yeni");
    {
      std::ofstream f(gecici, std::ios::binary | std::ios::trunc);
      f << senaryo.dump();
    }
    std::filesystem::rename(gecici, senaryo_);  // the server never reads half a scenario
  }
  // Sets the answer for one path, keeping the others.
  void yol(const std::string& yol, const nlohmann::json& tarif) {
    std::ifstream f(senaryo_);
    auto senaryo = nlohmann::json::parse(f);
    senaryo["yollar"][yol] = tarif;
    senaryo_yaz(senaryo);
  }

  // Every logged event: {"olay":"baglanti"} per TCP connection, {"olay":"istek","yol":...,
  // "basliklar":{...}} per request.
  std::vector<nlohmann::json> kayit() const {
    std::vector<nlohmann::json> olaylar;
    std::ifstream f(kayit_);
    for (std::string satir; std::getline(f, satir);) {
      if (!satir.empty()) olaylar.push_back(nlohmann::json::parse(satir));
    }
    return olaylar;
  }
  // The paths asked for, in order.
  std::vector<std::string> istenen_yollar() const {
    std::vector<std::string> yollar;
    for (const auto& o : kayit()) {
      if (o["olay"] == "istek") yollar.push_back(o["yol"]);
    }
    return yollar;
  }

 private:
  static int port_oku(int fd) {
    std::string metin;
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (metin.find('\n') == std::string::npos && std::chrono::steady_clock::now() < son) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 200) <= 0) continue;
      char tampon[64];
      const ssize_t n = ::read(fd, tampon, sizeof tampon);
      if (n <= 0) break;
      metin.append(tampon, static_cast<std::size_t>(n));
    }
    if (!metin.starts_with("PORT ")) return 0;
    return std::stoi(metin.substr(5));
  }

  void durdur() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 50; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = 0;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

  std::filesystem::path senaryo_;
  std::filesystem::path kayit_;
  std::filesystem::path kok_pem_;
  pid_t pid_ = 0;
  int port_ = 0;
};

}  // namespace lk::test
