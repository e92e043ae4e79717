#pragma once

// The four video pages and what each holds.
namespace quorv::zentrel {

// Shown and written to: the screen the user sees.
constexpr int kScreenPage = 0;
// The empty main screen (frame and legend), drawn once; a full refresh
// starts from a copy of it, and nothing else draws on it.
constexpr int kFramePage = 1;
// The main screen saved while a box, menu or full-screen page is open; closing
// copies it back, so nothing draws on it meanwhile.
constexpr int kSavedPage = 2;
// Hidden scratch: drive probes and interpreter runs write here unseen, or show
// their command lines and messages here for a few seconds.
constexpr int kScratchPage = 3;

}  // namespace quorv::zentrel
