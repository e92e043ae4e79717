// tree-bench: builds the directory tree's table of drive C: as the Tab box
// does (walk from the root, then sort), for timing against
// `find DIR -type d | sort` side by side.
//
//   tree-bench HOST_DIR
//
// Drive C: is HOST_DIR. Prints the number of subdirectories in the table.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos/Dos.h"
#include "zentrel/info/TreeTable.h"

int main(int argc, char** argv) {
  using namespace quorv;
  if (argc != 2) {
    std::fputs("usage: tree-bench HOST_DIR\n", stderr);
    return 2;
  }
  dos::DriveMap drives;
  drives.Root('C') = argv[1];
  const dos::Dos dos(drives);
  std::vector<std::string> table;
  const zentrel::tree::WalkResult walk = zentrel::tree::BuildTreeTable(table, "C:", dos);
  std::printf("%d\n", walk.count - 1);
  return walk.count > 1 ? 0 : 1;
}
