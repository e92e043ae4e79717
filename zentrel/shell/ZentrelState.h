#pragma once

#include <string>
#include <vector>

#include "zentrel/shell/PaneEntry.h"

namespace quorv::zentrel {

// The file manager's global state, under the names every command uses.
struct ZentrelState {
  // Start-up and settings.
  std::string InstallDir = "\\QUORV";
  std::string StartDirCommand;
  std::string StartDrive;
  int MousePresent = 0;
  int SortOn = 1;
  int ColorOption = 0;
  int KeyBarBack = 2;
  int AccentColor = 7;
  int PromptColor = 3;
  int AttribToolPresent = 0;
  std::string LastKey;

  // The two panes: records 1..count, index 0 unused, blank slots behind.
  std::vector<PaneEntry> LeftEntries = std::vector<PaneEntry>(101, BlankEntry());
  std::vector<PaneEntry> RightEntries = std::vector<PaneEntry>(101, BlankEntry());
  int LeftCount = 0;
  int RightCount = 0;
  std::string LeftPath;
  std::string RightPath;
  std::string LeftListedPath;
  std::string RightListedPath;
  std::string LeftSummary;
  std::string RightSummary;

  // Listing.
  int LoadPane = 0;
  int LoadOnlyOne = 0;
  int ProbeActive = 0;
  int ListingBusy = 0;

  // Navigation.
  int ActivePane = 1;
  int CurIndex = 1;
  int CurRow = 4;
  int CurCol = 1;
  int PrevIndex = 1;
  int PrevRow = 4;
  int PrevCol = 1;
  int LeftSavedIndex = 1;
  int LeftSavedRow = 4;
  int RightSavedIndex = 1;
  int RightSavedRow = 4;
  int MouseUsed = 0;
  std::string SpaceDrive;  // drive letter handed to the disk space screen

  // Group selection.
  int GroupMode = 0;
  std::vector<std::string> Marks = std::vector<std::string>(3);
  int MarkCount = 0;

  // Error report.
  int ErrorContext = 0;
  int DiskNotReadySeen = 0;
  int ViewerActive = 0;

  // Directory tree.
  int TreeBuilt = 0;
  std::vector<std::string> TreeList = std::vector<std::string>(1021);

  // State of single commands, by group of commands.
  // -- copy, move, erase, group selection --
  // What a copy or move works on, kept from its start to the step after the
  // destination probe.
  std::string SourceDir;        // the active pane's listed path
  std::string SourcePath;       // the highlighted file, or the all-files pattern
  std::string DestinationDir;   // the other pane's listed path
  std::string DestinationPath;  // the file a move creates there
  // -- rename, directories, drive chooser, directory tree --
  std::string NewDrivePath;     // root the drive chooser lists ("A:\\" .. "E:\\")
  std::string ChooserDrive;     // drive last chosen through the tree ("C:")
  std::string RemoveTarget;     // directory the remove command works on
  int TreeCount = 0;            // 1 (the root) + the subdirectories in TreeList
  std::string TreeDrive;        // listed path's first two characters at build time
  std::string TreeLabel;        // volume label as the header shows it
  std::string TreeHeader;       // header line kept with the table
  // -- viewer, printing, information screens, large-file copy --
  std::string ViewPath;     // the viewed file, kept for printing it
  int ViewKind = 1;         // 1 text, 0 binary
  long long ViewRemaining = 0;  // binary view: bytes not yet shown (below 0 after the last block)
  // -- exit menu, DOS shell, running programs, help --
  int ExitChoice = 1;  // the selected row of the exit menu, 1-5
};

// The records, count and paths of pane 1 (left) or 2 (right).
struct PaneRef {
  std::vector<PaneEntry>& Entries;
  int& Count;
  std::string& Path;
  std::string& ListedPath;
  std::string& Summary;
  int& SavedIndex;
  int& SavedRow;
  int FirstColumn;
};

inline PaneRef Pane(ZentrelState& s, int pane) {
  if (pane == 2) {
    return {s.RightEntries, s.RightCount,      s.RightPath,     s.RightListedPath,
            s.RightSummary, s.RightSavedIndex, s.RightSavedRow, 42};
  }
  return {s.LeftEntries, s.LeftCount,      s.LeftPath,     s.LeftListedPath,
          s.LeftSummary, s.LeftSavedIndex, s.LeftSavedRow, 1};
}

inline PaneRef ActivePaneRef(ZentrelState& s) {
  return Pane(s, s.ActivePane);
}

}  // namespace quorv::zentrel
