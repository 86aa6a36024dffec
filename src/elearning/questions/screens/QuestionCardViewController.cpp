/*
 * Lays out the answer card and passes taps on to the delegate. Questions are addressed by one
 * global index that runs on from part to part; a button's tag is 600 plus that index, and this is
 * the only link between a button and its item. At each appearance the grid is rebuilt first, then
 * the selection, the bottom button and the grid's height are set from the fields, so the owner has
 * to fill those before the card appears. The views are held weakly, and the methods that look them
 * up do nothing when they are gone.
 */
#include "elearning/questions/screens/QuestionCardViewController.h"

#include <cmath>

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"

namespace {

double topBarsHeight() {
  return systemVersionLowerThan("7.0") ? 44 : 64;
}

// The look a card's status gives in the grid: in mode 2 "answered or not", else right (1) or the
// status itself.
long long gridAnswerType(long long mode, std::int64_t status) {
  // In mode 2 a status of 1 and a status of 3 both give 10, and 0 stays 0.
  if (mode == 2) return status != 0 ? QuestionCardViewController::kAnsweredType : 0;
  return status == 3 ? 1 : status;
}

// The look the previous selection gets back: "answered or not" in modes 2 and 3.
long long restoredAnswerType(long long mode, std::int64_t status) {
  if (mode == 2 || mode == 3) return status != 0 ? QuestionCardViewController::kAnsweredType : 0;
  return status == 3 ? 1 : status;
}

}  // namespace

// The grid fills the space between the bars and the bottom button. For a 568-point-high view with
// a top of 64, the grid is 460 high and the button starts at 524. The root view owns both; the
// screen's pointers are weak, so removing a view from the root also ends its use here.
appfw::NibRegistry::Objects QuestionCardViewController::buildNib(const std::shared_ptr<plat::Object>& owner) {
  const auto screen = std::dynamic_pointer_cast<QuestionCardViewController>(owner);
  if (!screen) return {};
  const auto root = screen->view();
  const plat::Size size = root->frame().size;
  const double top = topBarsHeight();
  auto grid = std::make_shared<plat::ScrollView>(
      plat::Rect{{0, top}, {size.width, size.height - top - kCommitHeight}});
  auto commit = std::make_shared<plat::Button>(
      plat::Rect{{0, size.height - kCommitHeight}, {size.width, kCommitHeight}});
  commit->setBackgroundColor(plat::Color::rgb255(21, 140, 219));
  commit->setTitleColor(plat::Color::whiteColor());
  commit->setTitleColor(plat::Color::white(1, 0.5), plat::kStateDisabled);
  root->addSubview(grid);
  root->addSubview(commit);
  screen->scrollView_ = grid;
  screen->commitButton_ = commit;
  return {grid, commit};
}

void QuestionCardViewController::viewDidLoad() {
  const auto me = shared_from_this();
  appfw::NibRegistry::shared().loadNibNamedOr(kNibName, me, [&](const auto&) { return buildNib(me); });
  BaseViewController::viewDidLoad();
}

void QuestionCardViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  const auto me = self<QuestionCardViewController>();
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS: {
      view()->setBackgroundColor(plat::Color::rgb255(0xF5, 0xF5, 0xF5));
      const auto& bar = navigationView();
      bar->setTitle(localStringByKey("ls_question_card"), std::nullopt);
      bar->setLeftBtnTitle(localStringByKey("ls_close"), "", "", 1);
      // The screen's own bar is hidden; the visible way back is the custom button in the
      // platform's navigation item, which ends in the same defaultMsgCenter(1).
      bar->setHidden(true);

      backBarButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {40, 40}});
      backBarButton_->setImage(imageFrombundle("faq_bak_normal"));
      backBarButton_->setImage(imageFrombundle("faq_bak_click"), plat::kStateHighlighted);
      backBarButton_->addTarget(me, &QuestionCardViewController::leftButtonPress, plat::kTouchUpInside);
      navigationItem().setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(backBarButton_));
      if (const auto commit = commitButton())
        commit->addTarget(me, &QuestionCardViewController::commitBtnPress, plat::kTouchUpInside);
      break;
    }
    case appfw::BoardSignal::WILL_APPEAR:
      // The rebuild has to come first: it makes the buttons that the selection is looked up among,
      // and it drops the old selection.
      refreshPaperPartQestionBtn();
      setSelectAnswerAtIndex(currentAnswerIndex_);
      updateCommitButton();
      setCommitButtonHide(isHideCommitBtn_);
      setNavigationBarShown(true);
      showNavigationBarAnimated(false);
      break;
    default:
      break;
  }
}

