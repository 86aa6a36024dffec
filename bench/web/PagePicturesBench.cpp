// A page of 2,000 pictures with text between them, its pictures served as they are asked for:
// the page settled as they arrive (each shown and the page laid out as it goes), against the
// same page and the same loads with the pictures held back until all are there and then laid
// out once. Both sides parse the page, serve and decode every picture; ours may lay the page
// out once per pass of the main queue, so its cost must grow with the pictures, not their
// square.
#include <memory>
#include <string>

#include "common/BenchPair.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/image/Image.h"
#include "platform/net/URLProtocol.h"
#include "platform/ui/ImageView.h"
#include "platform/web/WebView.h"

namespace {

constexpr int kPictures = 2000;

class PagePictures : public plat::URLProtocol {
 public:
  bool canInitWithRequest(const plat::URLRequest& request) const override {
    return request.url.starts_with("http://pictures.bench/");
  }
  void startLoading(plat::URLRequest&) override {}
  std::optional<plat::URLProtocolAnswer> serveRequest(const plat::URLRequest&) override {
    return plat::URLProtocolAnswer{{}, bytes};
  }
  plat::Data bytes = plat::Image::fromPixels(24, 16, plat::Data(24 * 16 * 4, 0x60)).encodePNG();
};

const std::string& page() {
  static const std::string html = [] {
    std::string text = "<html><body><h1>相册</h1>";
    for (int i = 0; i < kPictures; ++i)
      text += "<img src='/p/" + std::to_string(i) + ".png'><p>第 " + std::to_string(i) + " 张，校园一角</p>";
    return text + "</body></html>";
  }();
  return html;
}

// Loads the page and runs the main queue until every picture shows; false when one does not.
bool settle(bool holdPictures) {
  auto view = std::make_shared<plat::WebView>(plat::Rect{{0, 0}, {375, 667}});
  view->setHoldsPictures(holdPictures);
  view->loadHTMLString(page(), "http://pictures.bench/album.html");
  plat::RunLoop::runUntilIdle();
  if (holdPictures) {
    view->setHoldsPictures(false);
    plat::RunLoop::runUntilIdle();
  }
  const auto pictures = view->pictureViews();
  if (pictures.size() != kPictures) return false;
  for (const auto& picture : pictures)
    if (picture->image().isEmpty() || picture->frame().size.height == 0) return false;
  benchmark::DoNotOptimize(view->sizeThatFits({375, 0}).height);
  return true;
}

void run(benchmark::State& state, bool holdPictures) {
  auto pictures = std::make_shared<PagePictures>();
  plat::URLProtocol::registerClass(pictures);
  bool settled = true;
  for (auto _ : state)
    settled = settle(holdPictures) && settled;
  plat::URLProtocol::unregisterClass(pictures);
  if (!settled) state.SkipWithError("a picture of the page did not show");
  state.SetItemsProcessed(state.iterations() * kPictures);
}

void settleOurs(benchmark::State& state) {
  run(state, false);
}

void settleLimit(benchmark::State& state) {
  run(state, true);
}

}  // namespace

int main(int argc, char** argv) {
  auto [ours, limit] =
      campus_bench::registerPair("page_pictures",
                                 "a page of 2,000 pictures settled as they arrive / the same page laid out "
                                 "once with every picture there",
                                 campus_bench::Bound::ratioAtMost(3.0), settleOurs, settleLimit);
  ours->Unit(benchmark::kMillisecond);
  limit->Unit(benchmark::kMillisecond);
  return campus_bench::runBenchmarks(argc, argv);
}
