// The course header's hours line and bar, and the sub-chapter row of the catalogue.

#include <gtest/gtest.h>

#include "CourseScreensFixture.h"
#include "elearning/course/model/CourseCatalogAllEntity.h"
#include "elearning/course/screens/CourseMainHeaderCell.h"
#include "elearning/course/screens/CourseMainHeaderView.h"
#include "elearning/course/screens/CourseScreensSupport.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/base/Text.h"

namespace {

// Expected frames in these tests are worked out from the 320 by 180 header below; changing that
// size changes them all.
class CourseMainHeaderTest : public CourseScreensTest {
 protected:
  // Goes through the entity's dictionary conversion, so the JSON uses the field names the entity
  // maps, such as UserHour and CourseHour.
  static std::shared_ptr<CourseEntity> course(const std::string& json) {
    return appfw::ActiveObject::fromDictionaryAs<CourseEntity>(plat::Value::fromJSON(json));
  }
  std::shared_ptr<CourseMainHeaderView> header = CourseMainHeaderView::create({{0, 0}, {320, 180}});
};

// Answers the header from opensRecord, which a test may flip at any time, and keeps what the
// header reports back.
class RecordingHeaderDelegate : public CourseMainHeaderViewDelegate {
 public:
  void courseMainHeaderView(CourseMainHeaderView& header, plat::Button& button) override {
    // Plain addresses, kept for comparing identity only; they do not keep the header or the button
    // alive.
    pressed.emplace_back(&header, &button);
  }
  bool answersStudyRecord() const override { return opensRecord; }
  void courseMainHeaderViewStudyRecord(CourseMainHeaderView&) override { ++recordAsked; }
  std::vector<std::pair<CourseMainHeaderView*, plat::Button*>> pressed;
  bool opensRecord = false;
  int recordAsked = 0;
};

TEST_F(CourseMainHeaderTest, HoursAreWholeWithinAThousandthElseTwoDecimals) {
  // Nearness is measured from the whole number below: 2.0004 is 0.0004 above 2 and gives "2",
  // while 2.9996 is 0.9996 above 2, so it takes two decimals and rounds to "3.00".
  const std::vector<std::pair<double, std::string>> cases = {
      {3, "3"}, {10, "10"}, {2.5, "2.50"}, {2.0004, "2"}, {2.9996, "3.00"}, {0, "0"}, {0.25, "0.25"}};
  for (const auto& [hours, text] : cases)
    EXPECT_EQ(course_screens::hourText(hours), text) << hours;
}

TEST_F(CourseMainHeaderTest, TheLineColoursTheFinishedFigureAndTheBarFollowsTheShare) {
  header->fillData(course(R"({"UserHour": 3, "CourseHour": 10, "CourseType": 0})"));
  const auto& line = header->progressLB()->attributedText();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->string(), "已完成 3 /10 学时");
  const auto colour = SkinManage::shareInstance()->colorScheme().courseMainHeaderCurrentProgressColor;
  // The attributes count UTF-16 units; the figure follows "已完成 ".
  const std::size_t figure = plat::text::utf16Length("已完成 ");
  EXPECT_EQ(line->attributesAt(figure).foregroundColor, colour);
  EXPECT_NE(line->attributesAt(figure + 1).foregroundColor, colour);
  EXPECT_NE(line->attributesAt(0).foregroundColor, colour);

  ASSERT_TRUE(header->viewRealProgressBack());
  // The track lies along the bottom edge, 180 - 4 = 176. The fill is 3/10 of 320, which is 96, and
  // the mask starts at 180 - 67 = 113.
  EXPECT_EQ(header->viewRealProgressBack()->frame(), (plat::Rect{{0, 176}, {320, 4}}));
  EXPECT_EQ(header->viewRealProgress()->frame(), (plat::Rect{{0, 0}, {96, 4}}));
  EXPECT_EQ(header->imageViewMask()->frame(), (plat::Rect{{0, 113}, {320, 67}}));
  // The badge gets its image from the course type, 0 here and 1 further down, even though it stays
  // hidden. The name must match the resource letter for letter.
  EXPECT_EQ(header->imageViewXuanXiuOrBiXiu()->image().name(), "course-main-requied");
  EXPECT_TRUE(header->imageViewXuanXiuOrBiXiu()->isHidden());
  EXPECT_EQ(header->courseImage()->image().name(), "Elearning_default_course");

  // More hours than required run past the track; fewer again shorten the same fill.
  const auto fill = header->viewRealProgress();
  header->fillData(course(R"({"UserHour": 15, "CourseHour": 10, "CourseType": 1})"));
  // The share is not capped: 15/10 of 320 is 480. One hour of ten then gives 32.
  EXPECT_EQ(header->viewRealProgress()->frame().size.width, 480);
  header->fillData(course(R"({"UserHour": 1, "CourseHour": 10, "CourseType": 1})"));
  // Compares identity, not looks: filling again must resize the existing view rather than add a
  // second one.
  EXPECT_EQ(header->viewRealProgress(), fill);
  EXPECT_EQ(header->viewRealProgress()->frame().size.width, 32);
  EXPECT_EQ(header->imageViewXuanXiuOrBiXiu()->image().name(), "course-main-optional");
}

