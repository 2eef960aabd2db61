#pragma once
// Whether a Photoshop main executable is running right now.
#include <string_view>

namespace lk {

// Runs `ps -axo comm=` (found through PATH, no shell) and waits for it. True when a line of
// its output names an executable whose file name begins with "Adobe Photoshop" and which lies
// directly in the "Contents/MacOS" folder of a "….app" folder. Never fails: a `ps` that
// cannot be run counts as no Photoshop; its exit status is not looked at, so a `ps` that
// prints a match and then fails still says true.
bool photoshop_calisiyor_mu();

// The same test on output already read (decoded lossily, split at "\n" with one "\r" before
// it dropped, trailing white space of each line ignored).
bool ps_ciktisinda_photoshop_var_mi(std::string_view cikti);

// One line, already without its line end: the text after the last "/Contents/MacOS/" must
// begin with "Adobe Photoshop" and hold no "/", the text before it must end in ".app".
bool photoshop_satiri_mi(std::string_view satir);

}  // namespace lk
