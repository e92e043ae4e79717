/*
 * Flips the sort setting between 0 and 1, writes it to SORTOPT.DAT as one number line, then asks
 * for a full refresh.
 */
#include "zentrel/shell/SortOption.h"

#include "zentrel/shell/DosLink.h"

namespace quorv::zentrel {

Next ToggleSort(Zentrel& z) {
  ZentrelState& s = z.s;
  z.MouseHide();
  z.handler = Handler::ReportError;
  z.link.OpenOutput(s.InstallDir + "\\SORTOPT.DAT");
  // Any other value is written back unchanged.
  if (s.SortOn == 0) {
    s.SortOn = 1;
  } else if (s.SortOn == 1) {
    s.SortOn = 0;
  }
  // One printed-number line: sign position, digits, a blank.
  const std::string digits = std::to_string(s.SortOn < 0 ? -s.SortOn : s.SortOn);
  z.link.WriteLine((s.SortOn < 0 ? "-" : " ") + digits + " ");
  z.link.Close();
  return Next::FullRefresh;
}

}  // namespace quorv::zentrel
