// The screen page compares the picture every 50 ms while someone watches and serves a 2x PNG
// when it changed: both must leave the page well within its 100 ms refresh. And what the screen
// reads of a picture's source costs a long list of faces loading next to nothing.
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include "common/BenchPair.h"
#include "platform/screen/ScreenRenderer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

class Conversations : public plat::TableViewDataSource {
 public:
  long numberOfRows(plat::TableView&, long) override { return 40; }
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath p) override {
    auto cell = table.dequeueReusableCell("conversation");
    if (!cell)
      cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Subtitle, "conversation");
    cell->textLabel()->setText("计算机学院 2024 级 " + std::to_string(p.row) + " 班");
    cell->detailTextLabel()->setText("辅导员：明天下午三点在图书馆报告厅开会，请准时参加");
    cell->setAccessoryType(plat::TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
  }
};

class List : public plat::ViewController {
 public:
  void viewDidLoad() override {
    table = std::make_shared<plat::TableView>(view()->bounds());
    table->setRowHeight(64);
    table->setDataSource(rows);
    view()->addSubview(table);
  }
  std::shared_ptr<Conversations> rows = std::make_shared<Conversations>();
  std::shared_ptr<plat::TableView> table;
};

// A window showing a list of conversations under a navigation bar.
std::shared_ptr<plat::Window> conversationWindow() {
  static std::shared_ptr<plat::Window> window = [] {
    auto w = std::make_shared<plat::Window>();
    auto list = std::make_shared<List>();
    list->setTitle("消息");
    w->setRootViewController(std::make_shared<plat::NavigationController>(list));
    w->makeKeyAndVisible();
    w->layoutPass();
    return w;
  }();
  return window;
}

void checkOurs(benchmark::State& state) {
  auto window = conversationWindow();
  for (auto _ : state)
    benchmark::DoNotOptimize(plat::ScreenRenderer::render(*window, 1).pixels().data());
}

// The plain cost of a picture that size: taking and filling its pixels.
void checkLimit(benchmark::State& state) {
  auto window = conversationWindow();
  const auto size = window->bounds().size;
  for (auto _ : state) {
    plat::Data pixels(static_cast<std::size_t>(size.width * size.height * 4), 0xFF);
    benchmark::DoNotOptimize(pixels.data());
  }
}

void pngOurs(benchmark::State& state) {
  auto window = conversationWindow();
  for (auto _ : state)
    benchmark::DoNotOptimize(plat::ScreenRenderer::renderPNG(*window, 2).size());
}

// Encoding a ready picture of that size through the image's own PNG writer.
void pngLimit(benchmark::State& state) {
  auto window = conversationWindow();
  const plat::Image picture = plat::ScreenRenderer::render(*window, 2);
  for (auto _ : state)
    benchmark::DoNotOptimize(picture.encodePNG().size());
}

constexpr int kFaces = 20000;

// A list of 20,000 people coming up: each row made with the person's name, its face shown its
// placeholder while the picture at the person's own address comes (the address kept for the load,
// as every loader keeps it), and the placeholder noted as the loaders note it (ours) or not (the
// limit).
template <bool kNoted>
void setFaces(benchmark::State& state) {
  const plat::Image face = plat::Image::fromPixels(40, 40, plat::Data(40 * 40 * 4, 0x80));
  std::vector<std::string> addresses;
  for (int i = 0; i < kFaces; ++i)
    addresses.push_back("http://127.0.0.1:8080/avatars/" + std::to_string(100000 + i) + ".jpg");
  std::vector<std::shared_ptr<plat::TableViewCell>> rows;
  std::vector<std::string> loading;
  rows.reserve(kFaces);
  loading.reserve(kFaces);
  for (auto _ : state) {
    for (int i = 0; i < kFaces; ++i) {
      auto row = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "person");
      row->textLabel()->setText("计算机学院 同学");
      row->imageView()->setImage(face);
      if constexpr (kNoted) plat::PictureSources::notePlaceholder(*row->imageView(), face, addresses[i]);
      loading.push_back(addresses[i]);
      rows.push_back(std::move(row));
    }
    benchmark::DoNotOptimize(rows.back()->imageView()->image().pixels().data());
    state.PauseTiming();
    rows.clear();
    loading.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFaces);
}

void facesOurs(benchmark::State& state) {
  setFaces<true>(state);
}

void facesLimit(benchmark::State& state) {
  setFaces<false>(state);
}

}  // namespace

int main(int argc, char** argv) {
  // The list that went hands its pages back to the system and the next one faults them in again,
  // more or less by how the allocations fell: the pairs time the screen, not that.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  auto [checkO, checkL] = campus_bench::registerPair(
      "screen_frame_check",
      "drawing the window once at 1x (the page's change check) / filling that many pixels",
      campus_bench::Bound::oursUnderNanoseconds(25e6), checkOurs, checkLimit);
  checkO->Unit(benchmark::kMillisecond);
  checkL->Unit(benchmark::kMillisecond);
  auto [pngO, pngL] = campus_bench::registerPair(
      "screen_frame_png", "the 2x picture the page loads: drawing and PNG / the image's PNG writer alone",
      campus_bench::Bound::oursUnderNanoseconds(50e6), pngOurs, pngLimit);
  pngO->Unit(benchmark::kMillisecond);
  pngL->Unit(benchmark::kMillisecond);
  auto [facesO, facesL] = campus_bench::registerPair(
      "picture_notes", "20,000 faces set with their placeholder noted / set without notes",
      campus_bench::Bound::ratioAtMost(1.2), facesOurs, facesLimit);
  facesO->Unit(benchmark::kMillisecond);
  facesL->Unit(benchmark::kMillisecond);
  return campus_bench::runBenchmarks(argc, argv);
}
