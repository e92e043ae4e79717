// ZR: the directory lister. "ZR C:\DOS\*.*" writes the listing of a directory
// on standard output, as the file manager reads it into a pane.
#include <cstdio>
#include <string>

#include "companions/zr/ZrListing.h"
#include "platform/dos/StartingDos.h"

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "";
  try {
    quorv::dos::Dos dos = quorv::dos::StartingDos();
    const std::string listing = quorv::zr::Listing(dos, path);
    if (std::fwrite(listing.data(), 1, listing.size(), stdout) != listing.size() ||
        std::fflush(stdout) != 0) {
      std::fprintf(stderr, "ZR: cannot write the listing\n");
      return 1;
    }
  } catch (const quorv::DosError& error) {
    std::fprintf(stderr, "%s\n", quorv::dos::ErrorDescription(error.number).c_str());
    return 1;
  }
  return 0;
}
