#include "platform/dos/ShortNames.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <unordered_set>

namespace quorv::dos {

namespace {

constexpr std::size_t kBaseWidth = 8;
constexpr std::size_t kExtensionWidth = 3;

bool IsWildcard(char c) {
  return c == '?' || c == '*';
}

char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Checks base and extension of an 8.3 text, with wildcards when allowed.
bool IsValidEightThree(std::string_view name, bool wildcards) {
  if (name.empty() || name == "." || name == "..") return false;
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty() || base.size() > kBaseWidth || extension.size() > kExtensionWidth) return false;
  // "NAME." is a name with an empty extension only as a pattern.
  if (dot != std::string_view::npos && extension.empty() && !wildcards) return false;
  auto valid = [wildcards](char c) { return IsShortNameChar(c) || (wildcards && IsWildcard(c)); };
  return std::all_of(base.begin(), base.end(), valid) &&
         std::all_of(extension.begin(), extension.end(), valid);
}

// The upper-cased, cleaned base and extension an alias is made of.
struct AliasBasis {
  std::string base;
  std::string extension;
};

AliasBasis BasisOf(std::string_view hostName) {
  std::string cleaned;
  cleaned.reserve(hostName.size());
  for (char c : hostName) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      if (byte < 0xC0) continue;  // one '_' per multi-byte character
      cleaned += '_';
    } else if (c != ' ') {
      cleaned += UpperAscii(c);
    }
  }
  cleaned.erase(0, cleaned.find_first_not_of('.'));
  if (cleaned.find_first_not_of('.') == std::string::npos) cleaned.clear();
  const std::size_t lastDot = cleaned.rfind('.');
  AliasBasis basis;
  if (lastDot == std::string::npos) {
    basis.base = cleaned;
  } else {
    basis.base = cleaned.substr(0, lastDot);
    basis.extension = cleaned.substr(lastDot + 1, kExtensionWidth);
    std::erase(basis.base, '.');
  }
  auto clean = [](std::string& field) {
    for (char& c : field) {
      if (!IsShortNameChar(c)) c = '_';
    }
  };
  clean(basis.base);
  clean(basis.extension);
  if (basis.base.empty()) basis.base = "_";
  return basis;
}

std::uint64_t HashOf(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Alias forms tried in turn: base cut to 4 with a 3-character tail, then 3 and
// 4, 2 and 5, 1 and 6; each form is probed a few times before the next, so a
// directory crowded with one base still finishes in linear time.
constexpr std::size_t kFirstTailLength = 3;
constexpr std::size_t kLastTailLength = 6;
constexpr int kProbesPerForm = 16;

std::string TailText(std::uint64_t value, std::size_t length) {
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string tail(length, '0');
  for (std::size_t i = length; i-- > 0;) {
    tail[i] = kDigits[value % 36];
    value /= 36;
  }
  return tail;
}

std::string AliasFor(const std::string& hostName, std::unordered_set<std::string>& taken) {
  const AliasBasis basis = BasisOf(hostName);
  const std::string dotExtension = basis.extension.empty() ? "" : "." + basis.extension;
  std::uint64_t hash = HashOf(hostName);
  for (std::size_t tailLength = kFirstTailLength;; ++tailLength) {
    std::uint64_t space = 1;
    for (std::size_t i = 0; i < tailLength; ++i) space *= 36;
    const std::string prefix = basis.base.substr(0, kBaseWidth - 1 - tailLength);
    const bool lastForm = tailLength == kLastTailLength;
    for (std::uint64_t probe = 0; lastForm || probe < kProbesPerForm; ++probe) {
      std::string alias =
          prefix + "~" + TailText((hash + probe) % space, tailLength) + dotExtension;
      if (taken.insert(alias).second) return alias;
    }
    hash = hash * 0x9E3779B97F4A7C15ull + 1;  // a fresh start for the next form
  }
}

}  // namespace

bool IsShortNameChar(char c) {
  static constexpr auto kAllowed = [] {
    std::array<bool, 256> allowed{};
    for (int code = '0'; code <= '9'; ++code) allowed[static_cast<std::size_t>(code)] = true;
    for (int code = 'A'; code <= 'Z'; ++code) allowed[static_cast<std::size_t>(code)] = true;
    for (int code = 'a'; code <= 'z'; ++code) allowed[static_cast<std::size_t>(code)] = true;
    for (const char sign : std::string_view("!#$%&'()-@^_`{}~"))
      allowed[static_cast<unsigned char>(sign)] = true;
    return allowed;
  }();
  return kAllowed[static_cast<unsigned char>(c)];
}

