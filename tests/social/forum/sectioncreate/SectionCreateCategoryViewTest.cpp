// The category tree of the creation form as a person uses it: one page of categories, the first
// chosen, parents opened and closed by choosing them, the block resized through the form.
#include <gtest/gtest.h>

#include "social/forum/sectioncreate/SectionCategoryCell.h"
#include "social/forum/sectioncreate/SectionCreateCategoryView.h"
#include "social/forum/sectioncreate/SectionCreateViewController.h"
#include "social/forum/sectioninfo/SectionInfoFixture.h"
#include "support/ShippedTexts.h"

namespace {

using View = SectionCreateCategoryView;

// The form's part: a count above 0 gives the block 44 a row plus its title line.
class FormDouble : public SectionCreateCategoryViewDelegate {
 public:
  // Records each count, including 0, but resizes only for a real one. Three rows give 3 * 44 + 32
  // = 164 points. The frame is set first, because resetFrame() then lays out the block's content
  // within it.
  void resetScrollViewFrame(long rowCount) override {
    counts.push_back(rowCount);
    const auto block = view.lock();
    if (rowCount == 0 || !block) return;
    const plat::Rect f = block->frame();
    block->setFrame({f.x(), f.y(), f.width(), double(rowCount) * 44 + 32});
    block->resetFrame();
  }
  // Weak, so the double does not keep the view alive. It is empty until open() fills it after
  // creation, and a call arriving before that is recorded without a resize.
  std::weak_ptr<View> view;
  std::vector<long> counts;
};

// Puts the real view on a host page, with the double as its form, and drives it through row
// selection and a canned category answer.
class SectionCreateCategoryViewTest : public SectionInfoTest {
 protected:
  static constexpr const char* kCategories = "GET forums/category_list";

  // Pass false when the load is meant to fail: the categories then stay empty and waiting for them
  // would time out. The second settle lets the rows be drawn after the data has arrived.
  std::shared_ptr<View> open(bool expectRows = true) {
    host = std::make_shared<OpenedPage>("Host", plat::Value());
    ui.show(host);
    auto view = View::create({0, 64, kWidth, 162}, text("SectionCreateScrollView.CatogoryTitle"), form);
    form->view = view;
    host->view()->addSubview(view);
    ui.settle();
    if (expectRows) {
      EXPECT_TRUE(until([&] { return !view->typeArray().empty(); }));
      ui.settle();
    }
    return view;
  }
  // Children are passed as ready JSON joined with commas, so calls can be nested to any depth. A
  // leaf has no "children" key at all rather than an empty list.
  static std::string category(const std::string& uuid, const std::string& children = "") {
    return R"({"uuid": ")" + uuid + R"(", "name": "Name )" + uuid + R"(")" +
           (children.empty() ? std::string() : R"(, "children": [)" + children + "]") + "}";
  }
  // Gives null when the table has no cell of this type for the row, so callers that are not sure
  // of the row must check.
  std::shared_ptr<SectionCategoryCell> cellAt(const std::shared_ptr<View>& view, long row) {
    return std::dynamic_pointer_cast<SectionCategoryCell>(
        view->treeView()->tableView()->cellForRow({0, row}));
  }
  // The ASSERT leaves only this helper, not the calling test, which goes on with its own checks
  // after a failed selection.
  void choose(const std::shared_ptr<View>& view, long row) {
    ASSERT_TRUE(ui.selectRow(view->treeView()->tableView(), 0, row)) << ui.lastFailure();
    ui.settle();
  }
  // Collects the rows whose mark is visible, so one comparison shows both that the right row is
  // marked and that no other is.
  std::vector<long> marked(const std::shared_ptr<View>& view) {
    std::vector<long> rows;
    const long n = view->treeView()->tableView()->numberOfRows(0);
    for (long r = 0; r < n; ++r)
      if (const auto cell = cellAt(view, r); cell && !cell->markImageView()->isHidden()) rows.push_back(r);
    return rows;
  }

