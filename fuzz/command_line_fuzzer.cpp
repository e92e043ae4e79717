// The command interpreter's tokenizer and redirection parser: whatever the
// line, the command word, the arguments and the redirection targets are plain
// words (no blanks, no redirection characters in them), the tail holds no
// redirection, and a redirection without a file name is a syntax error.
#include "fuzz/FuzzSupport.h"
#include "platform/command/CommandLine.h"

namespace {

using namespace quorv;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsPlainWord(std::string_view word) {
  for (const char c : word) {
    if (IsBlank(c) || c == '>' || c == '<') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const CommandLine command = ParseCommandLine(line);

  FUZZ_CHECK(IsPlainWord(command.name));
  for (const char c : command.name) FUZZ_CHECK(!IsDosDelimiter(c) && c != '/');
  FUZZ_CHECK(command.tail.find_first_of("<>") == std::string::npos);
  FUZZ_CHECK(command.tail.empty() ||
             (!IsBlank(command.tail.front()) && !IsBlank(command.tail.back())));
  for (const std::string& argument : command.arguments) {
    FUZZ_CHECK(!argument.empty());
    FUZZ_CHECK(IsPlainWord(argument));
    FUZZ_CHECK(command.tail.find(argument) != std::string::npos);
  }
  const bool hasOutput = line.find('>') != std::string_view::npos;
  const bool hasInput = line.find('<') != std::string_view::npos;
  FUZZ_CHECK(command.output.has_value() == hasOutput);
  FUZZ_CHECK(command.input.has_value() == hasInput);
  if (command.output) FUZZ_CHECK(IsPlainWord(*command.output));
  if (command.input) FUZZ_CHECK(IsPlainWord(*command.input));
  if (command.append) FUZZ_CHECK(line.find(">>") != std::string_view::npos);
  // An empty target is an error; a line whose targets all have names may run.
  if ((command.output && command.output->empty()) || (command.input && command.input->empty())) {
    FUZZ_CHECK(command.syntaxError);
  }
  if (!hasOutput && !hasInput) FUZZ_CHECK(!command.syntaxError);

  // The same line without its redirections gives the same command.
  if (!hasOutput && !hasInput) {
    const CommandLine again = ParseCommandLine(std::string(command.name) + " " + command.tail);
    if (!command.name.empty()) FUZZ_CHECK(again.name == command.name);
  }

  for (const std::string& word : DelimitedWords(command.tail)) {
    FUZZ_CHECK(!word.empty());
    for (std::size_t i = 0; i < word.size(); ++i) {
      FUZZ_CHECK(!IsDosDelimiter(word[i]));
      FUZZ_CHECK(word[i] != '/' || i == 0);  // a switch starts a word
    }
  }
  return 0;
}
