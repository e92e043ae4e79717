#pragma once

#include <string_view>

namespace quorv {

class Screen;
namespace dos {
class Dos;
}

// Lists a path onto the active page as the console's file-listing service
// does: the directory, the matching names four to a row ("<DIR>" behind a
// directory), then the free bytes. The path may be a drive ("C:"), a
// directory (all its entries, "." and ".." of a subdirectory included), a file
// or a pattern. Throws DosError 53 when nothing matches (an empty root), 76
// when the directory is missing, 71 for a drive without a disk, 68 for a drive
// letter outside A-E. Callers use it to make a drive raise its error unseen.
void DriveProbe(Screen& screen, const dos::Dos& dos, std::string_view path);

}  // namespace quorv
