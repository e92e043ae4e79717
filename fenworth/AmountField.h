#pragma once

#include "fenworth/State.h"

namespace quorv::fenworth {

// When Enter accepts an item.
enum class Acceptance {
  Positive,       // value > 0
  AtLeastOne,     // value >= 1
  BelowPurchase,  // value < the value of the first item's entry text
  Always,         // any value
  NotAboveTotal,  // payments made: not above the total, then 0 or at least 1
};

// What Enter does on an empty entry text.
enum class EmptyEnter {
  Ignored,       // the value 0 fails the rule anyway
  ZeroThenTest,  // shows "0", then the rule decides
  ZeroAccepted,  // shows "0" and accepts it
};

// Keys refused because of the value they would make.
enum class TypingLimit {
  None,
  AtMost100,    // the value with the key added must not exceed 100
  SavingsRate,  // a digit making more than 50, or any key making more than 100
};

// One of the sixteen amount fields of the active screens.
struct Member {
  int maxLength;
  Acceptance acceptance;
  EmptyEnter emptyEnter;
  TypingLimit limit;
};

const Member& MemberAt(ActiveScreen screen, int itemRow);

}  // namespace quorv::fenworth