bool IsValidShortName(std::string_view name) {
  return name.find('.') != 0 && IsValidEightThree(name, false);
}

bool IsValidPattern(std::string_view pattern) {
  return IsValidEightThree(pattern, true);
}

std::string ToUpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

std::vector<std::string> AssignDosNames(const std::vector<std::string>& hostNames) {
  std::vector<std::string> dosNames(hostNames.size());
  // Valid 8.3 names first: each upper-case form goes to one keeper. The
  // keepers are found through a table of indexes (open addressing), which
  // needs no storage of its own per name.
  constexpr std::uint32_t kFree = ~std::uint32_t{0};
  const std::size_t slotCount = std::bit_ceil(hostNames.size() * 2 + 1);
  std::vector<std::uint32_t> keepers(slotCount, kFree);
  std::vector<std::size_t> needAlias;
  for (std::size_t i = 0; i < hostNames.size(); ++i) {
    const std::string& name = hostNames[i];
    if (!IsValidShortName(name)) {
      needAlias.push_back(i);
      continue;
    }
    dosNames[i] = ToUpperAscii(name);
    const std::string& upper = dosNames[i];
    std::size_t slot = std::hash<std::string>{}(upper) & (slotCount - 1);
    while (keepers[slot] != kFree && dosNames[keepers[slot]] != upper)
      slot = (slot + 1) & (slotCount - 1);
    if (keepers[slot] == kFree) {
      keepers[slot] = static_cast<std::uint32_t>(i);
      continue;
    }
    const std::size_t keeper = keepers[slot];
    const std::string& held = hostNames[keeper];
    const bool newWins = name == upper || (held != upper && name < held);
    const std::size_t loser = newWins ? keeper : i;
    if (newWins) keepers[slot] = static_cast<std::uint32_t>(i);
    needAlias.push_back(loser);
  }
  // The names taken matter only to aliases; most directories need none.
  std::unordered_set<std::string> taken;
  if (!needAlias.empty()) {
    taken.reserve(hostNames.size() * 2);
    for (const std::uint32_t keeper : keepers)
      if (keeper != kFree) taken.insert(dosNames[keeper]);
  }
  // Aliases in byte order of host names, so that collisions settle the same
  // way whatever order the host directory reports.
  std::sort(needAlias.begin(), needAlias.end(),
            [&](std::size_t a, std::size_t b) { return hostNames[a] < hostNames[b]; });
  for (std::size_t index : needAlias) dosNames[index] = AliasFor(hostNames[index], taken);
  return dosNames;
}

namespace {

// One field of a name against the same field of a pattern, FCB style.
bool FieldMatches(std::string_view field, std::string_view pattern, std::size_t width) {
  bool star = false;
  for (std::size_t i = 0; i < width; ++i) {
    char p = ' ';
    if (!star && i < pattern.size()) {
      p = pattern[i];
      if (p == '*') star = true;
    }
    if (star || p == '?') continue;
    const char n = i < field.size() ? field[i] : ' ';
    if (UpperAscii(p) != UpperAscii(n)) return false;
  }
  return field.size() <= width || star;
}

}  // namespace

bool MatchesPattern(std::string_view dosName, std::string_view pattern) {
  std::string_view base = dosName;
  std::string_view extension;
  if (dosName != "." && dosName != "..") {
    const std::size_t dot = dosName.find('.');
    if (dot != std::string_view::npos) {
      base = dosName.substr(0, dot);
      extension = dosName.substr(dot + 1);
    }
  }
  const std::size_t patternDot = pattern.find('.');
  const std::string_view patternBase = pattern.substr(0, patternDot);
  const std::string_view patternExtension =
      patternDot == std::string_view::npos ? std::string_view{} : pattern.substr(patternDot + 1);
  if (base == "." || base == "..") {
    return FieldMatches("", patternExtension, kExtensionWidth) &&
           (patternBase.find('*') == 0 || patternBase == base ||
            (patternBase.size() >= base.size() &&
             patternBase.find_first_not_of('?') == std::string_view::npos));
  }
  return FieldMatches(base, patternBase, kBaseWidth) &&
         FieldMatches(extension, patternExtension, kExtensionWidth);
}

}  // namespace quorv::dos
