// 8.3 names of a directory of arbitrary host names: every name gets a valid,
// unique DOS name; a valid unique 8.3 name keeps its own; the result does not
// depend on the order the host reports the names in, and one name's alias does
// not change when an unrelated name joins. Wildcard matching never crashes and
// "*.*" matches every DOS name.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/dos/ShortNames.h"

namespace {

using namespace quorv;

std::map<std::string, std::string> Assigned(const std::vector<std::string>& names) {
  const std::vector<std::string> dosNames = dos::AssignDosNames(names);
  FUZZ_CHECK(dosNames.size() == names.size());
  std::map<std::string, std::string> byHost;
  for (std::size_t i = 0; i < names.size(); ++i) byHost[names[i]] = dosNames[i];
  return byHost;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes input(data, size);
  const std::string pattern(input.Until('/'));
  // Host names: the rest split at '/' (which no host name holds); no NUL, no
  // "." or "..", each name once, as a directory lists them.
  std::vector<std::string> names;
  std::set<std::string> seen;
  while (!input.empty()) {
    std::string name(input.Until('/'));
    std::erase(name, '\0');
    if (name.empty() || name == "." || name == ".." || !seen.insert(name).second) continue;
    names.push_back(std::move(name));
  }

  const std::vector<std::string> dosNames = dos::AssignDosNames(names);
  FUZZ_CHECK(dosNames.size() == names.size());
  std::set<std::string> unique;
  std::map<std::string, int> validUpper;  // how many names share a valid upper-case form
  for (const std::string& name : names) {
    if (dos::IsValidShortName(name)) ++validUpper[dos::ToUpperAscii(name)];
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& dosName = dosNames[i];
    FUZZ_CHECK(dos::IsValidShortName(dosName));
    FUZZ_CHECK(dosName == dos::ToUpperAscii(dosName));
    FUZZ_CHECK(unique.insert(dosName).second);
    FUZZ_CHECK(dos::MatchesPattern(dosName, "*.*"));
    FUZZ_CHECK(dos::MatchesPattern(dosName, dosName));
    if (dos::IsValidShortName(names[i]) && validUpper[dos::ToUpperAscii(names[i])] == 1) {
      FUZZ_CHECK(dosName == dos::ToUpperAscii(names[i]));
    }
    (void)dos::MatchesPattern(dosName, pattern);
  }

  // The host's order does not matter.
  std::vector<std::string> reversed(names.rbegin(), names.rend());
  const std::map<std::string, std::string> forward = Assigned(names);
  FUZZ_CHECK(Assigned(reversed) == forward);

  // A name that needed no collision settling keeps its alias when another
  // name leaves the directory.
  if (names.size() >= 2) {
    std::vector<std::string> fewer(names.begin(), names.end() - 1);
    const std::map<std::string, std::string> after = Assigned(fewer);
    const std::string& first = names.front();
    if (!dos::IsValidShortName(first) && forward.at(first).find('~') == 5) {
      // A three-character tail: the first form, taken before any collision.
      bool collided = false;
      for (const auto& [host, alias] : forward) {
        if (host != first && alias.substr(0, 4) == forward.at(first).substr(0, 4)) collided = true;
      }
      if (!collided) FUZZ_CHECK(after.at(first) == forward.at(first));
    }
  }

  (void)dos::IsValidPattern(pattern);
  for (const std::string& name : names) (void)dos::MatchesPattern(name, pattern);
  return 0;
}
