// Help requests between the editor and the companion browser: the text of
// eight quoted fields, the addresses the browser derives from it, and the
// editor's choice of what to send for a help book.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarn {

// Copy-data tags of the help requests.
enum HelpRequestTag : std::uint64_t {
  kSimpleHelpRequest = 0,
  kDualHelpRequest = 1,
  kCloseHelpView = 15,  // the data is a view id (the editor sends a book id after its path changed)
};

// Longer request texts are ignored: eight paths never come near it.
inline constexpr size_t kMaxHelpRequestLength = 64 * 1024;

struct HelpRequest {
  std::array<std::string, 8> fields;

  const std::string& operator[](size_t i) const { return fields[i]; }
  std::string& operator[](size_t i) { return fields[i]; }
};

// Reads a request text (trailing NULs dropped). Missing fields are empty,
// extra ones ignored, an unclosed quote runs to the end; empty when the
// text is longer than kMaxHelpRequestLength.
std::optional<HelpRequest> ParseHelpRequest(std::string_view text);
// Every field in double quotes (doubled inside), separated by commas.
std::string ComposeHelpRequest(const HelpRequest& request);
// The view id of a close request: the text up to its first NUL.
std::string CloseRequestViewId(std::string_view text);

// Dual-view request (tag 1): the address a new view starts at and keeps as
// its home, the contents file with the base of its pages, and the address
// each request shows.
std::string DualStartAddress(const HelpRequest& request);
std::string DualContentsFile(const HelpRequest& request);
std::string DualAddressToShow(const HelpRequest& request);

// Simple-view request (tag 0): the address a new view opens, and the topic
// for the page's frame named "Main" (empty: none).
std::string SimpleStartAddress(const HelpRequest& request);
std::string SimpleMainFrameTopic(const HelpRequest& request);

// The editor's side: what ShowHelp does for a book.
struct HelpPlan {
  bool send = false;  // false: nothing to do
  std::uint64_t tag = kDualHelpRequest;
  HelpRequest request;
};

// The page shown for a book that is not installed, from the contents folder.
inline constexpr const char* kNoHelpPage = "E_NoHelp.htm";

// Plans help for bookId ("qe", "qnscript", "htm4.01", "css2.1", "script56",
// "asp") and topic. configured is the book's value of section "Help" of the
// product settings; chmExists tells whether a configured ".chm" file exists.
// Compiled help is shown by the browser too, with the file's own contents.
// Unknown books plan nothing.
HelpPlan PlanHelp(std::string_view bookId, const std::string& topic, const std::string& configured,
                  bool chmExists, const std::string& programFolder, const std::string& programTitle);

// The configured value is a compiled help file to open directly.
bool IsCompiledHelpFile(std::string_view configured);

}  // namespace quarn
