#pragma once
// The two runs without a window. They show nothing, write nothing to standard output or
// standard error and drop every error, exceptions included: the process ends with status 0
// whatever happens.
// They run on the calling thread and never touch the window's state.

namespace lk {

// The login agent's run ("--sessiz"): when a plugin is installed, Photoshop is not running
// and the update service offers a newer version, downloads and checks it and, provided
// Photoshop has still not started, installs it. Never makes a first installation, never
// touches the application copy or the login agent, never retries. Skips the round quietly
// while another installer changes the plugin (DegisiklikKilidi), and installs only what is
// still newer than the installed version once it holds the lock. Always returns.
void sessiz_guncelle();

// The windowless installation ("--pkg"): prepares the newest package (the built-in one when
// the server's cannot be had), installs the plugin, then the application copy with its login
// agent, waiting for another installer's change to end first. Photoshop running at the
// start, or any step failing, hands over to the window through `uygulamayi_ac`; a plugin
// already installed by then stays. Always returns.
void paket_sonrasi_kur();

// Opens the application bundle around the running executable (three levels above the path
// the system reports, links not resolved) with `open`, without waiting for it and with this
// process's standard streams. Opens nothing when the path cannot be had or is too short; a
// failure to start `open` is ignored.
void uygulamayi_ac();

}  // namespace lk
