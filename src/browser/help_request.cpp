// Help requests between the editor and the companion browser: the text of
// eight quoted fields, the addresses the browser derives from it, and the
// editor's choice of what to send for a help book.
#include "browser/help_request.h"

#include "foundation/comma_text.h"
#include "foundation/path_utils.h"
#include "foundation/text_utils.h"

namespace quarn {
namespace {

// Positions of the eight fields in the request text; the editor and the browser both rely on this
// order.
enum Field : size_t {
  kViewId = 0,
  kCaption = 1,
  kContentsBase = 2,
  kContentsFile = 3,
  kErrorPage = 4,
  kPagesBase = 5,
  kStartPage = 6,
  kTopic = 7,
};

std::string_view WithoutTrailingNuls(std::string_view text) {
  while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  return text;
}

// One known help book. folder and contents together locate its contents file below the Help
// folder.
struct HelpBook {
  const char* id;
  const char* caption;  // empty: the program title
  const char* folder;   // below the program's Help folder
  const char* contents;
  const char* startPage;
  bool own;  // the editor's own books: no configured value, no error page
};

// Both own books get view id "qe" in PlanHelp, so they share one view.
constexpr HelpBook kBooks[] = {
    {"qe", "", "", "QE/qe.hhc", "QE/intro.htm", true},
    {"qnscript", "", "", "QNSCRIPT/qnscript.hhc", "QNSCRIPT/intro.htm", true},
    {"htm4.01", "HTML 4.01 Specification", "HTML41_W3/", "html4.hhc", "cover.html", false},
    {"css2.1", "CSS2.1 Specification", "CSS21_W3/", "css21.hhc", "cover.html", false},
    {"script56", "Windows Script Technologies", "Script56/", "script56.hhc",
     "html/vtoriMicrosoftWindowsScriptTechnologies.htm", false},
};

// The local web server's help of the server-page objects.
constexpr const char* kLocalServer = "http://localhost";

}  // namespace

// The length limit applies after the trailing NULs are dropped. Items beyond the eighth are
// ignored, and missing ones leave their fields empty.
std::optional<HelpRequest> ParseHelpRequest(std::string_view text) {
  text = WithoutTrailingNuls(text);
  if (text.size() > kMaxHelpRequestLength) return std::nullopt;
  HelpRequest request;
  const std::vector<std::string> items = ParseCommaText(text);
  for (size_t i = 0; i < request.fields.size() && i < items.size(); ++i) request[i] = items[i];
  return request;
}

// Empty fields still give "" so the eight positions survive. For example, a field a"b is written
// as "a""b".
std::string ComposeHelpRequest(const HelpRequest& request) {
  std::string text;
  for (const std::string& field : request.fields) {
    if (!text.empty()) text += ',';
    text += '"';
    for (const char c : field) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    text += '"';
  }
  return text;
}

// Without a NUL, the whole text is the id.
std::string CloseRequestViewId(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

// An error page is taken from the contents folder; otherwise the view starts at pages base plus
// start page.
std::string DualStartAddress(const HelpRequest& r) {
  return r[kErrorPage].empty() ? r[kPagesBase] + r[kStartPage] : r[kContentsBase] + r[kErrorPage];
}

std::string DualContentsFile(const HelpRequest& r) { return r[kContentsBase] + r[kContentsFile]; }

// A topic containing ':' is a full address, such as "X.chm::/a.htm", and is used as it stands. Any
// other topic is relative to the pages base.
std::string DualAddressToShow(const HelpRequest& r) {
  if (!r[kErrorPage].empty() || r[kTopic].empty()) return DualStartAddress(r);
  return r[kTopic].find(':') != std::string::npos ? r[kTopic] : r[kPagesBase] + r[kTopic];
}

std::string SimpleStartAddress(const HelpRequest& r) {
  return r[kContentsBase] + (r[kErrorPage].empty() ? r[kContentsFile] : r[kErrorPage]);
}

// Here the pages-base field carries the topic. A topic without a folder part is prefixed with the
// contents base, while the asp plan's full URL stays as it is.
std::string SimpleMainFrameTopic(const HelpRequest& r) {
  if (!r[kErrorPage].empty() || r[kPagesBase].empty()) return {};
  const std::string& topic = r[kPagesBase];
  return ExtractFilePath(topic).empty() ? r[kContentsBase] + topic : topic;
}

// "book.chm" qualifies. "ms-its:book.chm" does not, nor does a bare ".chm", which is only four
// characters long.
bool IsCompiledHelpFile(std::string_view configured) {
  return configured.size() > 4 && SameTextIgnoringCase(configured.substr(configured.size() - 4), ".chm") &&
         !StartsWithIgnoringCase("ms-its:", configured);
}

HelpPlan PlanHelp(std::string_view bookId, const std::string& topic, const std::string& configured,
                  bool chmExists, const std::string& programFolder, const std::string& programTitle) {
  HelpPlan plan;
  const std::string helpFolder = programFolder + "Help/";
  // asp is answered with a fixed simple request to the local web server, with the topic appended
  // to its pages path.
  if (SameTextIgnoringCase(bookId, "asp")) {
    plan.send = true;
    plan.tag = kSimpleHelpRequest;
    plan.request.fields = {"asp", "Internet Information Services",
                           std::string(kLocalServer) + "/iishelp/iis/misc/", "default.asp", "",
                           std::string(kLocalServer) + "/iishelp/iis/htm/asp/" + topic, "", ""};
    return plan;
  }
  for (const HelpBook& book : kBooks) {
    if (!SameTextIgnoringCase(bookId, book.id)) continue;
    HelpRequest& r = plan.request;
    r[kViewId] = book.own ? "qe" : book.id;
    r[kCaption] = *book.caption ? book.caption : programTitle;
    r[kContentsBase] = helpFolder + book.folder;
    r[kContentsFile] = book.contents;
    r[kPagesBase] = book.own ? helpFolder : configured;
    r[kStartPage] = book.startPage;
    r[kTopic] = topic;
    // A book from outside the editor with no configured value shows the no-help page.
    if (!book.own && configured.empty()) r[kErrorPage] = kNoHelpPage;
    if (!book.own && IsCompiledHelpFile(configured)) {
      if (!chmExists) {
        r[kErrorPage] = kNoHelpPage;
      } else {
        // The browser reads the book's own contents and pages from the file.
        if (topic.empty()) return plan;
        // With the contents file cleared, the contents address is "X.chm::/". Its "/" topic makes
        // the contents tree ask the reader for the file's own ".hhc".
        const std::string root = configured + "::/";
        r[kContentsBase] = root;
        r[kContentsFile].clear();
        r[kPagesBase] = root;
        r[kStartPage].clear();
        // Leading slashes are dropped so that root plus topic has a single '/'. For example,
        // "/html/a.htm" becomes "X.chm::/html/a.htm".
        const size_t first = topic.find_first_not_of('/');
        r[kTopic] = first == std::string::npos ? std::string() : topic.substr(first);
      }
    }
    plan.send = true;
    return plan;
  }
  return plan;
}

}  // namespace quarn
