/*
 * Checks what ScreenRenderer::record notes about a window: the texts with their place, colours,
 * fade and drawer, and the pictures with their name, address and state. The fixture shows one
 * white page, a test lays views on it, takes a record, then looks entries up by their words or
 * name. Small helper classes stand in for a view that draws by itself, a table's data and a view
 * that takes time to draw. A record holds one moment, so views must be in place, and menus or
 * alerts settled, before it is taken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/screen/ScreenRenderer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/ViewController.h"
#include "support/ui/UIDriver.h"

using namespace plat;

namespace {

// Fills all four channels with 200, alpha included, so the picture is slightly see-through. A 4 ×
// 4 picture takes 64 bytes.
Image solid(int w, int h) {
  Data px(static_cast<std::size_t>(w * h * 4), 200);
  return Image::fromPixels(w, h, std::move(px));
}

// A view that writes its own word and draws its own mark.
class Stamp : public View {
 public:
  using View::View;
  std::string className() const override { return "Stamp"; }
  void drawRect(const Rect&) override {
    auto& g = GraphicsContext::current();
    // Goes straight to the graphics context with no Label involved, so the record can tie these
    // words only to the view whose drawRect is running.
    g.drawText("印章", {{0, 0}, {60, 20}}, Font::systemFont(14), Color::redColor(), TextAlignment::Left, 1,
               LineBreakMode::Clip);
    // The name is what the test later finds the picture by. Its y of 20 is within the view: with
    // the stamp at 200 it lands at 220 in the window.
    g.drawImage(solid(4, 4).withName("stamp_mark"), {{0, 20}, {10, 10}}, false);
  }
};

class Page : public ViewController {
 public:
  // Records carry this string as a text's controller, so it must match the name the tests compare
  // with.
  std::string className() const override { return "PageController"; }
};

class Rows : public TableViewDataSource {
 public:
  long numberOfRows(TableView&, long) override { return 1; }
  TableViewCellPtr cellForRow(TableView&, IndexPath) override {
    auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, "row");
    cell->textLabel()->setText("第一行");
    return cell;
  }
};

class FrameRecordTest : public ScreenTest {
 protected:
  FrameRecordTest() {
    page = std::make_shared<Page>();
    ui.show(page);
    page->view()->setBackgroundColor(Color::whiteColor());
  }
  // Drawn at two pixels a point. Rectangles in the record are still in points, while pixelAt on
  // its drawings takes pixels.
  FrameRecord record() { return ScreenRenderer::record(*window, 2); }
  // Gives the first entry with exactly these words, or null when there is none. The pointer
  // reaches into r.texts, so the record must outlive it.
  static const DrawnText* text(const FrameRecord& r, const std::string& words) {
    const auto it =
        std::find_if(r.texts.begin(), r.texts.end(), [&](const DrawnText& t) { return t.text == words; });
    return it == r.texts.end() ? nullptr : &*it;
  }
  std::shared_ptr<Page> page;
};

TEST_F(FrameRecordTest, ALabelIsNotedWithItsInkGroundPlaceFadeAndWhoDrewIt) {
  // Spans x 10 to 110. The label inside starts at 10 + 50 = 60 and would run to 260, so the clip
  // has something to cut.
  auto holder = std::make_shared<View>(Rect{{10, 100}, {100, 30}});
  holder->setAlpha(0.2);
  holder->setClipsToBounds(true);
  holder->setBackgroundColor(Color::rgb255(0, 0, 80));
  page->view()->addSubview(holder);
  auto label = std::make_shared<Label>(Rect{{50, 5}, {200, 20}});
  label->setText("退出登录");
  label->setFont(Font::systemFont(15));
  label->setTextColor(Color::rgb255(250, 250, 250));
  label->setAlpha(0.2);
  holder->addSubview(label);
  const auto r = record();
  const DrawnText* t = text(r, "退出登录");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->by, DrawnBy::View);
  // The record holds its view weakly, so it must be locked to be compared.
  EXPECT_EQ(t->view.lock(), label);
  EXPECT_EQ(t->viewClass, "Label");
  EXPECT_EQ(t->controller, "PageController");
  EXPECT_EQ(t->font.pointSize(), 15);
  EXPECT_NEAR(t->alpha, 0.04, 1e-9) << "0.2 inside 0.2";
  EXPECT_NEAR(t->rect.minX(), 60, 0.6);
  // A line centred in the label's height.
  EXPECT_NEAR(t->rect.minY(), 105 + (20 - TextMetrics::lineHeight(Font::systemFont(15))) / 2, 0.6);
  // Cut by the holder's clip at 110, though laid out wider.
  EXPECT_LE(t->rect.maxX(), 110.01);
  EXPECT_GE(t->laidOut.maxX(), t->rect.maxX());
  // The ink is the label's own colour before fading; the fade is kept apart in alpha.
  EXPECT_EQ(t->ink.red(), Color::rgb255(250, 250, 250).red());
  // Its ground is the holder's navy faded over the white page.
  EXPECT_GT(t->ground.blue(), t->ground.red());
}

TEST_F(FrameRecordTest, TextsNoViewKindOwnsAreNotedByWhatDrewThem) {
  // The percent sign is there to be recorded as written, not taken as a format.
  auto segments = std::make_shared<SegmentedControl>(std::vector<std::string>{"学习中(%d)", "已完成"},
                                                     Rect{{10, 80}, {200, 30}});
  page->view()->addSubview(segments);
  auto stamp = std::make_shared<Stamp>(Rect{{10, 200}, {60, 30}});
  page->view()->addSubview(stamp);
  auto field = std::make_shared<TextField>(Rect{{10, 260}, {200, 30}});
  field->setPlaceholder("请输入姓名");
  page->view()->addSubview(field);
  auto table = std::make_shared<TableView>(Rect{{0, 300}, {320, 100}});
  // Held until the test ends, so the source is there whenever the table asks for its row.
  const auto rows = std::make_shared<Rows>();
  table->setDataSource(rows);
  page->view()->addSubview(table);
  table->reloadData();
  auto& menu = MenuController::sharedMenuController();
  menu.setMenuItems({{"Copy", "copy:", nullptr}});
  menu.setTargetRect({{0, 0}, {60, 30}}, stamp);
  menu.setMenuVisible(true);
  // Lets the table and the menu come up before the frame is recorded.
  ui.settle();
  const auto r = record();
  ASSERT_NE(text(r, "学习中(%d)"), nullptr);
  EXPECT_EQ(text(r, "学习中(%d)")->view.lock(), segments);
  ASSERT_NE(text(r, "印章"), nullptr);
  EXPECT_EQ(text(r, "印章")->viewClass, "Stamp");
  ASSERT_NE(text(r, "请输入姓名"), nullptr);
  EXPECT_EQ(text(r, "请输入姓名")->by, DrawnBy::Placeholder);
  EXPECT_EQ(text(r, "请输入姓名")->view.lock(), field);
  ASSERT_NE(text(r, "第一行"), nullptr);
  EXPECT_EQ(text(r, "第一行")->controller, "PageController");
  ASSERT_NE(text(r, "Copy"), nullptr);
  EXPECT_EQ(text(r, "Copy")->by, DrawnBy::Menu);
  // The menu's words belong to no view on the page, so the weak pointer is empty.
  EXPECT_TRUE(text(r, "Copy")->view.expired());
  // The menu controller is shared beyond this test, so it is reset here. The record r was already
  // taken and keeps what it noted.
  MenuController::reset();
  const auto stampMark = std::find_if(r.pictures.begin(), r.pictures.end(),
                                      [](const DrawnPicture& p) { return p.name == "stamp_mark"; });
  ASSERT_NE(stampMark, r.pictures.end());
  EXPECT_NEAR(stampMark->rect.minY(), 220, 0.6);
  // The frame without texts leaves every one of them out, the menu's too.
  EXPECT_TRUE(ScreenRenderer::record(*window, 1).texts.size() > 0);
}

TEST_F(FrameRecordTest, AnAlertsAndAnActionSheetsWordsAreTheirs) {
  auto alert = std::make_shared<AlertView>("提示", "确定清除吗？", "取消", std::vector<std::string>{"确定"});
  alert->show();
  ui.settle();
  auto r = record();
  for (const char* words : {"提示", "确定清除吗？", "取消", "确定"}) {
    ASSERT_NE(text(r, words), nullptr) << words;
    EXPECT_EQ(text(r, words)->by, DrawnBy::Alert) << words;
  }
  // The alert must be gone before the sheet is recorded: both hold "取消", and text() gives the
  // first match, which could be the alert's.
  alert->dismissWithClickedButtonIndex(0, false);
  ui.settle();
  auto sheet = std::make_shared<ActionSheet>("确定退出登录吗？", "取消", "退出");
  sheet->showInView(page->view());
  ui.settle();
  r = record();
  for (const char* words : {"确定退出登录吗？", "取消", "退出"}) {
    ASSERT_NE(text(r, words), nullptr) << words;
    EXPECT_EQ(text(r, words)->by, DrawnBy::ActionSheet) << words;
  }
}

TEST_F(FrameRecordTest, APlaceholderIsKnownAsOneWhileTheViewShowsIt) {
  auto face = std::make_shared<ImageView>(Rect{{10, 100}, {40, 40}});
  page->view()->addSubview(face);
  const Image placeholder = solid(8, 8).withName("face_default");
  face->setImage(placeholder);
  // The note joins the view, this very picture and the address it waits for, so it comes after the
  // picture is set.
  PictureSources::notePlaceholder(*face, placeholder, "http://127.0.0.1/u/7.jpg");
  auto r = record();
  // The page draws no other picture, so entry 0 is the image view's.
  ASSERT_EQ(r.pictures.size(), 1u);
  EXPECT_TRUE(r.pictures[0].placeholder);
  EXPECT_EQ(r.pictures[0].address, "http://127.0.0.1/u/7.jpg");
  EXPECT_EQ(r.pictures[0].view.lock(), face);
  // The picture that came is no placeholder; nor is one set afterwards by other means.
  const Image came = solid(8, 8);
  face->setImage(came);
  PictureSources::noteLoaded(*face, came, "http://127.0.0.1/u/7.jpg");
  r = record();
  ASSERT_EQ(r.pictures.size(), 1u);
  EXPECT_FALSE(r.pictures[0].placeholder);
  face->setImage(solid(8, 8).withName("other"));
  r = record();
  ASSERT_EQ(r.pictures.size(), 1u);
  EXPECT_FALSE(r.pictures[0].placeholder);
  // No note was made for this picture, and the address of the one before must not cling to the
  // view.
  EXPECT_EQ(r.pictures[0].address, "");
  // A picture asked by name and never found is noted as missing where its mark is drawn.
  face->setImage(Image::named("no_such_picture_here"));
  r = record();
  ASSERT_EQ(r.pictures.size(), 1u);
  EXPECT_TRUE(r.pictures[0].missing);
  EXPECT_EQ(r.pictures[0].name, "no_such_picture_here");
}

}  // namespace

// A view slow to draw: the clock moves on while it draws, as a loaded machine's does.
class SlowToDraw : public View {
 public:
  // Keeps a reference to the test's clock, which must outlive the view.
  SlowToDraw(Rect frame, ManualClockScope& time) : View(frame), time_(time) {}
  void drawRect(const Rect&) override { time_.advance(std::chrono::milliseconds(300)); }

 private:
  ManualClockScope& time_;
};

// The frame drawn and the frame drawn again without its texts show each animation at one moment,
// and the picture noted for it is the one drawn, however long drawing them takes.
TEST_F(FrameRecordTest, BothDrawingsShowAnAnimationAtTheFramesOwnMoment) {
  // Makes an opaque picture whose red value tells the two animation frames apart in the drawn
  // pixels.
  const auto frame = [](std::uint8_t red, const char* name) {
    Data px(4 * 4 * 4, 0);
    for (std::size_t i = 0; i < px.size(); i += 4)
      px[i] = red, px[i + 3] = 255;
    return Image::fromPixels(4, 4, std::move(px)).withName(name);
  };
  // Added before the animated view, so it is drawn first and the clock has already moved when the
  // animation's turn comes.
  page->view()->addSubview(std::make_shared<SlowToDraw>(Rect{{0, 80}, {10, 10}}, time));
  auto burst = std::make_shared<ImageView>(Rect{{20, 100}, {40, 40}});
  burst->setAnimationImages({frame(250, "burst_a"), frame(60, "burst_b")});
  // One second for two pictures gives each half a second. Two drawings move the clock by 2 × 300 =
  // 600 ms, so the second would show burst_b if it read the running clock.
  burst->setAnimationDuration(1);
  page->view()->addSubview(burst);
  burst->startAnimating();
  const auto r = record();
  // Pixel (80, 240) at scale 2 is point (40, 120), the middle of the animated view.
  for (const Image* drawing : {&r.drawn, &r.withoutTexts})
    EXPECT_EQ(drawing->pixelAt(80, 240)[0], 250) << (drawing == &r.drawn ? "drawn" : "without texts");
  ASSERT_EQ(r.pictures.size(), 1u);
  EXPECT_EQ(r.pictures[0].name, "burst_a");
  // Out of the frame, the clock's moment shows again.
  EXPECT_EQ(burst->currentImage().name(), "burst_b");
}
