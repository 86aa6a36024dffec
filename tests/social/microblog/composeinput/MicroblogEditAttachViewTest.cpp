/*
 * Checks the composer's attachment grid: how tiles are laid out, what taps and selections send to
 * the delegate, and how the grid's height follows its content. Tests fill the grid through load(),
 * which swaps the items, reloads and settles the UI, then look at cells by index or at the call
 * log of a recording host. Loading can itself log a height change, so tests about taps clear the
 * log between loading and acting.
 */
#include <gtest/gtest.h>

#include "ComposeInputFixture.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/ViewController.h"
#include "social/microblog/common/MicroblogAudio.h"
#include "social/microblog/common/MicroblogVideo.h"
#include "social/microblog/composeinput/MicroblogEditAttachView.h"

namespace {

class Host : public MicroblogEditAttachViewDelegate {
 public:
  std::vector<std::string> calls;
  bool answersHeight = true;
  // Every method counts as answered except ChangeHeight, which follows the flag, so a test can
  // withdraw just the height call and still receive the others.
  bool answers(Method m) const override { return m != Method::ChangeHeight || answersHeight; }
  void addImage() override { calls.push_back("add"); }
  void clickImageAtIndex(unsigned long i) override { calls.push_back("click " + std::to_string(i)); }
  void deleteImageAtIndex(unsigned long i) override { calls.push_back("delete " + std::to_string(i)); }
  void clickAudio() override { calls.push_back("click audio"); }
  void deleteAudio() override { calls.push_back("delete audio"); }
  void clickVideo() override { calls.push_back("click video"); }
  void deleteVideo() override { calls.push_back("delete video"); }
  void onChangeHeight() override { calls.push_back("height"); }
};

class AttachViewTest : public ComposeInputTest {
 protected:
  // The starting height of 10 is far below one row of tiles, so the first load with content has to
  // grow the grid.
  AttachViewTest() {
    page = ui.show(std::make_shared<plat::ViewController>());
    grid = MicroblogEditAttachView::initWithFrame({20, 100, 335, 10});
    grid->setAttachDelegate(host);
    page->view()->addSubview(grid);
  }
  static plat::Value picture(int side) {
    // Four zero bytes per pixel: a side of 2 needs 16 bytes, a side of 3 needs 36.
    return MicroblogEditAttachView::picture(
        plat::Image::fromPixels(side, side, plat::Data(static_cast<std::size_t>(side * side * 4), 0)));
  }
  static plat::Value voice(std::uint64_t ms) {
    auto audio = std::make_shared<MicroblogAudio>();
    audio->duration = ms;
    return plat::Value(audio);
  }
  void load(std::vector<plat::Value> items) {
    grid->datas = std::move(items);
    grid->reloadData();
    ui.settle();
  }
  template <class Cell>
  std::shared_ptr<Cell> cell(long index) {
    // The cast gives null for a cell of another class, so a null check on the result also checks
    // which kind of tile was built.
    return std::dynamic_pointer_cast<Cell>(grid->cellForItem(plat::IndexPath::forItem(index, 0)));
  }

  std::shared_ptr<plat::ViewController> page;
  std::shared_ptr<MicroblogEditAttachView> grid;
  std::shared_ptr<Host> host = std::make_shared<Host>();
};

TEST_F(AttachViewTest, TilesAreAThirdOfTheRowAndKeepTheirSide) {
  // Three tiles and four gaps of 5 fill the row: (335 - 20) / 3 = 105. The same sum at the later
  // width of 500 would give 160, so an unchanged 105 shows that the side is not worked out again.
  EXPECT_EQ(grid->cellSize(), (plat::Size{105, 105}));
  plat::Rect wider = grid->frame();
  wider.size.width = 500;
  grid->setFrame(wider);
  EXPECT_EQ(grid->cellSize(), (plat::Size{105, 105}));
  // Four tiles take 420 of the 490 points between the outer insets. The remaining 70 are split
  // over three gaps of about 23.33, which puts the second tile at about 133.33.
  load({picture(2), picture(2), picture(2), picture(2)});
  EXPECT_EQ(cell<MicroblogEditImageCell>(0)->frame(), (plat::Rect{5, 5, 105, 105}));
  // Four tiles fill the wider line, which spreads them as a full line is spread.
  EXPECT_DOUBLE_EQ(cell<MicroblogEditImageCell>(1)->frame().x(), 5 + 105 + (490 - 4 * 105) / 3.0);
}

TEST_F(AttachViewTest, AVoiceTileShowsWholeSecondsAndTheMark) {
  // Milliseconds are cut, not rounded, so 59999 stays at 59, and five minutes are shown as 300
  // seconds without a minutes part.
  for (const auto& [ms, shown] : std::vector<std::pair<std::uint64_t, std::string>>{
           {0, "0\""}, {1999, "1\""}, {59999, "59\""}, {300000, "300\""}}) {
    load({voice(ms)});
    auto tile = cell<MicroblogEditAudioCell>(0);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->durationLabel()->text(), shown);
    EXPECT_EQ(tile->durationLabel()->frame().origin, (plat::Point{6, 6}));
  }
}

