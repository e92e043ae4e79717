#include "fenworth/Printout.h"

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fenworth/Arithmetic.h"
#include "fenworth/BalanceList.h"
#include "fenworth/Drawing.h"
#include "fenworth/Keys.h"
#include "fenworth/NumberText.h"
#include "platform/dos/DosError.h"
#include "platform/dos/DriveMap.h"
#include "platform/printer/Printer.h"

namespace quorv::fenworth {
namespace {

// The fixed texts of one screen's printout.
struct PrintoutTexts {
  std::string_view title;
  std::array<std::string_view, 4> itemLabels;
  std::string_view heading;
};

const PrintoutTexts& TextsOf(ActiveScreen screen) {
  static const PrintoutTexts kLoan = {"    LOAN",
                                      {"PURCHASE AMOUNT    $ ", "DOWN PAYMENT       $ ",
                                       "MONTHS OF LOAN     # ", "INTEREST RATE      % "},
                                      "LOAN TOTALS"};
  static const PrintoutTexts kLoanByPayment = {"    LOAN BY PAYMENT",
                                               {"MONTHLY PAYMENT    $ ", "DOWN PAYMENT       $ ",
                                                "MONTHS OF LOAN     # ", "INTEREST RATE      % "},
                                               "LOAN TOTALS"};
  static const PrintoutTexts kEarlyPayoff = {"    EARLY PAYOFF",
                                             {"MONTHLY PAYMENT    $ ", "TOTAL # OF PAYMENTS  ",
                                              "# OF PAYMENTS MADE   ", "INTEREST RATE      % "},
                                             "PAYOFF TOTALS"};
  static const PrintoutTexts kSavings = {"    SAVINGS",
                                         {"AMOUNT IN ACCOUNT  $ ", "MONTHLY DEPOSIT    $ ",
                                          "MONTHS OF ACCOUNT  # ", "INTEREST RATE      % "},
                                         "SAVINGS TOTALS"};
  switch (screen) {
    case ActiveScreen::Loan:
      return kLoan;
    case ActiveScreen::LoanByPayment:
      return kLoanByPayment;
    case ActiveScreen::EarlyPayoff:
      return kEarlyPayoff;
    case ActiveScreen::Savings:
      break;
  }
  return kSavings;
}

// What item lines 2 to 4 print after the item.
std::array<std::string, 3> ResultParts(const FenworthState& state) {
  switch (state.CurrentScreen) {
    case ActiveScreen::Loan: {
      const LoanResults& r = state.Loan;
      return {NumberItem(state.ItemValues[2]) + "PAYMENTS OF $" + NumberItem(r.payment),
              "TOTAL INTEREST  $" + NumberItem(r.totalInterest),
              "TOTAL AMOUNT    $" + NumberItem(r.totalAmount)};
    }
    case ActiveScreen::LoanByPayment: {
      const LoanByPaymentResults& r = state.LoanByPayment;
      return {"LOAN AMOUNT     $" + NumberItem(r.loanAmount),
              "TOTAL INTEREST  $" + NumberItem(r.totalInterest),
              "TOTAL AMOUNT    $" + NumberItem(r.totalAmount)};
    }
    case ActiveScreen::EarlyPayoff: {
      const EarlyPayoffResults& r = state.EarlyPayoff;
      return {"TOTAL PAYOFF    $" + NumberItem(r.payoff),
              "AMOUNT PAID     $" + NumberItem(r.amountPaid),
              "INTEREST SAVED  $" + NumberItem(r.interestSaved)};
    }
    case ActiveScreen::Savings:
      break;
  }
  const SavingsResults& r = state.Savings;
  return {"TOTAL DEPOSITS  $" + NumberItem(r.totalDeposits),
          "TOTAL INTEREST  $" + NumberItem(r.totalInterest),
          "TOTAL AMOUNT    $" + NumberItem(r.totalAmount) +
              "    COMPOUNDED/YEAR =" + NumberItem(state.Compounded)};
}

// Blanks after the text up to the given length; none when it is that long already.
std::string PaddedTo(std::string text, std::size_t length) {
  if (text.size() < length) text.append(length - text.size(), ' ');
  return text;
}

// The printer of the context, or the one in force. A setting that cannot be
// read is no printer at all, so printing fails and says so.
PrinterSetting PrinterSettingOf(const Fenworth& ctx) {
  if (ctx.printerSetting) return *ctx.printerSetting;
  const std::filesystem::path installDir = dos::LoadDriveMap().installDir;
  PrinterSetting setting;
  try {
    setting = PrinterSettingInForce(installDir);
  } catch (const std::invalid_argument&) {
    return PrinterSetting{};
  }
  // The default printer is a file in the install directory; make sure it can be made.
  if (setting.kind == PrinterSetting::Kind::File && setting.file.parent_path() == installDir) {
    std::error_code ignored;
    std::filesystem::create_directories(installDir, ignored);
  }
  return setting;
}

void WriteInstructions(Screen& screen, const std::array<std::string_view, 3>& lines) {
  for (int i = 0; i < 3; ++i) WriteAt(screen, 19 + i, 5, lines[static_cast<std::size_t>(i)], 15, 4);
}

void ShowBalanceQuestion(Screen& screen) {
  WriteInstructions(
      screen, {" Print out a per month balance?  ", Spaces(29), "            Yes or No        "});
  WriteAt(screen, 21, 17, "Y", 14, 4);
  WriteAt(screen, 21, 24, "N", 14, 4);
}

// Y or y: true; N, n or Esc: false; every other key is ignored.
bool WantsBalanceList(Console& console) {
  for (;;) {
    const std::string key = console.ReadKey();
    if (key == "Y" || key == "y") return true;
    if (key == "N" || key == "n" || key == kEsc) return false;
    if (key.empty()) console.WaitForInput();
  }
}

void PrintBalanceList(Printer& printer, const FenworthState& state) {
  const std::vector<double> balances = MonthlyBalances(state.Loan.loanAmount, state.ItemValues[3],
                                                       state.Loan.payment, state.ItemValues[2]);
  printer.PrinterWriteLine("    Balance each month");
  for (const std::string& entry : BalanceEntries(balances)) printer.PrinterWrite(entry);
  printer.PrinterWriteLine("\f");
}

// The lines of a screen's printout, without their line ends: an empty line, the
// title, the four item lines and an empty line.
std::vector<std::string> PrintoutLines(const FenworthState& state) {
  const PrintoutTexts& texts = TextsOf(state.CurrentScreen);
  const std::array<std::string, 3> results = ResultParts(state);
  std::vector<std::string> lines = {"", std::string(texts.title)};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string item = "    " + std::string(texts.itemLabels[i]) + state.EntryTexts[i];
    if (i == 0) {
      lines.push_back(PaddedTo(item, 53) + std::string(texts.heading));
    } else {
      // The LOAN month count is a number item with a blank in front: one column earlier.
      const bool loanCount = i == 1 && state.CurrentScreen == ActiveScreen::Loan;
      lines.push_back(PaddedTo(item, loanCount ? 43 : 44) + results[i - 1]);
    }
  }
  lines.emplace_back();
  return lines;
}

void WriteLoanInstructions(Screen& screen) {
  WriteInstructions(screen, {"Input the loan amounts and then", "press enter. Make corrections",
                             "with the back space key."});
}

void PrintRun(Fenworth& ctx) {
  Screen& screen = ctx.screen;
  const bool loan = ctx.state.CurrentScreen == ActiveScreen::Loan;
  if (loan) ShowBalanceQuestion(screen);
  ctx.console.Present();  // the question shows while the printer works
  ConsolePrintWatch watch(ctx.console);
  Printer printer(PrinterSettingOf(ctx), watch);
  try {
    for (const std::string& line : PrintoutLines(ctx.state)) printer.PrinterWriteLine(line);
    if (loan) {
      if (WantsBalanceList(ctx.console)) PrintBalanceList(printer, ctx.state);
      WriteLoanInstructions(screen);
    }
    printer.EndJob();
  } catch (const PrintStopped&) {
    // Esc while the printer kept the program waiting: the run ends as an answer
    // of No would, with nothing to report.
    if (loan) WriteLoanInstructions(screen);
  }
}

// The printer handler: the message flashes, 5 seconds on and 1 off, until a
// key is pressed; that key is used up.
void PrinterNotReady(Fenworth& ctx) {
  Console& console = ctx.console;
  console.FlushKeys();
  for (;;) {
    WriteAt(ctx.screen, 24, 51, "PRINTER NOT READY!", 0, 15);
    console.Sleep(5);
    WriteAt(ctx.screen, 24, 51, Spaces(18), 5, 5);
    console.Sleep(1);
    if (!console.ReadKey().empty()) return;
  }
}

}  // namespace

void PrintResults(Fenworth& ctx) {
  try {
    PrintRun(ctx);
  } catch (const DosError&) {
    PrinterNotReady(ctx);
  } catch (const ArithmeticFailure&) {
    PrinterNotReady(ctx);
  } catch (const std::logic_error&) {
    if (!ctx.slipsAreErrors) throw;
    PrinterNotReady(ctx);
  }
}

}  // namespace quorv::fenworth
