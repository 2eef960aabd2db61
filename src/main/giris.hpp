#pragma once
// The process entry: picks the silent update, the windowless installation or the window.

namespace lk {

// Looks at every argument (the program path included). Returns when a silent run is done;
// the process then ends with status 0.
void giris(int argc, char** argv);

}  // namespace lk