// Works out as the width divided by 60, rounded down: 320 gives 260 / 60 + 1 = 5.33, so 5 columns.
// A width below 60 gives 0, which the caller must not divide by.
long long QuestionCardViewController::columnsForWidth(double width) {
  return static_cast<long long>((width - 60) / 60 + 1);
}

void QuestionCardViewController::refreshPaperPartQestionBtn() {
  const auto grid = scrollView();
  if (!grid) return;
  // Walks a copy of the list, since removing a subview changes the grid's own list during the
  // loop.
  for (const auto& subview : std::vector<plat::ViewPtr>(grid->subviews()))
    subview->removeFromSuperview();
  currentSelectBtn_.reset();
  const long long columns = columnsForWidth(view()->frame().size.width);
  // Leaving here on zero columns also protects the remainder and the division in the frame below.
  if (answerArr_.empty() || columns < 1) return;

  double y = 0;
  long long index = 0;
  for (const auto& part : answerArr_) {
    const auto& items = part->QuestionIds().arrayItems();
    const long long count = static_cast<long long>(items.size());
    // `j` restarts in each part and sets the cell, while `index` runs on and sets the tag and
    // title. With 5 columns, the seventh question of a part (j = 6) lies in column 1, row 1: x is
    // 75 and y is the part's start plus 82.
    for (long long j = 0; j < count; ++j, ++index) {
      const plat::Rect frame{
          {static_cast<double>(j % columns) * kCell + 15, y + 22 + static_cast<double>(j / columns) * kCell},
          {kButtonSize, kButtonSize}};
      createButton(frame, index, items[static_cast<std::size_t>(j)].as<CQuestionCard>());
    }
    // The next part starts below this one's rows plus 37 points. With 5 columns, 7 questions take
    // 7 / 5 + 1 = 2 rows, so y grows by 157. An empty part takes no space.
    if (count > 0) y += static_cast<double>(count / columns + 1) * kCell + 37;
    grid->setContentSize({grid->frame().size.width, y});
  }
}

// The caller must have checked the grid, which is used here unguarded. The button has to be in the
// grid before setAnswerAtIndex, which finds it by tag. An item that is not a card still gets a
// numbered button, but no status colour.
void QuestionCardViewController::createButton(plat::Rect frame, long long index,
                                              const std::shared_ptr<CQuestionCard>& card) {
  auto button = std::make_shared<plat::Button>(frame);
  button->setTag(kButtonTagBase + index);
  button->setTitle(std::to_string(index + 1));
  button->titleLabel()->setFont(plat::Font::systemFont(18));
  button->layer().setCornerRadius(19);
  button->setClipsToBounds(true);
  button->addTarget(self<QuestionCardViewController>(), &QuestionCardViewController::questionCardBtnPress,
                    plat::kTouchUpInside);
  scrollView()->addSubview(button);
  if (card) setAnswerAtIndex(index, gridAnswerType(questionMode_, card->status()));
}

// Only type 10 turns the button orange; 0, 1 and other types give the same grey. An index without
// a button is ignored.
void QuestionCardViewController::setAnswerAtIndex(long long index, long long answerType) {
  const auto grid = scrollView();
  const auto button = grid ? grid->viewWithTagAs<plat::Button>(kButtonTagBase + index) : nullptr;
  if (!button) return;
  button->setTitleColor(plat::Color::whiteColor());
  button->setBackgroundColor(answerType == kAnsweredType ? plat::Color::rgb255(0xC3, 0x82, 0x06)
                                                         : plat::Color::rgb255(0x8F, 0x8F, 0x8F));
}

