/*
 * Waits for an answer to a box question, matching either a single-character key or a click inside
 * a choice's zone against the choices in order.
 */
#include "zentrel/shell/AnswerWait.h"

#include <optional>

#include "zentrel/shell/KeyOrClick.h"

namespace quorv::zentrel {

Reply AwaitReply(Zentrel& z, std::span<const DialogChoice> choices) {
  return AwaitKeyOrClick(z, [&](const KeyOrClick& input) -> std::optional<Reply> {
    for (const DialogChoice& choice : choices) {
      // Clicks match on row and column span alone; keys match on keys.
      if (input.IsClick()) {
        // The first matching choice wins when zones or keys overlap.
        if (choice.row == input.row && input.column >= choice.firstColumn &&
            input.column <= choice.lastColumn)
          return Reply{choice.answer, true};
      } else if (input.key.size() == 1 &&
                 choice.keys.find(input.key[0]) != std::string_view::npos) {
        return Reply{choice.answer, false};
      }
    }
    return std::nullopt;  // an extended key or a click elsewhere answers nothing
  });
}

Answer AwaitAnswer(Zentrel& z, std::span<const DialogChoice> choices) {
  return AwaitReply(z, choices).answer;
}

}  // namespace quorv::zentrel
