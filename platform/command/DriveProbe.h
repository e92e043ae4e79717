#pragma once

#include <string_view>

namespace quorv {

class Screen;
namespace dos {
class Dos;
}

// How much a probe writes of its listing.
enum class ProbeListing {
  Names,    // the matching names four to a row, then the free bytes
  Summary,  // the directory and the free bytes only: for a caller that lists the
            // directory itself right after, so that a large one is not read twice
};

// Lists a path onto the active page as the console's file-listing service
// does: the directory, the matching names four to a row ("<DIR>" behind a
// directory), then the free bytes. The path may be a drive ("C:"), a
// directory (all its entries, "." and ".." of a subdirectory included), a file
// or a pattern. Throws DosError 53 when nothing matches (an empty root), 76
// when the directory is missing, 71 for a drive without a disk, 68 for a drive
// letter outside A-E. Callers use it to make a drive raise its error unseen.
// A Summary probe raises the same errors, but of a subdirectory it reads only
// the first entries (a failure further on is left to the caller's own read).
void DriveProbe(Screen& screen, const dos::Dos& dos, std::string_view path,
                ProbeListing listing = ProbeListing::Names);

}  // namespace quorv
