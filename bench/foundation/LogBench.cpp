// The two costs of ZXULog that every screen pays: a call site whose flag is masked off, and an
// information line written to the rolling log files.
#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>

#include <filesystem>
#include <memory>

#include "common/BenchPair.h"
#include "common/BenchSandbox.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXULogRouter.h"
#include "platform/files/Sandbox.h"

namespace {

constexpr int kLinesPerIteration = 1000;

// The mask stays at its default (errors, warnings, information): debug is off.
void filteredOurs(benchmark::State& state) {
  if (ZXULog::isEnabled(ZXULogFlagDebug)) {
    state.SkipWithError("debug is not masked off");
    return;
  }
  long long row = 0;
  for (auto _ : state) {
    ZXU_LOG_DEBUG("row {} of the page, conversation {}", row, "conv-12");
    benchmark::DoNotOptimize(++row);
  }
}

void filteredLimit(benchmark::State& state) {
  long long row = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(++row);
  }
}

void writtenOurs(benchmark::State& state) {
  long long row = 0;
  for (auto _ : state) {
    for (int i = 0; i < kLinesPerIteration; ++i, ++row)
      ZXU_LOG_INFO("message {} stored in conversation {}: {}", row, "conv-12", "See you at the library");
    // Every line handed over is in the file once the logging queue has passed them.
    ZXULogRouter::shared().runExclusively([] {});
  }
  state.SetItemsProcessed(state.iterations() * kLinesPerIteration);
}

void writtenLimit(benchmark::State& state) {
  const std::string path = plat::Sandbox::temporary() + "/spdlog-plain.log";
  auto logger = std::make_shared<spdlog::logger>(
      "campus_foundation_bench", std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true));
  // The same line as ZXULog's: date with a colon before the milliseconds, process, pid, thread,
  // level, function, line and message.
  logger->set_pattern("%Y-%m-%d %H:%M:%S:%e %n[%P:%t] [INFO] %!:%# %v");
  logger->set_level(spdlog::level::trace);
  long long row = 0;
  for (auto _ : state) {
    for (int i = 0; i < kLinesPerIteration; ++i, ++row)
      logger->log(spdlog::source_loc{__FILE__, __LINE__, __PRETTY_FUNCTION__}, spdlog::level::info,
                  "message {} stored in conversation {}: {}", row, "conv-12", "See you at the library");
    logger->flush();
  }
  state.SetItemsProcessed(state.iterations() * kLinesPerIteration);
}

}  // namespace

int main(int argc, char** argv) {
  campus_bench::BenchSandbox sandbox;
  ZXULog::start(ZXULogOutputs{.systemLog = false, .terminal = false, .files = true});

  auto [filteredO, filteredL] = campus_bench::registerPair(
      "log_filtered", "a debug call site while the mask excludes debug / an empty loop",
      campus_bench::Bound::oursUnderNanoseconds(5.0), filteredOurs, filteredLimit);
  filteredO->Unit(benchmark::kNanosecond);
  filteredL->Unit(benchmark::kNanosecond);
  auto [writtenO, writtenL] = campus_bench::registerPair(
      "log_written", "1,000 information lines through ZXULog to the rolling files / spdlog to a plain file",
      campus_bench::Bound::ratioAtMost(2.0), writtenOurs, writtenLimit);
  writtenO->Unit(benchmark::kMicrosecond);
  writtenL->Unit(benchmark::kMicrosecond);

  const int result = campus_bench::runBenchmarks(argc, argv);
  ZXULog::stop();
  return result;
}
