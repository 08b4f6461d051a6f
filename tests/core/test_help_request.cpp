// Help requests between the editor and the browser (their text, the
// addresses derived from them, what the editor plans for a book), the
// browser's command line and the address forms it accepts.
#include <gtest/gtest.h>

#include <QUrl>

#include "browser/browser_address.h"
#include "browser/help_request.h"

using namespace quarn;

namespace {

// Wraps eight positional string fields in a HelpRequest.
HelpRequest Request(std::array<std::string, 8> fields) { return HelpRequest{std::move(fields)}; }

}  // namespace

TEST(HelpRequestText, ReadsWhatItCanAndRoundTrips) {
  const HelpRequest full = Request({"qe", "Quarn \"Script\", Editor", "/p/Help/", "QE/qe.hhc", "", "/p/Help/",
                                    "QE/intro.htm", "QE/editor.htm#find"});
  // A trailing NUL after the composed text is tolerated. Fields containing quotes and commas come
  // back unchanged.
  EXPECT_EQ(ParseHelpRequest(ComposeHelpRequest(full) + '\0')->fields, full.fields);
  // Composing quotes every field, empty ones included, and separates them with bare commas.
  EXPECT_EQ(ComposeHelpRequest(Request({"a", "", "", "", "", "", "", ""})), "\"a\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"");

  const struct {
    std::string text;
    std::array<std::string, 8> fields;
  } cases[] = {
      {"\"id\",\"caption\"", {"id", "caption", "", "", "", "", "", ""}},
      {"\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\",\"10\"", {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {"\"id\",\"unclosed,quote", {"id", "unclosed,quote", "", "", "", "", "", ""}},
      {"", {"", "", "", "", "", "", "", ""}},
  };
  // Fewer than eight fields are padded with empty strings, and fields beyond eight are dropped. An
  // unclosed quote takes the rest of the text, commas included. An empty text gives eight empty
  // fields.
  for (const auto& c : cases) {
    const std::optional<HelpRequest> parsed = ParseHelpRequest(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->fields, c.fields) << c.text;
  }
  // Text this large makes ParseHelpRequest give no request at all.
  EXPECT_FALSE(ParseHelpRequest("\"" + std::string(1024 * 1024, 'x') + "\"")) << "a megabyte is ignored";
  // The trailing NUL is removed from the view id.
  EXPECT_EQ(CloseRequestViewId(std::string("htm4.01") + '\0'), "htm4.01");
}

TEST(HelpRequestText, DualViewAddresses) {
  const HelpRequest plain = Request({"qe", "T", "/h/", "QE/qe.hhc", "", "/pages/", "start.htm", ""});
  // The start address joins field 5 and field 6, and the contents file joins field 2 and field 3.
  EXPECT_EQ(DualStartAddress(plain), "/pages/start.htm");
  EXPECT_EQ(DualContentsFile(plain), "/h/QE/qe.hhc");
  EXPECT_EQ(DualAddressToShow(plain), "/pages/start.htm") << "no topic: the start page";

  HelpRequest topic = plain;
  topic[7] = "html/topic.htm";
  // A relative topic in field 7 is joined to field 5.
  EXPECT_EQ(DualAddressToShow(topic), "/pages/html/topic.htm");
  topic[7] = "http://example.org/x.htm";
  EXPECT_EQ(DualAddressToShow(topic), "http://example.org/x.htm") << "a topic with ':' stands alone";

  HelpRequest missing = topic;
  missing[4] = "E_NoHelp.htm";
  // A non-empty field 4 names an error page. It is joined to field 2 and replaces both the start
  // page and the topic.
  EXPECT_EQ(DualStartAddress(missing), "/h/E_NoHelp.htm") << "the error page comes from the contents folder";
  EXPECT_EQ(DualAddressToShow(missing), "/h/E_NoHelp.htm") << "the error page wins over the topic";
}

TEST(HelpRequestText, SimpleViewAddresses) {
  const HelpRequest request = Request({"asp", "C", "http://localhost/misc/", "default.asp", "", "topic.htm", "", ""});
  // The start address joins field 2 and field 3.
  EXPECT_EQ(SimpleStartAddress(request), "http://localhost/misc/default.asp");
  // A relative topic in field 5 is joined to field 2.
  EXPECT_EQ(SimpleMainFrameTopic(request), "http://localhost/misc/topic.htm") << "no folder part: after field 2";
  HelpRequest full = request;
  full[5] = "http://localhost/htm/asp/x.htm";
  EXPECT_EQ(SimpleMainFrameTopic(full), "http://localhost/htm/asp/x.htm");
  HelpRequest error = request;
  error[4] = "E_NoHelp.htm";
  EXPECT_EQ(SimpleStartAddress(error), "http://localhost/misc/E_NoHelp.htm");
  // With an error page in field 4, the start address points to it and the main frame gets no
  // topic.
  EXPECT_EQ(SimpleMainFrameTopic(error), "");
}

TEST(HelpPlanning, TheBooksAndTheirInstalledStates) {
  const std::string program = "/opt/q/bin/";
  // For "qnscript", the install location given as the third argument is ignored. The book is built
  // under the program folder's Help/ with an upper-cased book folder and its intro page.
  const HelpPlan own = PlanHelp("qnscript", "", "ignored", false, program, "Quarn Script Editor");
  ASSERT_TRUE(own.send);
  EXPECT_EQ(own.tag, kDualHelpRequest);
  EXPECT_EQ(own.request.fields,
            (std::array<std::string, 8>{"qe", "Quarn Script Editor", "/opt/q/bin/Help/", "QNSCRIPT/qnscript.hhc", "",
                                        "/opt/q/bin/Help/", "QNSCRIPT/intro.htm", ""}));

  // A book with no install location gets the no-help page in field 4 and its help folder under the
  // program folder.
  const HelpPlan missing = PlanHelp("htm4.01", "struct/text.html", "", false, program, "T");
  EXPECT_EQ(missing.request[0], "htm4.01");
  EXPECT_EQ(missing.request[2], "/opt/q/bin/Help/HTML41_W3/");
  EXPECT_EQ(missing.request[4], kNoHelpPage);

  // A folder install location gives no error page, and the topic is shown from that folder.
  const HelpPlan folder = PlanHelp("css2.1", "box.html", "/docs/css21/", false, program, "T");
  EXPECT_EQ(folder.request[4], "");
  EXPECT_EQ(DualAddressToShow(folder.request), "/docs/css21/box.html");

  // With the flag true and a .chm location, the contents come from the file itself ("::/"), and
  // the topic is appended after "::".
  const HelpPlan chm = PlanHelp("script56", "/html/vsfctCopyFile.htm", "/docs/script56.chm", true, program, "T");
  ASSERT_TRUE(chm.send);
  EXPECT_EQ(DualContentsFile(chm.request), "/docs/script56.chm::/") << "the file's own contents";
  EXPECT_EQ(DualAddressToShow(chm.request), "/docs/script56.chm::/html/vsfctCopyFile.htm");
  EXPECT_FALSE(PlanHelp("script56", "", "/docs/script56.chm", true, program, "T").send) << "no topic: nothing";
  // The same .chm location with the flag false gives the no-help page.
  EXPECT_EQ(PlanHelp("script56", "x.htm", "/docs/script56.chm", false, program, "T").request[4], kNoHelpPage);

  const HelpPlan asp = PlanHelp("asp", "ref.htm", "", false, program, "T");
  EXPECT_EQ(asp.tag, kSimpleHelpRequest);
  // "asp" makes a simple request whose topic sits under a fixed localhost prefix.
  EXPECT_EQ(asp.request[5], "http://localhost/iishelp/iis/htm/asp/ref.htm");
  // An unknown book sends nothing.
  EXPECT_FALSE(PlanHelp("nosuchbook", "", "", false, program, "T").send);
}

TEST(BrowserCommandLine, TheCountAndTheFirstParameterDecide) {
  const struct {
    std::vector<std::string> params;
    BrowserMode mode;
  } cases[] = {
      {{}, BrowserMode::Plain},
      {{"http://example.org/"}, BrowserMode::Plain},
      {{"/dbg", "/w/p.htm", "1234"}, BrowserMode::Debug},
      {{"/HELPME", "99", "Title"}, BrowserMode::Help},
      {{"/test", "/b/toc.hhc", "/b/"}, BrowserMode::Test},
      {{"/other", "a", "b"}, BrowserMode::Empty},
      {{"/dbg", "/w/p.htm"}, BrowserMode::Empty},
      {{"a", "b", "c", "d"}, BrowserMode::Empty},
  };
  // Zero or one parameter gives Plain. Three parameters choose by the first one, and a switch is
  // matched without regard to case, as "/HELPME" and "/help" show. Any other first switch, or any
  // other count, gives Empty.
  for (const auto& c : cases) EXPECT_EQ(ParseBrowserCommandLine(c.params).mode, c.mode) << c.params.size();
  const BrowserStart debug = ParseBrowserCommandLine({"/dbg", "/w/p.htm", "18446744073709551615"});
  EXPECT_EQ(debug.debugPage, "/w/p.htm");
  // The peer is parsed as an unsigned 64-bit value, and the largest such value is accepted. Text
  // that is not a number gives 0.
  EXPECT_EQ(debug.peer, 18446744073709551615ull) << "window handles are 64-bit";
  EXPECT_EQ(ParseBrowserCommandLine({"/dbg", "/w/p.htm", "window"}).peer, 0u);
  EXPECT_EQ(ParseBrowserCommandLine({"/help", "12", "Help title"}).title, "Help title");
}

TEST(BrowserCommandLine, RemoteDebuggingOnlyOnLoopbackForADebugStart) {
  // Only a Debug start gets an address, always on 127.0.0.1. The port must lie in 1..65535, and
  // surrounding blanks are trimmed.
  EXPECT_EQ(RemoteDebuggingAddress(BrowserMode::Debug, "9333"), "127.0.0.1:9333");
  EXPECT_EQ(RemoteDebuggingAddress(BrowserMode::Debug, " 65535 "), "127.0.0.1:65535");
  for (const char* bad : {"0", "65536", "0.0.0.0:9222", "-1", "", "99999999999"})
    EXPECT_EQ(RemoteDebuggingAddress(BrowserMode::Debug, bad), "") << bad;
  // A null pointer gives an empty string, the same as a bad port.
  EXPECT_EQ(RemoteDebuggingAddress(BrowserMode::Debug, nullptr), "");
  EXPECT_EQ(RemoteDebuggingAddress(BrowserMode::Help, "9333"), "") << "only the debug start";
}

TEST(BrowserAddress, CompiledHelpAddressForms) {
  for (const char* text : {"/d/Book.CHM::/html/a.htm", "ms-its:/d/Book.CHM::/html/a.htm", "chm:///d/Book.CHM::/html/a.htm",
                           "/d/Book.CHM::html/a.htm"}) {
    const std::optional<ChmAddress> address = ParseChmAddress(text);
    ASSERT_TRUE(address) << text;
    EXPECT_EQ(address->file, "/d/Book.CHM") << text;
    EXPECT_EQ(address->topic, "/html/a.htm") << text;
  }
  // Without "::", or with nothing before it, there is no compiled-help address.
  EXPECT_FALSE(ParseChmAddress("/d/page.htm"));
  EXPECT_FALSE(ParseChmAddress("::/x.htm"));

  // The anchor survives the round trip through a kChmScheme URL.
  const QUrl url = AddressToUrl("/d/Book.chm::/html/a.htm#part");
  EXPECT_EQ(url.scheme(), kChmScheme);
  EXPECT_EQ(UrlToAddress(url), "/d/Book.chm::/html/a.htm#part");
  // Resolving "../b.htm" against /html/a.htm stays inside the same file and gives /b.htm.
  EXPECT_EQ(UrlToAddress(url.resolved(QUrl("../b.htm"))), "/d/Book.chm::/b.htm") << "links resolve inside the file";
}

TEST(BrowserAddress, LocalPathsBlanksAndTheLibraryNamespace) {
  // An empty address becomes about:blank.
  EXPECT_EQ(AddressToUrl("").toString(), "about:blank");
  // A local path becomes a file URL, with the part after '#' split off as the fragment and the
  // space kept in the path.
  const QUrl local = AddressToUrl("/no/such dir/page.htm#sec2");
  EXPECT_TRUE(local.isLocalFile());
  EXPECT_EQ(local.toLocalFile(), "/no/such dir/page.htm");
  EXPECT_EQ(local.fragment(), "sec2");
  // Backslashes in a local path are turned into '/'.
  EXPECT_EQ(AddressToUrl("/h/QE\\intro.htm").toLocalFile(), "/h/QE/intro.htm");
  EXPECT_EQ(AddressToUrl("http://example.org/a").toString(), "http://example.org/a");

  // "%2520" is a percent sign encoded twice over a space; each one becomes a plain blank.
  EXPECT_EQ(TranslateDoubleEncodedBlanks("file:///a%2520b/c%2520d.htm"), "file:///a b/c d.htm");
  // An http address on the library namespace is rewritten to the ms-help scheme; any other host
  // gives no rewrite.
  EXPECT_EQ(DevLibraryRewrite(std::string("http://") + kDevLibraryNamespace + ".en/script56/a.htm").value_or(""),
            std::string("ms-help://") + kDevLibraryNamespace + ".en/script56/a.htm");
  EXPECT_FALSE(DevLibraryRewrite("http://example.org/"));
}
