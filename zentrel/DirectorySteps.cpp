#include "zentrel/Commands.h"

namespace quorv::zentrel {

std::optional<Next> DirectoryStep(Zentrel&, Next) {
  return std::nullopt;
}

std::optional<Next> DirectoryHandler(Zentrel&, int) {
  return std::nullopt;
}

}  // namespace quorv::zentrel