// Takes each part's size off the index until it falls inside a part. With parts of 3 and 4
// questions, index 5 becomes 2 and names the third item of the second part. A negative index or
// one past the end gives null.
std::shared_ptr<CQuestionCard> QuestionCardViewController::cardAtIndex(long long index) const {
  if (index < 0) return nullptr;
  for (const auto& part : answerArr_) {
    const auto& items = part->QuestionIds().arrayItems();
    const auto count = static_cast<long long>(items.size());
    if (index < count) return items[static_cast<std::size_t>(index)].as<CQuestionCard>();
    index -= count;
  }
  return nullptr;
}

// Moves the selection and repaints only the button that loses it; the new one keeps its colours.
// An index without a button clears the selection, and selecting the same button again changes
// nothing.
void QuestionCardViewController::setSelectAnswerAtIndex(long long index) {
  const auto grid = scrollView();
  const auto button = grid ? grid->viewWithTagAs<plat::Button>(kButtonTagBase + index) : nullptr;
  const auto previous = currentSelectBtn();
  if (button == previous) return;
  if (previous) {
    const long long previousIndex = previous->tag() - kButtonTagBase;
    if (const auto card = cardAtIndex(previousIndex))
      setAnswerAtIndex(previousIndex, restoredAnswerType(questionMode_, card->status()));
  }
  currentSelectBtn_ = button;
}

// A restart is possible at any time in review mode. Otherwise one card with a status other than 0
// is enough to enable submitting, and a paper without answers leaves the button disabled.
void QuestionCardViewController::updateCommitButton() {
  const auto commit = commitButton();
  if (!commit) return;
  if (questionMode_ == kReviewMode) {
    commit->setTitle(localStringByKey("ls_restart_exercise"));
    commit->setEnabled(true);
    return;
  }
  commit->setTitle(localStringByKey("ls_submit_exercise"));
  bool anyAnswered = false;
  for (const auto& part : answerArr_)
    for (const auto& item : part->QuestionIds().arrayItems())
      if (const auto card = item.as<CQuestionCard>(); card && card->status() != 0) anyAnswered = true;
  commit->setEnabled(anyAnswered);
}

// The grid takes over the button's 44 points when it is hidden: in a 568-point-high view with bars
// of 64 its height goes from 460 to 504. The height is worked out afresh from the view, so
// repeated calls do not add up.
void QuestionCardViewController::setCommitButtonHide(bool hide) {
  const auto commit = commitButton();
  const auto grid = scrollView();
  if (commit) commit->setHidden(hide);
  if (!grid) return;
  plat::Rect frame = grid->frame();
  frame.size.height = view()->frame().size.height - topBarsHeight() - (hide ? 0 : kCommitHeight);
  grid->setFrame(frame);
}

// Tests one bit of the owner's set: answers() of 3 covers selecting and committing but not
// restarting (4). Without an owner it is false, which is why callers use delegate() unchecked
// after it.
bool QuestionCardViewController::delegateAnswers(QuestionCardViewDelegate::Call call) const {
  const auto owner = delegate();
  return owner && (owner->answers() & call) != 0;
}

void QuestionCardViewController::pop() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void QuestionCardViewController::defaultMsgCenter(long long tag) {
  if (tag == 1) pop();
}

void QuestionCardViewController::questionCardBtnPress(plat::Control& sender) {
  const long long index = sender.tag() - kButtonTagBase;
  // The card may go with the pop; what follows must not need it.
  const auto keep = self<QuestionCardViewController>();
  pop();
  // Moves the mark on this card only; currentAnswerIndex_ stays as the owner set it and decides
  // the selection at the next appearance.
  setSelectAnswerAtIndex(index);
  if (delegateAnswers(QuestionCardViewDelegate::kQuestionCardSelected))
    delegate()->questionCardSelected(index);
}

// The card is popped before the owner is told, so the owner's reaction starts with the card
// already dismissed. `keep` holds this object alive until the call returns.
void QuestionCardViewController::commitBtnPress() {
  const auto keep = self<QuestionCardViewController>();
  pop();
  if (questionMode_ == kReviewMode) {
    if (delegateAnswers(QuestionCardViewDelegate::kQuestionCardRestartAnswer))
      delegate()->questionCardRestartAnswer();
  } else if (delegateAnswers(QuestionCardViewDelegate::kQuestionCardCommitAnswer)) {
    delegate()->questionCardCommitAnswer();
  }
}
