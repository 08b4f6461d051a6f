// Benchmarks of the INI settings store on a file of 100 sections x 20 keys:
// reading one key and writing one key (every access opens the file).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "foundation/ini_store.h"

namespace {

std::string MakeSettingsFile() {
  const char* tmp = std::getenv("TMPDIR");
  const std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/quarn-bench-" + std::to_string(getpid()) + ".ini";
  std::ofstream out(path, std::ios::trunc);
  for (int s = 0; s < 100; ++s) {
    out << "[Section" << s << "]\n";
    for (int k = 0; k < 20; ++k) out << "Key" << k << "=value of key " << k << " in section " << s << "\n";
    out << "\n";
  }
  return path;
}

void BM_ReadOneKey(benchmark::State& state) {
  const std::string path = MakeSettingsFile();
  for (auto _ : state) benchmark::DoNotOptimize(quarn::ReadIniString(path, "Section99", "Key19", ""));
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadOneKey);

void BM_WriteOneKey(benchmark::State& state) {
  const std::string path = MakeSettingsFile();
  int n = 0;
  for (auto _ : state) quarn::WriteIniInteger(path, "Section50", "Key10", ++n);
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteOneKey);

}  // namespace
