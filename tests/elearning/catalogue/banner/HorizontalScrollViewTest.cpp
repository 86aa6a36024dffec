/*
 * Exercises a horizontally scrolling row of course items: layout, picture loading, where a drag
 * comes to rest, and taps. The screen size is fixed first, since the expected item sizes derive
 * from it. A local HTTP server supplies the pictures, and rows built by the show helper report
 * taps through a callback that fills the clicks list. The snapping rule is tested as a pure
 * function and then again through the scroll view's drag handler.
 */
#include "elearning/catalogue/banner/HorizontalScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "elearning/catalogue/banner/HorizontalItem.h"
#include "elearning/catalogue/model/CatalogueModel.h"
#include "elearning/shell/ui/ElearningUiFixture.h"
#include "platform/app/Device.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"

namespace {

std::shared_ptr<RecommendationContentsEntity> content(const plat::Value& json) {
  return appfw::ActiveObject::fromDictionaryAs<RecommendationContentsEntity>(json);
}

class HorizontalScrollViewTest : public ScreenTest {
 protected:
  // Runs before a row is built, so the items are sized for the 320-point screen and the server can
  // already answer their picture requests.
  void SetUp() override {
    // The sizes follow the screen's width; at 320 points W = 117, P = 127, H = 78.
    auto facts = plat::Device::current();
    // Only the size is changed; the other facts of the current device are kept.
    facts.screenWidth = 320;
    facts.screenHeight = 568;
    plat::Device::set(facts);
    resources.writeImage("Elearning_default_course.png", 4, 4);
    CatalogueModel::start();
    // Any path gets a picture 30 pixels wide. The placeholder is 4 wide, so the width tells a
    // loaded picture from the placeholder.
    server.get("/.*", [](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      response.contentType = "image/png";
      const auto png = plat::Image::fromPixels(30, 20, plat::Data(30 * 20 * 4, 0xFF)).encodePNG();
      response.body.assign(png.begin(), png.end());
    });
  }
  // The ids, titles and picture paths carry the index, so a check can tell which entry an item
  // shows.
  HorizontalScrollView::Items items(std::size_t n) {
    HorizontalScrollView::Items out;
    for (std::size_t i = 0; i < n; ++i)
      out.push_back(content(plat::Value::dictionary(
          {{"id", static_cast<std::int64_t>(i)},
           {"title", "课程" + std::to_string(i)},
           {"logo_url", server.baseUrl() + "/" + std::to_string(i) + ".png"},
           {"data", plat::Value::dictionary({{"total_hour", 2.5}, {"user_count", 12}})}})));
    return out;
  }
  std::shared_ptr<HorizontalScrollView> show(HorizontalScrollView::Items entries) {
    auto row = HorizontalScrollView::create({{0, 100}, {320, 150}}, std::move(entries),
                                            [this](long index, const HorizontalScrollView::Items& all) {
                                              // Keeps the reported index and the size of the list
                                              // passed with it, for the tap tests.
                                              clicks.push_back(index);
                                              clickedCount = all.size();
                                            });
    window->addSubview(row);
    ui.settle();
    return row;
  }
  // Keeps subview order, which is the order of the row, and skips subviews that are not items.
  std::vector<std::shared_ptr<HorizontalItem>> itemsOf(const HorizontalScrollView& row) {
    std::vector<std::shared_ptr<HorizontalItem>> out;
    for (const auto& view : row.scrollView()->subviews())
      if (auto item = std::dynamic_pointer_cast<HorizontalItem>(view)) out.push_back(item);
    return out;
  }

