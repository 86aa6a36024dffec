/*
 * Builds the scrolling column of quiz pages by filling in the hooks of QuestionColumnView.
 * initWithFrame constructs the view and then runs build, which attaches the controller, installs
 * the commit button and adds the swipes. makeBlock supplies the pages and makes this view their
 * delegate, so their height reports and taps come back here. A report leads to layoutColumn once
 * the base class agrees that the column is complete, and contentHeight then places the button
 * under it.
 */
#include "elearning/video/Quiz/VMQuestionScrollView.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"

// Set-up runs after make_shared because shared_from_this cannot be used inside a constructor; an
// instance made by the constructor alone has not been through build.
std::shared_ptr<VMQuestionScrollView> VMQuestionScrollView::initWithFrame(
    plat::Rect frame, const std::shared_ptr<VMQuestionScrollViewDelegate>& controller) {
  auto pages = std::make_shared<VMQuestionScrollView>(frame);
  pages->build(controller);
  return pages;
}

VMQuestionScrollView::VMQuestionScrollView(plat::Rect frame) : QuestionColumnView(frame) {
  setBackgroundColor(plat::Color::rgb255(0x11, 0x11, 0x11));
  setUserInteractionEnabled(true);
}

void VMQuestionScrollView::build(const std::shared_ptr<VMQuestionScrollViewDelegate>& controller) {
  attachHost(controller);

  // 88 leaves 44 points on each side once the button is centred: a frame 568 wide gives a button
  // of 480. The origin is provisional, as contentHeight sets the real position.
  auto commit = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {frame().size.width - 88, 44}});
  commit->setTitle(localStringByKey("ls_video_quiz_submit"));
  commit->setTitleColor(plat::Color::rgb255(0xFF, 0x8D, 0x14));
  commit->titleLabel()->setFont(plat::Font::systemFont(17));
  commit->layer().setBorderWidth(1);
  commit->layer().setBorderColor(plat::Color::rgb255(0x36, 0x36, 0x36));
  commit->layer().setCornerRadius(3);
  installCommitButton(commit);
  addSubview(commit);

  addSwipes();
}

std::shared_ptr<VMQuestionCellView> VMQuestionScrollView::cellAt(std::size_t index) {
  // The cast gives null when the tagged view is not a quiz page, so callers must check the result.
  return std::dynamic_pointer_cast<VMQuestionCellView>(viewWithTag(kFirstCellTag + static_cast<long>(index)));
}

std::shared_ptr<QuestionBlockView> VMQuestionScrollView::makeBlock(std::int32_t cellType) {
  // Height 1 is only a starting value; stacking waits for the pages' reports.
  auto cell = VMQuestionCellView::create({{0, 0}, {frame().size.width, 1}});
  cell->setDelegate(std::static_pointer_cast<VMQuestionScrollView>(shared_from_this()));
  cell->setCellType(cellType);
  return cell;
}

// --- Marks ---

std::vector<std::shared_ptr<VMQuestionCellView>> VMQuestionScrollView::updateCurrentAnswerYetSelectImageView(
    const plat::Value& tags, bool isSelect) {
  std::vector<std::shared_ptr<VMQuestionCellView>> cells;
  // Blocks of another class are dropped, so the result can be shorter than what markBlocks
  // returns.
  for (auto& block : markBlocks(tags, isSelect))
    if (auto cell = std::dynamic_pointer_cast<VMQuestionCellView>(block)) cells.push_back(std::move(cell));
  return cells;
}

void VMQuestionScrollView::updateAllExplainViewTrueOrFlaseImage(const plat::Value& flags) {
  trueOrFlaseFlags_ = flags;
}

// --- Layout ---

void VMQuestionScrollView::updateQuestionControllerViewFrame(VMQuestionCellView& cell) {
  // blockReported is asked first, and a false from it ends the call without asking about the other
  // pages.
  if (!blockReported(cell) || !allBlocksReported()) return;
  layoutColumn();
}

double VMQuestionScrollView::contentHeight(double columnBottom) {
  const auto& button = commitButton();
  if (button->isHidden()) return columnBottom;
  // The button's centre sits one button height below the column, with 30 points under it.
  const double buttonHeight = button->frame().size.height;
  // With a column bottom of 500 and a button 44 high, the centre is at 544, the top at 522 and the
  // returned height 522 + 44 + 30 = 596. The button must be moved before its origin is read below.
  button->setCenter({frame().size.width / 2, columnBottom + buttonHeight});
  return button->frame().origin.y + buttonHeight + 30;
}

// --- Taps ---

void VMQuestionScrollView::cellViewSingleClick(VMQuestionCellView& cell) {
  if (auto h = host()) h->cellViewSingleClick(cell);
}
