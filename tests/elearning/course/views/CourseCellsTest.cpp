/*
 * Builds the course cells straight from the shipped resource bundle and checks what they set up
 * themselves: titles, button style, separator and skin colours. The fixture copies the bundle into
 * a sandbox and runs the views' startup before each cell test, since the cells are created from
 * those resources. The last test needs no window and checks how a review is read from the server's
 * answer.
 */
#include <gtest/gtest.h>

#include "elearning/course/views/CourseBriefDescTableViewCell.h"
#include "elearning/course/views/CourseBriefPassTableViewCell.h"
#include "elearning/course/views/CourseViewsStartup.h"
#include "elearning/course/model/EvaluateEntity.h"
#include "elearning/course/views/EvaluationTopTableViewCell.h"
#include "elearning/shell/ui/ElearningUiFixture.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/app/Device.h"
#include "platform/ui/Layer.h"
#include "support/ui/UIDriver.h"

namespace {

class CourseCellsTest : public ScreenTest {
 protected:
  void SetUp() override {
    // The bundle has to be in place before the startup and before a cell is created.
    resources.copyFrom(shipped, "elearning2Bundle.bundle");
    courseViewsStartup();
  }
  // Declared first so that it is initialised first: the real resource path is read before the
  // sandbox and the test resources are set up.
  std::string shipped = plat::Bundle::main().resourcePath();
  TempSandbox sandbox;
  TestResources resources{sandbox};
};

TEST_F(CourseCellsTest, SummaryRowSetsUpItsButtonAndSeparator) {
  auto facts = plat::Device::current();
  facts.screenWidth = 414;
  // The width is set before the cell is made, because the separator is sized from it: it starts at
  // x 10 and is 414 - 10 = 404 wide.
  plat::Device::set(facts);

  // The passed identifier has no effect; the cell reports its own fixed one.
  auto cell = EvaluationTopTableViewCell::cellWithReuseIdentifier("ignored");
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), "EvaluationTopTableViewCell");
  ASSERT_TRUE(cell->evaluationView() && cell->scoreLB() && cell->totalNumLB() && cell->mineEvalutaionBtn());
  const auto button = cell->mineEvalutaionBtn();
  EXPECT_EQ(button->titleForState(plat::kStateNormal), "写评价");
  EXPECT_EQ(button->contentHorizontalAlignment(), plat::ContentHorizontalAlignment::Left);
  EXPECT_EQ(button->layer().borderWidth(), 1);
  EXPECT_EQ(button->layer().cornerRadius(), 8);
  EXPECT_EQ(button->layer().borderColor(), plat::Color::white(245.0 / 255));

  const auto& sublayers = cell->contentView()->layer().sublayers();
  // Counts the layer instead of just finding it, so adding the separator twice would fail as well.
  ASSERT_EQ(std::count(sublayers.begin(), sublayers.end(), cell->separatorLayer()), 1);
  EXPECT_EQ(cell->separatorLayer()->frame(), (plat::Rect{{10, 44}, {404, 0.5}}));
  EXPECT_EQ(cell->separatorLayer()->borderColor(), plat::Color::white(225.0 / 255));
  EXPECT_EQ(cell->separatorLayer()->borderWidth(), 1);
}

TEST_F(CourseCellsTest, WriteReviewButtonCallsTheOwnersCallbackWhenSet) {
  auto cell = EvaluationTopTableViewCell::cellWithReuseIdentifier();
  // A tap needs the cell in a window, with a size and a finished layout, so the frame is given by
  // hand and the layout is settled before tapping.
  cell->setFrame({{0, 0}, {window->bounds().size.width, 88}});
  window->addSubview(cell);
  ui.settle();
  // The callback is still empty here, and calling an empty std::function would throw, so the cell
  // has to check it first.
  ASSERT_TRUE(ui.tap(cell->mineEvalutaionBtn())) << ui.lastFailure();  // nothing set: nothing happens

  int taps = 0;
  cell->setWriteCommentClick([&] { ++taps; });
  ASSERT_TRUE(ui.tap(cell->mineEvalutaionBtn()));
  EXPECT_EQ(taps, 1);
}

// The colours are compared with the current scheme instead of fixed values, so the test holds for
// whichever skin is loaded.
TEST_F(CourseCellsTest, BriefRowsTakeTheirTitlesAndTheSkinColours) {
  const auto& scheme = SkinManage::shareInstance()->colorScheme();
  auto desc = CourseBriefDescTableViewCell::cellWithReuseIdentifier();
  ASSERT_TRUE(desc && desc->descTitle() && desc->descLabel());
  EXPECT_EQ(desc->descTitle()->text(), "详情");
  EXPECT_EQ(desc->descTitle()->textColor(), scheme.elearningTableCellTitleColor);
  EXPECT_EQ(desc->descLabel()->textColor(), scheme.elearningTableCellSubTitleColor);

  auto pass = CourseBriefPassTableViewCell::cellWithReuseIdentifier();
  ASSERT_TRUE(pass && pass->passTitle() && pass->passDescription());
  EXPECT_EQ(pass->passTitle()->text(), "通过条件");
  EXPECT_EQ(pass->passTitle()->textColor(), scheme.elearningTableCellTitleColor);
  EXPECT_EQ(pass->passDescription()->textColor(), scheme.elearningTableCellSubTitleColor);
}

// A plain TEST has no fixture SetUp, so the startup is called here.
TEST(EvaluateEntity, KeepsTheServersMemberNames) {
  courseViewsStartup();
  // The keys are the server's own, "crate_time" included, and the entity's member has to keep that
  // spelling for the value to arrive.
  auto own = appfw::ActiveObject::fromDictionaryAs<EvaluateEntity>(plat::Value::fromJSON(
      R"({"id": 5, "content": "好", "star": 4.5, "crate_time": 1500000000000, "user_name": "李"})"));
  ASSERT_TRUE(own);
  EXPECT_EQ(own->id().integerValue(), 5);
  EXPECT_EQ(own->content(), "好");
  EXPECT_DOUBLE_EQ(own->star().doubleValue(), 4.5);
  // This time in milliseconds does not fit in 32 bits, so the value must stay 64 bits wide.
  EXPECT_EQ(own->crate_time().integerValue(), 1500000000000);
  // Members missing from the answer differ by type: a value member is null, a text member is an
  // empty string.
  EXPECT_TRUE(own->user_id().isNull());
  EXPECT_EQ(own->user_logo(), "");
  // Created by name, as answers that nest it under "evaluate" do.
  EXPECT_TRUE(std::dynamic_pointer_cast<EvaluateEntity>(
      appfw::ActiveObject::fromDictionary("EvaluateEntity", plat::Value::dictionary({{"star", 3}}))));
}

}  // namespace
