#pragma once

#include <filesystem>
#include <string>

namespace quorv::dos {

// A rename that rename(2) cannot do because the new name lies on another host
// file system of the same drive (D: is `/` and spans several). It moves as a
// careful user would with cp and rm, by the rules of a move:
// - first the whole source is looked at: only plain files, directories and
//   links, nothing mounted inside it, and every directory it must leave
//   writable; anything else refuses the move before a byte is written;
// - then a complete copy is made under a hidden temporary name beside the
//   target (data, permissions, times and the DOS attributes; links as links,
//   never followed), each file flushed to the disk and checked against its
//   source (same length, source unchanged meanwhile), and only then does the
//   copy take the target's name (never replacing anything there);
// - last the source goes, link by link and file by file, never through a link.
// Throws DosError (`shown` in its text). A failure before the copy takes its
// name leaves the source as it was and nothing of the copy; a file that
// cannot be removed afterwards keeps the source and removes the copy. Only a
// directory whose removal fails part-way leaves both: the complete copy and
// what is left of the source.
void MoveAcrossFileSystems(const std::filesystem::path& from, const std::filesystem::path& to,
                           const std::string& shown);

}  // namespace quorv::dos
