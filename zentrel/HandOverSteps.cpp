#include "zentrel/Commands.h"

namespace quorv::zentrel {

std::optional<Next> HandOverStep(Zentrel&, Next) {
  return std::nullopt;
}

std::optional<Next> HandOverHandler(Zentrel&, int) {
  return std::nullopt;
}

}  // namespace quorv::zentrel