  std::shared_ptr<OpenedPage> host;
  std::shared_ptr<FormDouble> form = std::make_shared<FormDouble>();
};

TEST_F(SectionCreateCategoryViewTest, OnePageOfTwentyLoadsAndTheFirstCategoryIsChosenAndMarked) {
  answer(kCategories, itemsJSON({category("c1"), category("c2"), category("c3")}));
  const auto view = open();
  const auto requests = requestsOf(kCategories);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(
      param(requests[0], "page") + "/" + param(requests[0], "size") + "/" + param(requests[0], "$count"),
      "0/20/false");
  // A single call with 3 rows: choosing the first category on load must not report a height again.
  EXPECT_EQ(form->counts, (std::vector<long>{3}));
  EXPECT_EQ(view->frame().height(), 164);
  // The tree starts below the 32 point title line and takes the remaining 164 - 32 = 132 points,
  // which is exactly three rows.
  EXPECT_EQ(view->treeView()->frame(), (plat::Rect{0, 32, kWidth, 132}));
  EXPECT_EQ(view->selectedCategoryUUID(), "c1");
  EXPECT_EQ(view->rowCount(), 3);
  EXPECT_EQ(marked(view), (std::vector<long>{0}));
  EXPECT_EQ(cellAt(view, 1)->categoryLabel()->text(), "Name c2");
  EXPECT_TRUE(cellAt(view, 1)->actionButton()->isHidden());
}

TEST_F(SectionCreateCategoryViewTest, ChoosingAParentOpensItsVisibleRowsAndChoosingItAgainClosesThem) {
  // k1 has three children and stands beside k2 under p, so the tree has two levels that can open.
  const std::string child1 = category("k1", category("g1") + ", " + category("g2") + ", " + category("g3"));
  answer(kCategories,
         itemsJSON({category("c1"), category("p", child1 + ", " + category("k2")), category("c3")}));
  const auto view = open();
  choose(view, 1);  // p: its two children show
  EXPECT_EQ(view->rowCount(), 5);
  choose(view, 2);  // k1: its three children show
  EXPECT_EQ(view->rowCount(), 8);
  EXPECT_EQ(view->selectedCategoryUUID(), "k1");
  choose(view, 1);  // p closes over all five
  // Closing p hides k1 and k2 as well as g1 to g3, so 8 - 5 = 3 rows remain. Subtracting only the
  // direct children would leave 6.
  EXPECT_EQ(view->rowCount(), 3);
  EXPECT_EQ(view->frame().height(), 164);

  // Opening p again brings back k1 open: 2 + 3 rows, 220 points.
  choose(view, 1);
  EXPECT_EQ(view->rowCount(), 8);
  EXPECT_EQ(view->frame().height(), 164 + 220);
  // The table must agree with rowCount(), since the height is worked out from a count and not from
  // the table.
  EXPECT_EQ(view->treeView()->tableView()->numberOfRows(0), 8);
  choose(view, 1);
  EXPECT_EQ(view->frame().height(), 164);
}

TEST_F(SectionCreateCategoryViewTest, AChildChoiceMovesTheMarkAndTheIdAndALeafChangesNoHeight) {
  answer(kCategories, itemsJSON({category("c1"), category("p", category("k1") + ", " + category("k2"))}));
  const auto view = open();
  choose(view, 1);
  // Taken after p has opened, so a further call to the form can come only from choosing the leaf.
  const auto counts = form->counts.size();
  choose(view, 3);  // k2, a leaf
  EXPECT_EQ(view->selectedCategoryUUID(), "k2");
  EXPECT_EQ(marked(view), (std::vector<long>{3}));
  EXPECT_EQ(form->counts.size(), counts);
  // c1, p, k1 and k2 are showing, which gives 208 points.
  EXPECT_EQ(view->frame().height(), 4 * 44 + 32);
  // Drawn again, a chosen row below the top level carries no mark; the choice stays.
  view->treeView()->reloadData();
  ui.settle();
  EXPECT_TRUE(marked(view).empty());
  EXPECT_EQ(view->selectedCategoryUUID(), "k2");
}

TEST_F(SectionCreateCategoryViewTest, AFailedLoadSaysSoAndLeavesNoCategory) {
  answer(kCategories, R"({"code": "FORUM/INTERNAL"})", 500);
  const auto view = open(false);
  ASSERT_TRUE(
      until([&] { return toastsIn(view) == std::vector<std::string>{text(View::kGetListFailureKey)}; }));
  EXPECT_EQ(view->selectedCategoryUUID(), "");
  // Still the height the block was created with, because the form was never asked to resize it.
  EXPECT_EQ(view->frame().height(), 162);
  EXPECT_TRUE(form->counts.empty());
}

TEST_F(SectionCreateCategoryViewTest, RowLabelsAreIndentedByLevelUpToTheFourth) {
  const auto cell = SectionCategoryCell::create(View::kCellIdentifier);
  // Each level adds 10 points to 54, up to 84. Level 4 would come to 94 without the limit.
  for (const auto& [level, x] : std::vector<std::pair<long, double>>{{0, 54}, {1, 64}, {2, 74}, {4, 84}}) {
    // One cell is drawn again for each level, as in a reused table row, so the indent must be set
    // afresh and not added to the last one.
    cell->drawSectionCategroycellWithName("n", level, false);
    EXPECT_EQ(cell->categoryLabel()->frame().x(), x) << level;
  }
  EXPECT_EQ(cell->markImageView()->frame(), (plat::Rect{kWidth - 50, 10, 20, 20}));
}

TEST(SectionCreateShippedTexts, EveryKeyTheCreationPageReadsHasATextInEachLanguage) {
  using P = SectionCreateViewController;
  // The two length messages must keep their %d in each language, because the limit is filled in as
  // a number.
  campus::test::expectShippedTexts(
      "ForumComponentBundle.bundle",
      {View::kGetListFailureKey, SectionCreateScrollView::kNameTitleKey,
       SectionCreateScrollView::kCategoryTitleKey, SectionCreateScrollView::kTagsTitleKey,
       SectionCreateScrollView::kIntroTitleKey, SectionCreateAvatarView::kTipKey,
       SectionCreateNameView::kIllegalKey, SectionCreateIntroView::kTipKey, P::kTitleKey, P::kCommitTitleKey,
       P::kIllegalKey, P::kNameLengthKey, P::kIntroLengthKey, P::kNameEmptyKey, P::kUploadFailedKey,
       P::kInUseKey, P::kAwaitingKey, P::kOtherStatusKey},
      {{P::kNameLengthKey, {"%d"}}, {P::kIntroLengthKey, {"%d"}}});
}

}  // namespace