TEST_F(CourseMainHeaderTest, ACourseWithoutRequiredHoursGetsTheLineButNoBar) {
  // Comes first, while the header is still fresh: after a fill, an earlier line could be mistaken
  // for one that the null course produced.
  header->fillData(nullptr);
  EXPECT_FALSE(header->progressLB()->attributedText());
  // With zero required hours the share would be a division by zero, so neither track nor fill is
  // created, yet the line still shows both zeros.
  header->fillData(course(R"({"UserHour": 0, "CourseHour": 0})"));
  EXPECT_EQ(header->progressLB()->attributedText()->string(), "已完成 0 /0 学时");
  EXPECT_FALSE(header->viewRealProgressBack());
  EXPECT_FALSE(header->viewRealProgress());
}

TEST_F(CourseMainHeaderTest, TheContinueButtonAsksTheDelegateWhileItLives) {
  // The header has to sit in a shown screen, as the taps go through the interface and not straight
  // to the button.
  ui.show(std::make_shared<plat::ViewController>())->view()->addSubview(header);
  ASSERT_TRUE(ui.tap(header->btnContinyeStudy())) << ui.lastFailure();  // no delegate: nothing
  auto delegate = std::make_shared<RecordingHeaderDelegate>();
  header->setDeledate(delegate);
  ASSERT_TRUE(ui.tap(header->btnContinyeStudy())) << ui.lastFailure();
  // Stops the test here if nothing was recorded, since the next lines index into the list.
  ASSERT_EQ(delegate->pressed.size(), 1u);
  EXPECT_EQ(delegate->pressed[0].first, header.get());
  EXPECT_EQ(delegate->pressed[0].second, header->btnContinyeStudy().get());
  // Lets go of the test's reference, so the last tap checks that the button still takes a press
  // with no delegate left to answer it.
  delegate.reset();
  EXPECT_TRUE(ui.tap(header->btnContinyeStudy()));
}

// A course screen that opens the study record has the hours line name it; a tap there asks.
TEST_F(CourseMainHeaderTest, TheHoursLineLeadsToTheStudyRecordWhenTheDelegateOpensIt) {
  ui.show(std::make_shared<plat::ViewController>())->view()->addSubview(header);
  auto delegate = std::make_shared<RecordingHeaderDelegate>();
  header->setDeledate(delegate);
  header->fillData(course(R"({"UserHour": 1, "CourseHour": 4})"));
  EXPECT_EQ(header->progressLB()->attributedText()->string(), "已完成 1 /4 学时");
  ASSERT_TRUE(ui.tap(header->progressLB())) << ui.lastFailure();
  // With opensRecord false the line carries no link, and a tap on it must not reach the delegate.
  EXPECT_EQ(delegate->recordAsked, 0);

  delegate->opensRecord = true;
  // Filled again because the link is part of the text that fillData builds; the flag was changed
  // after the first fill.
  header->fillData(course(R"({"UserHour": 1, "CourseHour": 4})"));
  EXPECT_EQ(header->progressLB()->attributedText()->string(),
            std::string("已完成 1 /4 学时    ") + CourseMainHeaderView::kStudyRecordLink);
  ASSERT_TRUE(ui.tap(header->progressLB())) << ui.lastFailure();
  EXPECT_EQ(delegate->recordAsked, 1);
}

TEST_F(CourseMainHeaderTest, TheSubChapterRowNumbersItsMarkAndShowsItsRowsTitle) {
  CourseMainHeaderCell cell;
  const std::vector<appfw::ActiveObjectPtr> rows = {
      appfw::ActiveObject::fromDictionaryAs<CourseCatalogAllEntity>(
          plat::Value::fromJSON(R"({"Title": "1.1 Basics"})")),
      appfw::ActiveObject::fromDictionaryAs<CourseCatalogAllEntity>(
          plat::Value::fromJSON(R"({"Title": "1.2 More"})"))};
  // With an empty list the mark stays blank, although the number 4 was passed.
  cell.fillData({}, plat::IndexPath::forRow(0, 0), 4);
  EXPECT_EQ(cell.labChapterNum()->text(), "");
  // The index path and the number are separate: row 1 picks the second title, "1.2 More", while
  // the mark shows the 3 passed in.
  cell.fillData(rows, plat::IndexPath::forRow(1, 0), 3);
  EXPECT_EQ(cell.labChapterNum()->text(), "3");
  EXPECT_EQ(cell.labChapterNum()->font().pointSize(), 15);
  EXPECT_EQ(cell.labChapter()->text(), "1.2 More");
  EXPECT_EQ(cell.labChapterNum()->textColor(),
            SkinManage::shareInstance()->colorScheme().courseMainTableViewStepColor);
  // A row past the list leaves the title alone.
  cell.fillData(rows, plat::IndexPath::forRow(5, 0), 7);
  EXPECT_EQ(cell.labChapter()->text(), "1.2 More");
}

}  // namespace
