/*
 * Checks the catalogue's table rows one at a time, without a table around them. Each test loads a
 * cell through cellWithReuseIdentifier(), fills it with setInfo() from an entry parsed out of
 * JSON, and reads back its labels, bar and pictures. Several tests fill the same cell again, as a
 * table does when it reuses a row, so what an earlier entry left behind is part of what they
 * check. Only the tap test puts its cell in a window.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "elearning/catalogue/screens/CatalogueScreenFixture.h"
#include "elearning/catalogue/screens/LearnFinishedTableViewCell.h"
#include "elearning/catalogue/screens/LearningTableViewCell.h"
#include "elearning/catalogue/screens/PendingAuditTableViewCell.h"
#include "elearning/catalogue/screens/RecommendationCourseTableViewCell.h"
#include "elearning/catalogue/screens/RecommendationJobTableViewCell.h"
#include "elearning/catalogue/screens/RecommendationTrainTableViewCell.h"
#include "platform/ui/Layer.h"

namespace {

using Rows = CatalogueScreenTest;

// Keeps each entry it is handed, so a test can count the taps and compare the very objects.
class RecordingContinue : public LearningTableViewCellDelegate {
 public:
  void continueButtonClick(const std::shared_ptr<MyStudyMainInfoZem>& entry) override {
    entries.push_back(entry);
  }
  std::vector<std::shared_ptr<MyStudyMainInfoZem>> entries;
};

TEST_F(Rows, RecommendationRowsComeFromTheirResourcesWithTheirViewsConnected) {
  // Any identifier will do here, the empty one included: the row must load from its resource all
  // the same.
  const auto job = RecommendationJobTableViewCell::cellWithReuseIdentifier("unused");
  const auto course = RecommendationCourseTableViewCell::cellWithReuseIdentifier("");
  const auto train = RecommendationTrainTableViewCell::cellWithReuseIdentifier("");
  ASSERT_TRUE(job && course && train);
  // The loop sees the three rows through their common base and holds plain pointers; job, course
  // and train own the cells and outlive it.
  for (const RecommendationItemCell* cell :
       {static_cast<RecommendationItemCell*>(job.get()), static_cast<RecommendationItemCell*>(course.get()),
        static_cast<RecommendationItemCell*>(train.get())}) {
    EXPECT_TRUE(cell->descImage() && cell->titleLabel() && cell->descLabel() && cell->userCountLabel())
        << cell->className();
  }
  EXPECT_TRUE(job->courseCountLabel());
  EXPECT_TRUE(course->classHourLabel());
  EXPECT_TRUE(train->courseCountLabel());
  // Each load is a row of its own.
  EXPECT_NE(RecommendationJobTableViewCell::cellWithReuseIdentifier("")->titleLabel(), job->titleLabel());
}

TEST_F(Rows, TheLearningRowShowsHoursLastCourseAndKind) {
  const auto cell = LearningTableViewCell::cellWithReuseIdentifier(LearningTableViewCell::kReuseIdentifier);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->selectionStyle(), plat::TableViewCell::SelectionStyle::None);
  // The hours arrive as strings. 10.0004 is chosen to show the rounding: it must read as 10,
  // without decimals, while 2.5 is written with two.
  cell->setInfo(entity<MyStudyMainInfoZem>(R"({"channel": "train", "title": "Safety", "user_hour": "2.5",
      "pass_hour": "10.0004", "last_learn_course": {"id": 2, "title": "Fire %@"}})"));
  EXPECT_EQ(cell->titleLB()->text(), "Safety");
  EXPECT_EQ(cell->typeLB()->text(), "<lk_train>");
  // The rounded corners show only together with clipping, so the two are checked as a pair.
  EXPECT_EQ(cell->typeLB()->layer().cornerRadius(), 3);
  EXPECT_TRUE(cell->typeLB()->clipsToBounds());
  // The entry has no logo_url, which leaves the default picture.
  EXPECT_EQ(cell->logoImage()->image().name(), "Elearning_default_course");
  EXPECT_EQ(cell->seperationView()->backgroundColor(), plat::Color::rgb255(0xF5, 0xF5, 0xF5));
  EXPECT_EQ(cell->progressDescLB()->text(), "learnt 2.50 of 10 h");
  // The share is taken from the rounded hours: 2.5 / 10 is exactly 0.25, whereas 2.5 / 10.0004 is
  // about 0.24999 and would fail this comparison.
  EXPECT_DOUBLE_EQ(cell->progressView()->progress(), 0.25);
  EXPECT_FALSE(cell->progressView()->showText());
  // A course title is shown as it stands, never read as a format.
  EXPECT_EQ(cell->stateLB()->text(), "last: Fire %@");
  EXPECT_EQ(cell->continueLabel()->text(), "<ls_single_continue>");
  EXPECT_EQ(cell->continueLabel()->textColor(), plat::Color::rgb255(0x00, 0x93, 0xFA));

  // An open course is its own last course: the row names the resource studied last in it; a
  // train's row names its course even when that one knows its resource.
  cell->setInfo(entity<MyStudyMainInfoZem>(R"({"channel": "other", "id": 601, "title": "Classroom basics",
      "last_learn_course": {"id": 601, "title": "Classroom basics",
                            "last_learn_resource": {"id": 8002, "type": "1", "title": "Keeping attention"}}})"));
  EXPECT_EQ(cell->stateLB()->text(), "last: Keeping attention");
  cell->setInfo(entity<MyStudyMainInfoZem>(R"({"channel": "train", "id": 501, "title": "Induction",
      "last_learn_course": {"id": 601, "title": "Classroom basics",
                            "last_learn_resource": {"id": 8002, "type": "1", "title": "Keeping attention"}}})"));
  EXPECT_EQ(cell->stateLB()->text(), "last: Classroom basics");

  // A reused row: no last course empties the state, an unknown kind keeps the kind text, and no
  // needed hours give an empty bar rather than a share that is no number.
  cell->setInfo(entity<MyStudyMainInfoZem>(R"({"channel": "course", "user_hour": "3", "pass_hour": "0"})"));
  EXPECT_EQ(cell->stateLB()->text(), "");
  // The text is the one the train entry above left in the cell, so this check depends on the order
  // of the fills.
  EXPECT_EQ(cell->typeLB()->text(), "<lk_train>");
  EXPECT_EQ(cell->progressView()->progress(), 0);
}

TEST_F(Rows, ContinueReachesTheDelegateWithTheRowsEntryAndNothingWithoutOne) {
  const auto cell = LearningTableViewCell::cellWithReuseIdentifier("");
  // A tap is delivered through the window, so the cell needs a place in it and a frame before the
  // touch view can be hit.
  window->addSubview(cell);
  cell->setFrame({{0, 0}, {320, LearningTableViewCell::kHeight}});
  const auto entry = entity<MyStudyMainInfoZem>(R"({"id": 57, "channel": "job", "title": "Welder"})");
  cell->setInfo(entry);
  ui.settle();
  // Without a delegate the tap must still land and do nothing. It must not be kept for later
  // either: after the delegate is set and one more tap made, the list holds one entry and not two.
  ASSERT_TRUE(ui.tap(cell->continueTouchView())) << ui.lastFailure();

  auto delegate = std::make_shared<RecordingContinue>();
  cell->setDelegate(delegate);
  ASSERT_TRUE(ui.tap(cell->continueTouchView())) << ui.lastFailure();
  ASSERT_EQ(delegate->entries.size(), 1u);
  // Compares pointers: the delegate gets the object given to setInfo(), not a copy of it.
  EXPECT_EQ(delegate->entries[0], entry);
  // Showing another entry does not add a second tap handler.
  cell->setInfo(entry);
  // A handler added by the second setInfo() would call the delegate twice for this tap and make
  // three entries instead of two.
  ASSERT_TRUE(ui.tap(cell->continueTouchView()));
  EXPECT_EQ(delegate->entries.size(), 2u);
}

TEST_F(Rows, ARowBeingStudiedHoldsItsEntryInItsMiddleAndTheSeparatorAtItsBottom) {
  const auto cell = LearningTableViewCell::cellWithReuseIdentifier("");
  ASSERT_TRUE(cell);
  // The list shows such a row 163 high: the entry leaves no empty band under it.
  const double height = cell->frame().size.height;
  EXPECT_EQ(height, 163);
  // The gap above the picture should be ten points more than the gap below, within one point. With
  // a picture starting at 20, the lower of state line and button has to end at 152: 163 - 1 - 152
  // leaves 10, and 10 + 10 is 20. The 1 taken off is the separator's line.
  const double above = cell->logoImage()->frame().y();
  const double below =
      height - 1 - std::max(cell->stateLB()->frame().maxY(), cell->continueTouchView()->frame().maxY());
  EXPECT_NEAR(above, below + 10, 1);
  EXPECT_DOUBLE_EQ(cell->continueLabel()->frame().y() - cell->stateLB()->frame().y(), -2);
  // The separator ends exactly where the row does, so no strip is left between this row and the
  // next.
  EXPECT_DOUBLE_EQ(cell->seperationView()->frame().maxY(), height);
}

TEST_F(Rows, AWaitingRowShowsTheNeededHoursAndAnEmptyBar) {
  const auto cell =
      PendingAuditTableViewCell::cellWithReuseIdentifier(PendingAuditTableViewCell::kPaymentReuseIdentifier);
  ASSERT_TRUE(cell);
  // Nine of ten hours are given on purpose: a waiting row must ignore them, show only the ten it
  // needs and leave the bar at 0. The empty logo_url counts as no picture.
  cell->setInfo(entity<MyStudyMainInfoZem>(
      R"({"channel": "other", "status": "8", "user_hour": "9", "pass_hour": "10", "logo_url": ""})"));
  EXPECT_EQ(cell->typeLB()->text(), "<lk_open_course>");
  EXPECT_EQ(cell->progressDescLB()->text(), "10 h in all");
  EXPECT_EQ(cell->progressView()->progress(), 0);
  EXPECT_EQ(cell->stateLB()->text(), "<ls_mylearning_cancel_enroll_waiting_to_pay>");
  EXPECT_EQ(cell->iconImageView()->image().name(), "Elearning_default_course");
}

TEST_F(Rows, AFinishedRowShowsAHundredPercentOnceTheHoursAreReached) {
  struct Case {
    const char* user;
    const char* pass;
    std::string shown;
    double share;
  };
  // The text and the bar follow different rules. Reaching the needed hours turns the text into
  // 100%, while the bar gets the plain share, so 12 of 10 gives 1.2 and is not cut to 1. With 0 of
  // 0 the hours count as reached, but the share stays 0 because there is nothing to divide by.
  const std::vector<Case> cases = {
      {"10", "10", "100%", 1},
      {"12", "10", "100%", 1.2},
      {"2.5", "10", "learnt 2.50 of 10 h", 0.25},
      {"0", "0", "100%", 0},
  };
  const auto cell =
      LearnFinishedTableViewCell::cellWithReuseIdentifier(LearnFinishedTableViewCell::kReuseIdentifier);
  ASSERT_TRUE(cell);
  // One cell serves all cases, so the third must replace the 100% text and the fourth must bring
  // it back.
  for (const auto& c : cases) {
    cell->setInfo(
        entity<MyStudyMainInfoZem>(std::string(R"({"channel": "job", "status": "3", "user_hour": ")") +
                                   c.user + R"(", "pass_hour": ")" + c.pass + R"("})"));
    EXPECT_EQ(cell->infoLabel()->text(), c.shown) << c.user << "/" << c.pass;
    // Compared as floats, since a share such as 1.2 has no exact binary form.
    EXPECT_FLOAT_EQ(cell->progressView()->progress(), c.share) << c.user << "/" << c.pass;
  }
  // Every case uses the same channel and status, so these hold for whichever entry was shown last.
  EXPECT_EQ(cell->typeLabel()->text(), "<lk_career_planning>");
  EXPECT_EQ(cell->statusLabel()->text(), "<ls_mylearning_cancel_enroll_passed>");
  EXPECT_EQ(cell->logoImage()->image().name(), "courseList_default");
}

TEST_F(Rows, OnlyWebPicturesAreLoadedAndAsThumbnails) {
  const auto cell = LearnFinishedTableViewCell::cellWithReuseIdentifier("");
  // The picture need not arrive; the test looks only at what is asked for.
  server.respond("GET", "/pic.png", 404, "");
  // An address that is not a web address leaves the default picture in place.
  cell->setInfo(entity<MyStudyMainInfoZem>(R"({"logo_url": "file:///etc/passwd"})"));
  EXPECT_EQ(cell->logoImage()->image().name(), "courseList_default");
  cell->setInfo(entity<MyStudyMainInfoZem>(R"({"logo_url": ")" + server.baseUrl() + R"(/pic.png"})"));
  // The picture is fetched after setInfo() has returned, so the test runs the main loop until the
  // request turns up.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !server.requests().empty(); }));
  // The thumbnail's size is added to the end of the picture's own address.
  EXPECT_EQ(server.requests().at(0).target, "/pic.png!f300x210.jpg");
  EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