TEST_F(AttachViewTest, PictureIndexesCountTheRecordingsInFront) {
  auto video = std::make_shared<MicroblogVideo>();
  // Positions are voice 0, video 1, pictures 2 and 3, add tile 4. The host gets the position in
  // the whole list, so deleting the second picture reports 3, not 1.
  load({voice(3000), plat::Value(video), picture(2), picture(3), plat::Value("add")});
  host->calls.clear();
  ASSERT_TRUE(ui.tap(cell<MicroblogEditImageCell>(3)->deleteButton())) << ui.lastFailure();
  grid->didSelectItem(*grid, plat::IndexPath::forItem(2, 0));
  ASSERT_TRUE(ui.tap(cell<MicroblogEditAudioCell>(0)->deleteButton()));
  ASSERT_TRUE(ui.tap(cell<MicroblogEditVideoCell>(1)->deleteButton()));
  grid->didSelectItem(*grid, plat::IndexPath::forItem(0, 0));
  grid->didSelectItem(*grid, plat::IndexPath::forItem(1, 0));
  // The add tile's selection sends nothing; its button does.
  grid->didSelectItem(*grid, plat::IndexPath::forItem(4, 0));
  ASSERT_TRUE(ui.tap(cell<MicroblogEditAddImageCell>(4)->addButton()));
  EXPECT_EQ(host->calls, (std::vector<std::string>{"delete 3", "click 2", "delete audio", "delete video",
                                                   "click audio", "click video", "add"}));
}

TEST_F(AttachViewTest, AVoiceClipBeforeTwoPicturesReportsTheFirstPictureAsOne) {
  load({voice(1000), picture(2), picture(2)});
  host->calls.clear();
  ASSERT_TRUE(ui.tap(cell<MicroblogEditImageCell>(1)->deleteButton())) << ui.lastFailure();
  grid->didSelectItem(*grid, plat::IndexPath::forItem(1, 0));
  EXPECT_EQ(host->calls, (std::vector<std::string>{"delete 1", "click 1"}));
}

TEST_F(AttachViewTest, AnUnknownItemIsTheAddTile) {
  // The number 42 is neither a picture, a recording nor the add marker, yet it must still yield a
  // tile, and selecting that tile sends nothing.
  load({plat::Value(42), plat::Value("add")});
  host->calls.clear();
  EXPECT_NE(cell<MicroblogEditAddImageCell>(0), nullptr);
  EXPECT_NE(cell<MicroblogEditAddImageCell>(1), nullptr);
  grid->didSelectItem(*grid, plat::IndexPath::forItem(0, 0));
  EXPECT_TRUE(host->calls.empty());
}

TEST_F(AttachViewTest, TheGridGrowsToItsContentAndSaysSoOnlyOnAChange) {
  load({picture(2), picture(2), picture(2), picture(2)});
  // Two rows: 5 + 105 + 5 + 105 + 5.
  EXPECT_EQ(grid->frame(), (plat::Rect{20, 100, 335, 225}));
  EXPECT_EQ(host->calls, (std::vector<std::string>{"height"}));
  host->calls.clear();
  // Neither a repeat of the current size nor a content height of 0 may resize the grid or reach
  // the host.
  grid->contentSizeChanged({335, 225});
  grid->contentSizeChanged({335, 0});
  EXPECT_TRUE(host->calls.empty());
  EXPECT_EQ(grid->frame().height(), 225);
  // Resizing does not depend on the host: one row gives 5 + 105 + 5 = 115 although the height call
  // is declined, and the grid still grows back to 225 after the fixture drops its host.
  host->answersHeight = false;
  load({picture(2)});
  EXPECT_EQ(grid->frame().height(), 115);
  EXPECT_TRUE(host->calls.empty());
  host.reset();
  load({picture(2), picture(2), picture(2), picture(2)});
  EXPECT_EQ(grid->frame().height(), 225);
}

}  // namespace
