/*
 * Entry point: a command-line option is answered and the program exits before any terminal setup.
 * Help or version exits with 0, and an unknown argument exits with 2. With no arguments, it builds
 * the terminal stack and returns the result of fenworth::Run. Any std::exception becomes a stderr
 * message and exit code 1.
 */
#include <cstring>
#include <exception>
#include <iostream>

#include "fenworth/Fenworth.h"
#include "platform/Console.h"
#include "platform/Screen.h"
#include "platform/ShownText.h"
#include "platform/terminal/TerminalBackend.h"

int main(int argc, char** argv) {
  // Options are answered before the terminal is touched.
  for (int i = 1; i < argc; ++i) {
    // Every branch returns, so only argv[1] is ever examined.
    if (std::strcmp(argv[i], "--help") == 0) {
      std::cout << "Usage: fenworth\n"
                   "Loan and savings calculator: loan payments, loan amount by payment,\n"
                   "early payoff and savings interest, in an 80 x 25 terminal.\n"
                   "  --help     show this help and exit\n"
                   "  --version  show the version and exit\n";
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::cout << "fenworth " << QUORV_VERSION << "\n";
      return 0;
    }
    std::cerr << "fenworth: unknown argument '" << quorv::ShownText(argv[i]) << "' (try --help)\n";
    return 2;
  }
  try {
    // Declared first, the backend is destroyed last, after the console that refers to it.
    quorv::TerminalBackend backend;
    quorv::Screen screen;
    quorv::Console console(screen, backend);
    return quorv::fenworth::Run(console);
  } catch (const std::exception& e) {
    // The backend is gone by now, so the terminal is back to normal.
    std::cerr << "fenworth: " << quorv::ShownText(e.what()) << "\n";
    return 1;
  }
}
