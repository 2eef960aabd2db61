#pragma once
// The process's command-line arguments, kept for the commands that look at them later.
#include <string>
#include <vector>

namespace lk {

// Keeps a copy of argv[0..argc). Called once by the windowed start, before the event loop.
void surec_argumanlarini_kaydet(int argc, char** argv);

// The kept arguments, the program path first; empty when nothing was kept. Any thread.
std::vector<std::string> surec_argumanlari();

}  // namespace lk
