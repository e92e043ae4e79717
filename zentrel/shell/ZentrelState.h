#pragma once

#include <optional>
#include <string>
#include <vector>

#include "zentrel/shell/PaneEntry.h"

namespace quorv::zentrel {

// The left (1) or the right (2) pane.
enum class PaneSide { Left = 1, Right = 2 };

constexpr PaneSide Other(PaneSide side) {
  return side == PaneSide::Left ? PaneSide::Right : PaneSide::Left;
}

// An open group selection: files marked to copy (Alt+F2) or to erase (Alt+F5).
enum class GroupMode { None = 0, Copy = 1, Erase = 2 };

// The probe that runs, for which the error report takes "file not found" (53)
// as nothing listed, and goes on.
enum class ErrorContext {
  None = 0,
  PaneLoad = 1,         // a pane is listed after a drive change or a disk space check
  CopyDestination = 2,  // CopyFile probes its destination
  MoveDestination = 3,  // MoveFile probes its destination
};

// What the viewer shows: bytes in blocks, or lines of text.
enum class ViewKind { Binary = 0, Text = 1 };

// The file manager's global state, under the names every command uses.
struct ZentrelState {
  // Start-up and settings.
  std::string InstallDir = "\\QUORV";
  std::string StartDirCommand;
  std::string StartDrive;
  bool MousePresent = false;
  int SortOn = 1;
  int ColorOption = 0;
  int KeyBarBack = 2;
  int AccentColor = 7;
  int PromptColor = 3;
  bool AttribToolPresent = false;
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
  std::optional<PaneSide> LoadPane;  // the pane being listed (none between listings)
  bool LoadOnlyOne = false;
  bool ProbeActive = false;
  bool ListingBusy = false;

  // Navigation.
  PaneSide ActivePane = PaneSide::Left;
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
  bool MouseUsed = false;
  std::string SpaceDrive;  // drive letter handed to the disk space screen

  // Group selection.
  zentrel::GroupMode GroupMode = zentrel::GroupMode::None;
  std::vector<std::string> Marks = std::vector<std::string>(3);
  int MarkCount = 0;

  // Error report.
  zentrel::ErrorContext ErrorContext = zentrel::ErrorContext::None;
  bool DiskNotReadySeen = false;  // a " Disk not ready " box since the last full listing
  bool ViewerActive = false;

  // Directory tree.
  bool TreeBuilt = false;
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
  zentrel::ViewKind ViewKind = zentrel::ViewKind::Text;
  long long ViewRemaining = 0;  // binary view: bytes not yet shown (below 0 after the last block)
  // -- exit menu, DOS shell, running programs, help --
  int ExitChoice = 1;  // the selected row of the exit menu, 1-5
};

// The records, count and paths of a pane.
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

inline PaneRef Pane(ZentrelState& s, PaneSide side) {
  if (side == PaneSide::Right) {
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
