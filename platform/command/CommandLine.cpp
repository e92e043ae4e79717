#include "platform/command/CommandLine.h"

#include "platform/dos/ShortNames.h"

namespace quorv {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Reads the file name of a redirection starting at `at`; it ends at a blank or
// the next redirection.
std::string TakeTarget(std::string_view line, std::size_t& at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  const std::size_t start = at;
  while (at < line.size() && !IsBlank(line[at]) && line[at] != '>' && line[at] != '<') ++at;
  return std::string(line.substr(start, at - start));
}

// Built-ins whose word may run straight into its argument: CD\DOS, CD..
bool RunsIntoPath(std::string_view word) {
  const std::string upper = dos::ToUpperAscii(word);
  return upper == "CD" || upper == "CHDIR" || upper == "MD" || upper == "RD";
}

}  // namespace

bool IsDosDelimiter(char c) {
  return IsBlank(c) || c == ',' || c == ';' || c == '=';
}

CommandLine ParseCommandLine(std::string_view line) {
  CommandLine result;
  // Take out the redirections; what is left is the command and its tail.
  std::string rest;
  for (std::size_t at = 0; at < line.size();) {
    const char c = line[at];
    if (c != '>' && c != '<') {
      rest += c;
      ++at;
      continue;
    }
    const bool isInput = c == '<';
    const bool isAppend = !isInput && at + 1 < line.size() && line[at + 1] == '>';
    at += isAppend ? 2 : 1;
    std::string target = TakeTarget(line, at);
    if (target.empty()) result.syntaxError = true;
    if (isInput) {
      result.input = std::move(target);
    } else {
      result.output = std::move(target);
      result.append = isAppend;
    }
    rest += ' ';  // a redirection separates words like a blank
  }

  std::string_view text = TrimBlanks(rest);
  std::size_t end = 0;
  while (end < text.size() && !IsDosDelimiter(text[end]) && text[end] != '/') ++end;
  std::string_view word = text.substr(0, end);
  // "CD\DOS", "CD..": the built-in's name stops where its path begins.
  for (std::size_t cut = 1; cut < word.size(); ++cut) {
    if ((word[cut] == '\\' || word[cut] == '.') && RunsIntoPath(word.substr(0, cut))) {
      end = cut;
      word = word.substr(0, cut);
      break;
    }
  }
  result.name = std::string(word);
  std::string_view tail = text.substr(end);
  // The delimiter right after the name belongs to neither.
  if (!tail.empty() && IsDosDelimiter(tail.front())) tail.remove_prefix(1);
  result.tail = std::string(TrimBlanks(tail));

  std::size_t at = 0;
  const std::string_view args = result.tail;
  while (at < args.size()) {
    while (at < args.size() && IsBlank(args[at])) ++at;
    const std::size_t start = at;
    while (at < args.size() && !IsBlank(args[at])) ++at;
    if (at > start) result.arguments.emplace_back(args.substr(start, at - start));
  }
  return result;
}

std::vector<std::string> DelimitedWords(std::string_view tail) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  };
  for (const char c : tail) {
    if (IsDosDelimiter(c)) {
      flush();
    } else {
      if (c == '/') flush();
      word += c;
    }
  }
  flush();
  return words;
}

}  // namespace quorv
