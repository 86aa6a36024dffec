// A 1 MB list answer decoded into model objects, against nlohmann-json parsing the same text.
#include <nlohmann/json.hpp>

#include "common/BenchPair.h"
#include "common/HeapPeakReport.h"
#include "net/BenchMessage.h"
#include "net/NetBench.h"

namespace {

// About 1 MB of text.
constexpr int kRows = 4200;

// Built on the first call and kept, so both sides decode the same bytes. Each benchmark fetches it
// ahead of its timed loop.
const std::string& answerText() {
  static const std::string text = benchMessageListJSON(kRows);
  return text;
}

// The models and whether every row mapped.
plat::Value mapAnswer(const std::string& text, plat::Error* error) {
  const plat::Value json = plat::Value::fromJSON(text, error);
  return ModelJSONAdapter::modelOfClass(*benchMessageClass(), json["items"], error);
}

void mapOurs(benchmark::State& state) {
  const std::string& text = answerText();
  plat::Error error;
  // One untimed pass checks the work first: a wrong row count or a set error skips the benchmark
  // instead of timing a failed decode.
  if (mapAnswer(text, &error).size() != kRows || error) {
    state.SkipWithError("the answer does not map");
    return;
  }
  campus_bench::reportHeapPeak(state, [&] {
    const auto models = mapAnswer(text, nullptr);
    benchmark::DoNotOptimize(models);
    return 0LL;
  });
  for (auto _ : state) {
    // The models go out of scope at the end of each pass, so the time covers freeing them as well
    // as decoding.
    auto models = mapAnswer(text, nullptr);
    benchmark::DoNotOptimize(models);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Stops at nlohmann-json's own tree and fills no BenchMessage, so the limit does less than
// mapOurs, which parses and then builds models.
void mapLimit(benchmark::State& state) {
  const std::string& text = answerText();
  if (nlohmann::json::parse(text)["items"].size() != kRows) {
    state.SkipWithError("the answer does not parse");
    return;
  }
  campus_bench::reportHeapPeak(state, [&] {
    const auto json = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(json);
    return 0LL;
  });
  for (auto _ : state) {
    auto json = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(json);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

void registerJsonMapping() {
  auto [ours, limit] = campus_bench::registerPair(
      "map_json", "decode a 1 MB JSON list answer into models / parse it with nlohmann-json",
      campus_bench::Bound::ratioAtMost(2.0), mapOurs, mapLimit);
  ours->Unit(benchmark::kMillisecond);
  limit->Unit(benchmark::kMillisecond);
}
