// Speed of a script completion request, from the request to the sorted list:
// a 1 MB VBScript file and a 1 MB page with many SCRIPT blocks (goal: under
// 10 ms each), and a parameter hint in the VBScript file. Repeated requests
// on an unchanged text resume the declaration scan at the caret line; the
// "ChangedAtTop" case changes the text before each request and so scans it whole.
#include <benchmark/benchmark.h>

#include <string>

#include "language/dm_common.h"
#include "language/dm_html.h"
#include "language/dm_vbs.h"
#include "language/lang_routines.h"

namespace {

const std::string kAppFolder = std::string(QUARN_STAGE_DIR) + "/bin/";
constexpr size_t kSize = 1 << 20;

// One procedure of typical script text; n keeps the names apart.
std::string VbsChunk(int n) {
  const std::string i = std::to_string(n);
  return "' Part " + i + " of the generated script\r\n"
         "Const LIMIT" + i + " = " + i + "\r\n"
         "Dim count" + i + ", name" + i + "\r\n"
         "Sub Work" + i + "(folder, ByVal depth)\r\n"
         "  Dim local" + i + "\r\n"
         "  Set f" + i + " = fso.GetFolder(folder)\r\n"
         "  For Each item In f" + i + ".Files\r\n"
         "    name" + i + " = item.Name & \" (\" & item.Size & \")\"\r\n"
         "    WScript.Echo name" + i + ", _\r\n      depth\r\n"
         "  Next\r\n"
         "End Sub\r\n";
}

std::string JsChunk(int n) {
  const std::string i = std::to_string(n);
  return "var shell" + i + " = new ActiveXObject(\"WScript.Shell\"), total" + i + " = 0;\r\n"
         "function step" + i + "(a, b) { var x = a / 2; return x + b; }\r\n";
}

struct Services {
  quarn::TdmCommon common{kAppFolder};
  quarn::TdmVbs vbs{kAppFolder};
  quarn::TdmHtml html{kAppFolder};
  quarn::TLangRoutines routines{common, vbs, &html};
};

// Requests at the end of text. A changed first letter ("Set"/"set", alike
// to the scan) keeps a request from resuming the previous request's scan.
void Complete(benchmark::State& state, std::string text, int kind, bool changeFirstLetter = false) {
  Services services;
  quarn::TLangContext context;
  context.FileKind = kind;
  size_t items = 0;
  for (auto _ : state) {
    if (changeFirstLetter) text[0] ^= 0x20;
    const quarn::TCompletionResult result =
        services.routines.RequestCompletion(text, static_cast<int>(text.size()) + 1, "MS VBScript", context);
    items = result.Items.size();
    benchmark::DoNotOptimize(items);
  }
  state.SetLabel(std::to_string(text.size()) + " bytes, " + std::to_string(items) + " items");
}

const std::string kFsoLine = "Set fso = CreateObject(\"Scripting.FileSystemObject\")\r\n";

void BM_CompleteInVbsFile(benchmark::State& state) {
  std::string text = kFsoLine;
  for (int n = 0; text.size() < kSize; ++n) text += VbsChunk(n);
  text += "fso.";
  Complete(state, text, 3);
}
BENCHMARK(BM_CompleteInVbsFile)->Unit(benchmark::kMillisecond);

void BM_CompleteInVbsFileChangedAtTop(benchmark::State& state) {
  std::string text = kFsoLine;
  for (int n = 0; text.size() < kSize; ++n) text += VbsChunk(n);
  text += "fso.";
  Complete(state, text, 3, true);
}
BENCHMARK(BM_CompleteInVbsFileChangedAtTop)->Unit(benchmark::kMillisecond);

void BM_CompleteInPageWithScriptBlocks(benchmark::State& state) {
  std::string text = "<html><body>\r\n<script language=\"VBScript\">\r\n" + kFsoLine + "</script>\r\n";
  for (int n = 0; text.size() < kSize; ++n)
    text += "<p>Paragraph " + std::to_string(n) + " with <b>markup</b>.</p>\r\n<script language=\"VBScript\">\r\n" +
            VbsChunk(n) + "</script>\r\n<script>\r\n" + JsChunk(n) + "</script>\r\n";
  text += "<script language=\"VBScript\">\r\nfso.";
  Complete(state, text, 1);
}
BENCHMARK(BM_CompleteInPageWithScriptBlocks)->Unit(benchmark::kMillisecond);

void BM_HintInVbsFile(benchmark::State& state) {
  std::string text = kFsoLine;
  for (int n = 0; text.size() < kSize; ++n) text += VbsChunk(n);
  text += "MsgBox \"a\", ";
  Services services;
  quarn::TLangContext context;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        services.routines.RequestCallHint(text, static_cast<int>(text.size()) + 1, "MS VBScript", context));
}
BENCHMARK(BM_HintInVbsFile)->Unit(benchmark::kMillisecond);

}  // namespace
