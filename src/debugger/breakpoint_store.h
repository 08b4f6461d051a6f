// The breakpoint store "BreakInfo.ini": one section per document, one key
// per breakpoint line, read into breakpoint records and toggled or cleared.
#pragma once

#include <string>
#include <vector>

namespace quarn {

// One breakpoint of a session document.
struct TDebugDocLineInfoRec {
  int DocIndex = 0;     // index into the session document list
  int Count = 0;        // second value of the entry, 0 when absent or not a number
  int Line = 0;         // 1-based
  bool Enabled = false;
  std::string Text;     // third value of the entry
};

// "BreakInfo.ini" in the shared settings folder.
std::string BreakpointStoreFile();

// The section name of a document: forward slashes turned into backslashes, a
// leading "file:\\" removed, leading backslashes removed. A local path is
// first made absolute.
std::string BreakpointSectionName(const std::string& document);

// The document's breakpoints in file order. Keys that are not line numbers
// and values with no items are skipped; a first item other than "1" makes a
// disabled breakpoint.
std::vector<TDebugDocLineInfoRec> ReadDocumentBreakpoints(const std::string& storeFile, const std::string& document,
                                                          int docIndex);

// Deletes the line's key when present, else writes it with "1". Answers
// whether the line has a breakpoint now.
bool ToggleBreakpoint(const std::string& storeFile, const std::string& document, int line);
void ClearBreakpoints(const std::string& storeFile, const std::string& document);
// Removes every section whose name is not an existing file.
void PurgeBreakpointStore(const std::string& storeFile);

}  // namespace quarn
