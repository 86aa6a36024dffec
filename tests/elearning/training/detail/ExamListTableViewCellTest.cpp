/*
 * Builds exam cells straight from JSON entities and reads back the labels, icons and frames they
 * lay out. Expected heights come from text measured at run time plus fixed margins, so they follow
 * the screen's width instead of assuming one. The static height calculation is checked beside the
 * layout, since the two have to agree on the same entity. The closing tests turn to the page that
 * makes these cells and to the resource cells used next to them.
 */
#include <gtest/gtest.h>

#include "TrainDetailFixture.h"
#include "elearning/training/certification/ExamListView.h"
#include "elearning/training/detail/ExamListTableViewCell.h"
#include "elearning/training/views/CourseInfoCell.h"
#include "elearning/training/views/TrainListTableViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {

// The keys are the entity's own, such as "Title" and "UserStatus", not the "title" and "exam_id"
// the exam service answers with in the screen tests.
std::shared_ptr<ExamEntity> exam(const std::string& json) {
  return appfw::ActiveObject::fromDictionaryAs<ExamEntity>(plat::Value::fromJSON(json));
}

class ExamCellTest : public TrainDetailTest {
 protected:
  std::shared_ptr<ExamListTableViewCell> cellFor(const std::shared_ptr<ExamEntity>& entry) {
    auto cell = std::make_shared<ExamListTableViewCell>();
    cell->setExamEntity(entry);
    return cell;
  }
  // Keeps subview order, which the tests index by: the result is at 1, then come two labels for
  // each hour line, and without hour lines the period is at 2. A label added earlier in the cell
  // shifts these indexes.
  static std::vector<std::shared_ptr<plat::Label>> labels(const ExamListTableViewCell& cell) {
    std::vector<std::shared_ptr<plat::Label>> found;
    for (const auto& view : cell.contentView()->subviews())
      if (auto label = std::dynamic_pointer_cast<plat::Label>(view)) found.push_back(label);
    return found;
  }
  static std::vector<std::string> icons(const ExamListTableViewCell& cell) {
    std::vector<std::string> found;
    for (const auto& view : cell.contentView()->subviews())
      if (auto icon = std::dynamic_pointer_cast<plat::ImageView>(view)) found.push_back(icon->image().name());
    return found;
  }
  // Has to measure with the cell's own title font and width, the screen less 110 points. If either
  // changes in the cell, the expected heights here change with it.
  static double titleHeight(const std::string& title) {
    return plat::TextMetrics::boundingSize(title, plat::Font::systemFont(16),
                                           plat::Screen::main().bounds().size.width - 110)
        .height;
  }
};

TEST_F(ExamCellTest, WithoutHoursThePeriodFollowsTheTitle) {
  const auto entry = exam(R"({"Title": "Fire drill", "UserStatus": 2,
                              "BeginTime": "2026-03-01T09:00:00+08:00", "EndTime": "2026-03-02T10:30:00+08:00"})");
  const auto cell = cellFor(entry);
  const auto shown = labels(*cell);
  ASSERT_EQ(shown.size(), 3u);
  const double h = titleHeight("Fire drill");
  EXPECT_EQ(shown[1]->text(), "已通过");
  EXPECT_EQ(shown[1]->textColor(), plat::Color::rgb255(0x00, 0x93, 0xFA));
  // The period starts 10 points under the title, whose top is at 18; for a title 20 points high
  // that is 48, in a row of 82.
  EXPECT_DOUBLE_EQ(shown[2]->frame().origin.y, 18 + h + 10);
  EXPECT_EQ(shown[2]->text(), "2026-03-01 09:00  -  2026-03-02 10:30");
  EXPECT_DOUBLE_EQ(ExamListTableViewCell::calculateExamListTableViewCellHeight(entry), h + 62);

  // Each result the cell knows has its words; one it does not know shows none.
  const std::pair<const char*, const char*> results[] = {
      {"0", "未参与"}, {"1", "未通过"}, {"2", "已通过"}, {"3", "待批改"}, {"4", ""}};
  // The status is pasted in as a bare number. These entities have no title, yet the result label
  // is still the second one.
  for (const auto& [status, words] : results)
    EXPECT_EQ(labels(*cellFor(exam(std::string(R"({"UserStatus": )") + status + "}")))[1]->text(), words)
        << status;

  // A title is made where there was none.
  const auto bare = exam(R"({"UserStatus": 4})");
  EXPECT_EQ(labels(*cellFor(bare))[1]->text(), "");
  // An empty title adds no height, so the fixed 62 points are what remains.
  EXPECT_DOUBLE_EQ(ExamListTableViewCell::calculateExamListTableViewCellHeight(bare), 62);
  EXPECT_TRUE(bare->Title().isString());
  // No entity gives 0, not the fixed 62, so a missing entry takes up no room.
  EXPECT_EQ(ExamListTableViewCell::calculateExamListTableViewCellHeight(nullptr), 0);
}

