#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string_view>

namespace quorv::dos {
class Dos;
}

namespace quorv::vorn {

// The usage text VORN prints without arguments.
extern const std::string_view kUsage;

// The whole program:
//   VORN LCOPY [{|}]file destination [/F:kb | /S:bytes]
//     copies a file too large for one disk across several: volumes NAME.001,
//     NAME.002 ... of one disk's size each (1,457,664 bytes unless an option
//     says otherwise) and their list NAME.VRN, all into the destination
//     directory. The "{" or "}" the file manager puts before the file only
//     tells where it comes from (a hard disk or a floppy).
//   VORN LJOIN volume [destination]
//     joins the volumes listed in NAME.VRN (named, or any of its volumes)
//     back into the original file, in the destination directory or under the
//     destination's name (the current directory when none is given). The
//     result must have the listed size and CRC-32; it replaces an existing
//     file only then, so a missing or damaged volume loses nothing.
// Without arguments it prints the usage. Messages and progress go to `out`
// with CR LF line ends; failures to `errors`, with exit status 1.
//
// When the next piece (a volume or the list) does not fit on the destination
// disk, LCOPY asks for the next disk through `nextDisk`, which shows the prompt
// ("Insert disk 2 in drive A: and press a key", written to `out` first) and
// answers true once the disk is in, false to cancel; the pieces written on
// earlier disks stay, a piece cut short is removed. Without `nextDisk` a full
// disk ends the copy as any other failure does.
using NextDisk = std::function<bool()>;
int Run(std::span<const std::string_view> arguments, dos::Dos& dos, std::ostream& out,
        std::ostream& errors, const NextDisk& nextDisk = {});

}  // namespace quorv::vorn
