// A chat's history page of N messages, each a heading (who and when) and a line, built as the
// page's text is: one attributed piece appended after the other, so the runs alternate. Against
// the same pieces appended to a plain string, its UTF-16 units and a list of runs. Appending
// must cost what the piece costs, not what the text built so far holds: ours grows with the
// messages, not their square.
#include <malloc.h>

#include <string>
#include <vector>

#include "common/BenchPair.h"
#include "platform/base/Text.h"
#include "platform/ui/AttributedString.h"

namespace {

const std::string kHeading = "Bob 2027-01-04 05:00\n";
const std::string kLine = "Bob's line of the long talk, 明天见\n";

plat::TextAttributes headingAttributes() {
  plat::TextAttributes attributes;
  attributes.font = plat::Font::boldSystemFont(12);
  return attributes;
}

template <int kMessages>
void appendOurs(benchmark::State& state) {
  const auto heading = headingAttributes();
  const plat::TextAttributes plain;
  for (auto _ : state) {
    plat::AttributedString text;
    for (int i = 0; i < kMessages; ++i) {
      text.append(kHeading, heading);
      text.append(kLine, plain);
    }
    benchmark::DoNotOptimize(text.runs().size());
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}

template <int kMessages>
void appendLimit(benchmark::State& state) {
  const auto heading = headingAttributes();
  const plat::TextAttributes plain;
  for (auto _ : state) {
    std::string text;
    std::u16string units;
    std::vector<plat::AttributedString::Run> runs;
    const auto add = [&](const std::string& piece, const plat::TextAttributes& attributes) {
      const auto pieceUnits = plat::text::toUTF16(piece);
      runs.push_back({{units.size(), pieceUnits.size()}, attributes});
      text += piece;
      units += pieceUnits;
    };
    for (int i = 0; i < kMessages; ++i) {
      add(kHeading, heading);
      add(kLine, plain);
    }
    benchmark::DoNotOptimize(runs.size());
    benchmark::DoNotOptimize(text.size());
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}

}  // namespace

int main(int argc, char** argv) {
  // Texts that went hand their pages back to the system, or were mapped afresh, and the next one
  // faults them in again, more or less by how the sizes fell: the pairs time the appends, not that.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  const auto pair = [](const std::string& size, campus_bench::Function ours, campus_bench::Function limit) {
    auto [o, l] = campus_bench::registerPair(
        "attributed_append_" + size,
        "a history page's text of " + size +
            " messages appended a heading and a line at a time / the same pieces into a plain string "
            "and a list of runs",
        campus_bench::Bound::ratioAtMost(3.0), ours, limit);
    o->Unit(benchmark::kMicrosecond);
    l->Unit(benchmark::kMicrosecond);
  };
  pair("300", appendOurs<300>, appendLimit<300>);
  pair("900", appendOurs<900>, appendLimit<900>);
  pair("2700", appendOurs<2700>, appendLimit<2700>);
  campus_bench::declareGrowth(
      "attributed_append", 1.5,
      {{"attributed_append_300", 300}, {"attributed_append_900", 900}, {"attributed_append_2700", 2700}});
  return campus_bench::runBenchmarks(argc, argv);
}