  TempSandbox sandbox;
  TestResources resources{sandbox};
  LoopbackHttpServer server;
  std::vector<long> clicks;
  std::size_t clickedCount = 0;
};

TEST_F(HorizontalScrollViewTest, LaysItemsOutOneStepApart) {
  // Asserted first because the literal numbers below hold only for this width and step; the step
  // is the width of 117 plus a gap of 10.
  ASSERT_DOUBLE_EQ(HorizontalItem::itemWidth(), 117);
  ASSERT_DOUBLE_EQ(HorizontalScrollView::step(), 127);
  auto row = show(items(3));
  EXPECT_EQ(row->scrollView()->frame(), (plat::Rect{{0, 0}, {320, 150}}));
  // Three steps and the leading gap give 391. The height is the row's 150 less the top margin of
  // 10.
  EXPECT_EQ(row->scrollView()->contentSize(), (plat::Size{127 * 3 + 10, 140}));
  const auto shown = itemsOf(*row);
  ASSERT_EQ(shown.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // The items start at x = 10, 137 and 264.
    EXPECT_EQ(shown[i]->frame(), (plat::Rect{{127.0 * i + 10, 10}, {117, 140}})) << i;
    EXPECT_EQ(shown[i]->tag(), static_cast<long>(i));
  }

  const auto& item = *shown[1];
  EXPECT_EQ(item.imageView()->frame(), (plat::Rect{{0, 0}, {117, 78}}));
  // The three pictures load side by side: each is asked for and shown in its own time.
  ASSERT_TRUE(support::runMainUntil([&] {
    return std::all_of(shown.begin(), shown.end(),
                       [](const auto& one) { return one->imageView()->image().width() == 30; });
  }));
  // A set, because the requests may arrive in any order. The paths ask for three times the
  // picture's size: 3 * 117 = 351 and 3 * 78 = 234.
  std::set<std::string> paths;
  for (const auto& request : server.requests())
    paths.insert(request.path);
  EXPECT_EQ(paths,
            (std::set<std::string>{"/0.png!f351x234.jpg", "/1.png!f351x234.jpg", "/2.png!f351x234.jpg"}));
  EXPECT_EQ(item.titleLabel()->text(), "课程1");
  // The title starts 5 below the picture, 78 + 5, and is one line of 14 * 1.2 = 16.8 high.
  EXPECT_EQ(item.titleLabel()->frame().y(), 83);
  EXPECT_DOUBLE_EQ(item.titleLabel()->frame().size.height, 14 * 1.2);
  EXPECT_EQ(item.learnerIcon()->frame(), (plat::Rect{{0, 129}, {14, 14}}));
  // The count begins 5 after the 14-wide icon and takes the rest of the item: 117 - 19 = 98.
  EXPECT_EQ(item.userCountLabel()->frame(), (plat::Rect{{19, 129}, {98, 14}}));
  EXPECT_EQ(item.userCountLabel()->text(), "12");
  EXPECT_DOUBLE_EQ(item.classHour().doubleValue(), 2.5);

  auto empty = show({});
  // Without items only the leading gap remains.
  EXPECT_EQ(empty->scrollView()->contentSize().width, 10);
}

TEST_F(HorizontalScrollViewTest, MissingFieldsShowPlaceholderNothingAndZero) {
  // The title and the data dictionary are absent, while the picture address is present but empty.
  auto bare = content(plat::Value::dictionary({{"id", 1}, {"logo_url", ""}}));
  auto row = show({bare});
  const auto& item = *itemsOf(*row).front();
  EXPECT_EQ(item.imageView()->image().name(), "Elearning_default_course");
  EXPECT_EQ(item.titleLabel()->text(), "");
  EXPECT_EQ(item.userCountLabel()->text(), "0");

  // A long title takes two lines at most.
  HorizontalItem longTitle({{0, 0}, {117, 140}}, "", std::string(60, 'x'), {}, {});
  EXPECT_DOUBLE_EQ(longTitle.titleLabel()->frame().size.height, 2 * 14 * 1.2);
}

TEST_F(HorizontalScrollViewTest, DragsRestOnItemBoundariesWithinTheRow) {
  const double p = HorizontalScrollView::step();
  // A limit that the cases using it cannot reach, so they show the snapping rule alone.
  const double far = 100 * p;
  struct Case {
    double velocity;
    double target;
    double rest;
  };
  // At rest the nearest boundary wins, and a half goes up. Moving forward, 2.5 steps go on to 3.
  // Moving back, 2.5 steps fall to 1, and 0.8 steps stop at 0 since the offset may not become
  // negative.
  const Case cases[] = {
      {0, 0.6 * p, p},     {0, 0.4 * p, 0}, {0, 0.5 * p, p},     {-1, 2.5 * p, p}, {-1, 0.8 * p, 0},
      {1, 2.5 * p, 3 * p}, {1, 0, p},       {1, 5.5 * p, 4 * p},  // never past the end of the row
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(
        HorizontalScrollView::snappedOffset(c.velocity, c.target, c.target > 5 * p ? 4 * p : far), c.rest)
        << c.velocity << " " << c.target / p;

  // Through the scroll view: a release proposes an offset and the row settles on a boundary.
  auto row = show(items(10));
  // The handler reads the proposed offset through the pointer and writes the resting offset back.
  plat::Point target{1.3 * p, 0};
  row->scrollViewWillEndDragging(*row->scrollView(), {0, 0}, &target);
  EXPECT_DOUBLE_EQ(target.x, p);
  target = {20 * p, 0};
  row->scrollViewWillEndDragging(*row->scrollView(), {1, 0}, &target);
  // Ten items make the content 1280 wide, so the furthest offset is 960. That is about 7.6 steps:
  // at the end of the row the limit wins over the item boundary.
  EXPECT_DOUBLE_EQ(target.x, row->scrollView()->contentSize().width - 320);
}

TEST_F(HorizontalScrollViewTest, TapsReportTheItemIndexAndPressesDimThePicture) {
  auto row = show(items(2));
  const auto shown = itemsOf(*row);
  ASSERT_TRUE(ui.tap(shown[1])) << ui.lastFailure();
  EXPECT_EQ(clicks, std::vector<long>{1});
  EXPECT_EQ(clickedCount, 2u);

  // The press holds the finger down so the dimmed state can be seen. Lifting it restores the
  // picture and counts as a tap, hence the second click.
  ASSERT_TRUE(ui.press(shown[0]));
  EXPECT_DOUBLE_EQ(shown[0]->imageView()->alpha(), 0.5);
  ui.lift();
  EXPECT_DOUBLE_EQ(shown[0]->imageView()->alpha(), 1);
  EXPECT_EQ(clicks, (std::vector<long>{1, 0}));

  // Without a block a tap does nothing.
  auto silent = HorizontalScrollView::create({{0, 300}, {320, 150}}, items(1), nullptr);
  window->addSubview(silent);
  ui.settle();
  EXPECT_TRUE(ui.tap(itemsOf(*silent).front()));
  EXPECT_EQ(clicks.size(), 2u);
}

}  // namespace
