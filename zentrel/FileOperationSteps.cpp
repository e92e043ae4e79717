#include "zentrel/Commands.h"

namespace quorv::zentrel {

std::optional<Next> FileOperationStep(Zentrel&, Next) {
  return std::nullopt;
}

std::optional<Next> FileOperationHandler(Zentrel&, int) {
  return std::nullopt;
}

}  // namespace quorv::zentrel
