#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace quorv::dos {
class Dos;
}

namespace quorv::quelma {

// The whole program: picks the drive from the arguments, asks the disk-free
// query and writes the report to `out`. A drive without a disk (or one that
// does not exist) has no disk-free record: then nothing goes to `out`, a line
// "Drive A: not ready" goes to `errors`, and the exit status is 1.
int Run(std::span<const std::string_view> arguments, const dos::Dos& dos, std::ostream& out,
        std::ostream& errors);

}  // namespace quorv::quelma
