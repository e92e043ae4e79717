// The settings files of the platform: drives.conf (drive directories and
// labels) and the printer setting. A drive is a directory given absolutely or
// none; a label is at most 11 characters DOS can hold; a printer command is
// program words split on blanks, never a shell line.
#include <stdexcept>

#include "fuzz/FuzzSupport.h"
#include "platform/dos/DriveMap.h"
#include "platform/printer/PrinterSetting.h"

namespace {

using namespace quorv;

void CheckLabel(const std::string& label) {
  FUZZ_CHECK(label.size() <= 11);
  for (const char c : label) {
    const auto byte = static_cast<unsigned char>(c);
    FUZZ_CHECK(byte >= 0x20 && byte < 0x7F);
    FUZZ_CHECK(!(c >= 'a' && c <= 'z'));
    FUZZ_CHECK(std::string_view("*?/\\|.,;:+=<>[]\"").find(c) == std::string_view::npos);
  }
  FUZZ_CHECK(label.empty() || (label.front() != ' ' && label.back() != ' '));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes input(data, size);
  const std::uint8_t fixed = input.Byte();
  const std::string_view text = input.Rest();

  dos::DriveMap map;
  std::array<bool, dos::kDriveCount> rootFixed{};
  std::array<bool, dos::kDriveCount> labelFixed{};
  for (int i = 0; i < dos::kDriveCount; ++i) {
    rootFixed[i] = (fixed >> i) & 1;
    labelFixed[i] = (fixed >> (i + 3)) & 1;
    if (rootFixed[i]) map.roots[i] = "/fixed";
    if (labelFixed[i]) map.labels[i] = "FIXED";
  }
  dos::ApplyDrivesConf(text, "/home/user", map, rootFixed, labelFixed);
  for (int i = 0; i < dos::kDriveCount; ++i) {
    if (rootFixed[i]) FUZZ_CHECK(map.roots[i] == "/fixed");
    if (labelFixed[i]) FUZZ_CHECK(map.labels[i] == "FIXED");
    FUZZ_CHECK(map.roots[i].empty() || map.roots[i].is_absolute());
    CheckLabel(map.labels[i]);
  }
  CheckLabel(dos::NormalizeLabel(text));

  try {
    const PrinterSetting setting = ParsePrinterSetting(text);
    switch (setting.kind) {
      case PrinterSetting::Kind::File:
        FUZZ_CHECK(!setting.file.empty());
        break;
      case PrinterSetting::Kind::Command:
        FUZZ_CHECK(!setting.command.empty());
        for (const std::string& word : setting.command) {
          FUZZ_CHECK(!word.empty());
          FUZZ_CHECK(word.find_first_of(" \t") == std::string::npos);
        }
        break;
      case PrinterSetting::Kind::None:
        break;
    }
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
