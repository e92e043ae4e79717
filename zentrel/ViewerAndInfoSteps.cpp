#include "zentrel/Commands.h"

namespace quorv::zentrel {

std::optional<Next> ViewerAndInfoStep(Zentrel&, Next) {
  return std::nullopt;
}

std::optional<Next> ViewerAndInfoHandler(Zentrel&, int) {
  return std::nullopt;
}

}  // namespace quorv::zentrel
