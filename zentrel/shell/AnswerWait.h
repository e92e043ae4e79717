#pragma once

#include <span>
#include <string_view>

#include "zentrel/shell/Zentrel.h"

// The answer to a question in a box: by a key, or by a click on its word.
namespace quorv::zentrel {

enum class Answer { Yes, All, No };

// One way to answer: any of the characters in keys, or either mouse button on
// row `row` between the two columns (row 0: no mouse zone).
struct DialogChoice {
  std::string_view keys;
  int row;
  int firstColumn;
  int lastColumn;
  Answer answer;
};

struct Reply {
  Answer answer;
  bool byMouse;  // the answer was clicked, not typed
};

// Waits for one of the choices; other keys and clicks are ignored, and an
// idle wait sleeps.
Reply AwaitReply(Zentrel& z, std::span<const DialogChoice> choices);
// The same when it does not matter how the answer came.
Answer AwaitAnswer(Zentrel& z, std::span<const DialogChoice> choices);

}  // namespace quorv::zentrel
