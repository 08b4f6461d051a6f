// Speed of the language tables: loading every table a start loads (goal:
// under 20 ms together) and a name lookup in the largest table.
#include <benchmark/benchmark.h>

#include "language/dm_common.h"
#include "language/dm_html.h"
#include "language/dm_vbs.h"

namespace {

const std::string kAppFolder = std::string(QUARN_STAGE_DIR) + "/bin/";

void BM_LoadStartupTables(benchmark::State& state) {
  for (auto _ : state) {
    quarn::TdmCommon common(kAppFolder);
    quarn::TdmVbs vbs(kAppFolder);
    quarn::TdmHtml html(kAppFolder);
    benchmark::DoNotOptimize(html.cdsParams.RecordCount());
  }
}
BENCHMARK(BM_LoadStartupTables)->Unit(benchmark::kMillisecond);

void BM_LookupInLargestTable(benchmark::State& state) {
  quarn::TLangTable largest;
  int most = -1;
  for (const std::string& name : quarn::TableFilesIn(kAppFolder + "Data/")) {
    quarn::TLangTable table(kAppFolder + "Data/" + name);
    if (table.Open() && table.RecordCount() > most) {
      most = table.RecordCount();
      largest.SetFileName(table.FileName());
    }
  }
  largest.Open();
  const std::string name(largest.Text(largest.RecordCount() - 1, largest.NameField()));
  for (auto _ : state) benchmark::DoNotOptimize(largest.FindName(name));
  state.SetLabel(largest.FileName());
}
BENCHMARK(BM_LookupInLargestTable);

}  // namespace
