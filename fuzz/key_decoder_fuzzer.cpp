// The terminal input decoder over arbitrary bytes in arbitrary chunks: it must
// give only keys and mouse events a PC could give, keep the held buttons in
// step with the reports, forget every partial sequence on Flush, and (without
// Esc, whose meaning depends on timing) decode the same whatever the chunks.
#include <variant>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/Page.h"
#include "platform/terminal/KeyDecoder.h"

namespace {

using quorv::InputEvent;
using quorv::KeyDecoder;
using quorv::KeyEvent;
using quorv::MouseEvent;

void Drain(KeyDecoder& decoder, std::vector<InputEvent>& events) {
  while (auto event = decoder.Next()) {
    if (const auto* mouse = std::get_if<MouseEvent>(&*event)) {
      FUZZ_CHECK(mouse->column >= 1 && mouse->column <= quorv::kColumns);
      FUZZ_CHECK(mouse->row >= 1 && mouse->row <= quorv::kRows);
      FUZZ_CHECK(mouse->buttons >= 0 && mouse->buttons <= 7);
    } else {
      const KeyEvent key = std::get<KeyEvent>(*event);
      FUZZ_CHECK(key.ch == 0 || key.scan == 0);  // a character or an extended key
      FUZZ_CHECK(key.ch != 0 || key.scan != 0);
    }
    events.push_back(*event);
  }
  FUZZ_CHECK(!decoder.HasEvent());
}

void CheckHeldButtons(const KeyDecoder& decoder, const std::vector<InputEvent>& events) {
  FUZZ_CHECK(decoder.HeldButtons() >= 0 && decoder.HeldButtons() <= 7);
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    if (const auto* mouse = std::get_if<MouseEvent>(&*it)) {
      FUZZ_CHECK(mouse->buttons == decoder.HeldButtons());
      return;
    }
  }
  FUZZ_CHECK(decoder.HeldButtons() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorv::fuzz::Bytes input(data, size);
  const bool utf8 = (input.Byte() & 1) != 0;
  // The rest is chunks: a length byte, then that many bytes; a length of 0
  // means the terminal fell silent (Flush).
  struct Chunk {
    std::string_view bytes;
    bool flush = false;
  };
  std::vector<Chunk> chunks;
  bool hasEsc = false;
  while (!input.empty()) {
    const std::uint8_t length = input.Byte();
    if (length == 0) {
      chunks.push_back({{}, true});
      continue;
    }
    const std::string_view bytes = input.Take(length);
    hasEsc = hasEsc || bytes.find('\x1b') != std::string_view::npos;
    chunks.push_back({bytes, false});
  }

  KeyDecoder decoder(utf8);
  std::vector<InputEvent> events;
  for (const Chunk& chunk : chunks) {
    if (chunk.flush) {
      decoder.Flush();
      FUZZ_CHECK(!decoder.PendingDelay().has_value());
    } else {
      decoder.Feed(chunk.bytes);
      if (const auto delay = decoder.PendingDelay()) FUZZ_CHECK(*delay > 0 && *delay <= 1);
    }
    Drain(decoder, events);
  }
  decoder.Flush();
  FUZZ_CHECK(!decoder.PendingDelay().has_value());
  Drain(decoder, events);
  CheckHeldButtons(decoder, events);

  if (!hasEsc) {
    // The same bytes with each stretch between two silences fed whole.
    KeyDecoder whole(utf8);
    std::vector<InputEvent> wholeEvents;
    std::string stretch;
    for (const Chunk& chunk : chunks) {
      if (!chunk.flush) {
        stretch += chunk.bytes;
        continue;
      }
      whole.Feed(stretch);
      whole.Flush();
      stretch.clear();
      Drain(whole, wholeEvents);
    }
    whole.Feed(stretch);
    whole.Flush();
    Drain(whole, wholeEvents);
    FUZZ_CHECK(wholeEvents == events);
  }
  return 0;
}