TEST_F(ExamCellTest, HourLinesShowWhatIsLeftOrFinished) {
  // The first line is half an hour short and the second has its full 3 of 3, so one cell shows
  // both icons and both kinds of text.
  const auto entry = exam(R"({"Title": "T", "UserStatus": 1, "Hours": [
      {"LearnHours": 2, "CourseHours": 2.5, "UseTitle": "Basics"},
      {"LearnHours": 3, "CourseHours": 3, "UseTitle": "Practice"}]})");
  const auto cell = cellFor(entry);
  EXPECT_EQ(icons(*cell),
            (std::vector<std::string>{"Elearning_exam_icon_normal", "Elearning_exam_icon_complete"}));
  const auto shown = labels(*cell);
  // Seven labels: two before the hour lines, two for each of the two lines, and one after them.
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(shown[1]->text(), "未通过");
  EXPECT_EQ(shown[2]->attributedText()->string(), "【Basics】");
  EXPECT_EQ(shown[3]->text(), "2/2.50学时");
  EXPECT_EQ(shown[5]->text(), "已完成");
  EXPECT_DOUBLE_EQ(shown[4]->frame().origin.y, shown[2]->frame().origin.y + 26);
  // An hour line adds 26 points, so two of them make the row 52 higher than the same entity
  // without hours.
  EXPECT_DOUBLE_EQ(ExamListTableViewCell::calculateExamListTableViewCellHeight(entry),
                   titleHeight("T") + 2 * 26 + 62);

  // The whole part is compared with the value: 1.0004 is close enough to 1 to drop its decimals,
  // and 1.25 is not. 2.9995 has whole part 2, is far from it, and so is printed with two decimals,
  // which round up to 3.00.
  EXPECT_EQ(ExamListTableViewCell::hoursText(1.0004), "1");
  EXPECT_EQ(ExamListTableViewCell::hoursText(1.25), "1.25");
  EXPECT_EQ(ExamListTableViewCell::hoursText(2.9995), "3.00") << "the whole part is taken, not the nearest";
}

TEST_F(ExamCellTest, ALongCourseNameIsCutInTheMiddleAndTheHoursKeepTheirWidth) {
  // Two hundred letters are meant to be wider than the row, so that the name has to give way to
  // the hours.
  const std::string longName(200, 'x');
  const auto cell =
      cellFor(exam(R"({"Title": "T", "Hours": [{"LearnHours": 1, "CourseHours": 4, "UseTitle": ")" +
                   longName + R"("}]})"));
  const auto shown = labels(*cell);
  const auto& name = shown[2];
  const auto& hours = shown[3];
  const double s = plat::Screen::main().bounds().size.width;
  EXPECT_EQ(hours->text(), "1/4学时");
  const double t = plat::TextMetrics::boundingSize("1/4学时", plat::Font::systemFont(16), s - 110).width;
  EXPECT_DOUBLE_EQ(hours->frame().size.width, t);
  // The hours take their measured width first and the name gets the rest. On a screen 320 wide
  // with hours 60 wide, the name has 320 - 121 - 60 + 10 = 149 points.
  EXPECT_DOUBLE_EQ(name->frame().size.width, s - 121 - t + 10);
  EXPECT_DOUBLE_EQ(hours->frame().origin.x, name->frame().origin.x + name->frame().size.width);
  EXPECT_EQ(name->lineBreakMode(), plat::LineBreakMode::TruncateMiddle);
}

TEST_F(ExamCellTest, TheExamPageMakesItsRowsByName) {
  // The one hour entry is an empty object; it still counts as a line, which is where the 26 in the
  // expected height comes from.
  auto page = ExamListView::initWithFrame({{0, 0}, {320, 400}}, {exam(R"({"Title": "A", "Hours": [{}]})")});
  const auto& table = page->myTableView();
  EXPECT_TRUE(std::dynamic_pointer_cast<ExamListTableViewCell>(page->cellForRow(*table, {0, 0})));
  EXPECT_DOUBLE_EQ(*page->heightForRow(*table, {0, 0}), titleHeight("A") + 26 + 62);
}

TEST_F(ExamCellTest, ResourceCellsHaveTheirParts) {
  const auto train = TrainListTableViewCell::cellWithReuseIdentifier("anything");
  ASSERT_TRUE(train);
  // The identifier passed in does not matter: the cell reports its own fixed one.
  EXPECT_EQ(train->reuseIdentifier(), "KTrainListTableViewCell");
  for (const plat::ViewPtr& part : {plat::ViewPtr(train->trainImage()), plat::ViewPtr(train->trainTitle()),
                                    plat::ViewPtr(train->trainInfo()), plat::ViewPtr(train->userCount()),
                                    plat::ViewPtr(train->courseNum())})
    EXPECT_TRUE(part);
  const auto course = CourseInfoCell::fromNib();
  ASSERT_TRUE(course);
  ASSERT_TRUE(course->line());
  // The frame is copied before drawing, because drawing thins the line to half a point and must
  // leave its origin and width alone.
  const plat::Rect before = course->line()->frame();
  course->drawRect(course->bounds());
  EXPECT_EQ(course->line()->frame(), (plat::Rect{before.origin, {before.size.width, 0.5}}));
}

}  // namespace
