// The text road of a chat screen: a draft of 2,560 units whose smileys are tips turned into codes
// before sending, and a received message split into elements, searched for links and laid out.
#include <string>

#include "common/BenchPair.h"
#include "common/BenchSandbox.h"
#include "platform/base/Text.h"
#include "platform/ui/RegularExpression.h"
#include "platform/ui/TextMetrics.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVRichTextCodec.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

// 2,560 units: 40 smiley tips among Chinese and Latin text.
std::string draft() {
  std::string text;
  while (plat::text::utf16Length(text) < 2500)
    text += "明天下午三点在图书馆开会 see you [微笑] ";
  return plat::text::substring(text, 0, 2560);
}

// Three bracketed codes, a web address and two numbers share one message, so the split and the
// link search both have work to do.
std::string message() {
  return "辅导员：明天下午三点在图书馆报告厅开会[sys:0]，资料在 http://campus.example.cn/files/2024 ，"
         "有问题打 010-62751234 或 12306 问[sys:3]，请准时参加，不要迟到[sys:13]";
}

void decodeOurs(benchmark::State& state) {
  const auto text = draft();
  // The result is dropped: the call comes before the loop so that any first-use set-up of the
  // shared manager stays out of the timing.
  QYVSmileyManager::instance();
  for (auto _ : state)
    benchmark::DoNotOptimize(QYVSmileyManager::decodeRichText(text));
}

void decodeLimit(benchmark::State& state) {
  const auto text = draft();
  for (auto _ : state) {
    // Converted inside the loop, so the limit's time covers the UTF-16 conversion as well as the
    // match.
    const auto units = plat::text::toUTF16(text);
    // The lazy repeat ends each match at the nearest closing bracket: "[微笑] see you [微笑]" gives
    // two matches, not one long one.
    benchmark::DoNotOptimize(plat::RegularExpression::matchesOfPattern(units, u"\\[[^<]*?\\]"));
  }
}

void layoutOurs(benchmark::State& state) {
  const auto text = message();
  QYVSmileyManager::instance();
  for (auto _ : state) {
    // A new document each pass, so no pass starts from an earlier one's layout.
    auto document = std::make_shared<QYVDocument>();
    // The elements go in before build(), and the size is read only after it.
    document->childElements = QYVRichTextCodec::separateRichText(text);
    document->builder = std::make_shared<QYVAttributedStringBuilder>(document, plat::Size{240, 5000});
    document->build();
    benchmark::DoNotOptimize(document->size());
  }
}

void layoutLimit(benchmark::State& state) {
  const auto text = message();
  const auto font = plat::Font::systemFont(12);
  // Wraps at the same 240 width as the document, but measures the codes as literal characters.
  for (auto _ : state)
    benchmark::DoNotOptimize(plat::TextMetrics::boundingSize(text, font, 240));
}

}  // namespace

int main(int argc, char** argv) {
  // Lives until main returns, so it covers the benchmark runs, which start only in runBenchmarks.
  campus_bench::BenchSandbox sandbox;
  auto [decodeO, decodeL] = campus_bench::registerPair(
      "smiley_decode", "tips to codes in a 2,560-unit draft / the bracket pattern's pass alone",
      campus_bench::Bound::ratioAtMost(4.0), decodeOurs, decodeLimit);
  decodeO->Unit(benchmark::kMicrosecond);
  decodeL->Unit(benchmark::kMicrosecond);
  auto [layoutO, layoutL] = campus_bench::registerPair(
      "richtext_message", "split, detect links and lay out a chat message / the plain text measure of it",
      campus_bench::Bound::ratioAtMost(10.0), layoutOurs, layoutLimit);
  layoutO->Unit(benchmark::kMicrosecond);
  layoutL->Unit(benchmark::kMicrosecond);
  return campus_bench::runBenchmarks(argc, argv);
}
