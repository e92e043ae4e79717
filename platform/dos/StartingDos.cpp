/*
 * Builds the starting DOS from the environment and falls back to the bare drive map when that
 * throws a DosError.
 */
#include "platform/dos/StartingDos.h"

namespace quorv::dos {

Dos StartingDos() {
  try {
    return Dos::FromEnvironment();
  } catch (const DosError&) {
    return Dos(LoadDriveMap());
  }
}

}  // namespace quorv::dos
