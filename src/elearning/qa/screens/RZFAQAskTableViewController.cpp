/*
 * Runs the ask panel as a small state machine: askState_ decides how many rows the table has, how
 * tall they are and what cellForRow puts in them. Ending the editing starts a search, and its
 * answer changes the state and reloads the table. Cells and text views are rebuilt on reload, so
 * askContent_, not the text view, is the lasting copy of the question. leaving_ separates an
 * editing end caused by a button from one that should search. Submitting closes the panel at once,
 * and awaitingAnswer_ keeps the screen alive until createAnswered lets it go.
 */
#include "elearning/qa/screens/RZFAQAskTableViewController.h"

#include <algorithm>

#include "appframework/FloatingPanel.h"
#include "appframework/TipCenter.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/qa/screens/QAScreenSupport.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/TextLimit.h"
#include "platform/base/Text.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

namespace {

// Deepened from the bar buttons' light blue so the titles read on the pale bar.
const plat::Color kButtonBlue = plat::Color::rgb255(0x07, 0x8B, 0xFE);
const plat::Color kTextGrey = plat::Color::rgb255(133, 133, 133);
// What the learner types reads as text, apart from the grey hint it replaces.
const plat::Color kTypedText = plat::Color::blackColor();
const plat::Color kPanelGrey = plat::Color::rgb255(236, 236, 236);
constexpr const char* kRowIdentifier = "RZAnswerTableViewCell";
// Replies are measured at this width and cap, whatever the table's real width.
constexpr double kReplyWidth = 240;
constexpr double kReplyCap = 2000;
// Height of the question row and of a folded reply row while replies are shown. didSelectRow also
// puts a folded cell back to it.
constexpr double kCollapsedRow = 53;
constexpr double kHeaderHeight = 35;
// The text area's width while its table has not been laid out yet.
constexpr double kUnlaidTextWidth = 270;

// Cancel, submit and search names and texts per context number (1 to 4).
struct AnalyticsRow {
  // Both arrays share one column order, so kCancel, kSubmit and kSearch index either of them.
  const char* names[3];
  const char* params[3];
};
// The rows are in parentType order starting at 1: parentType 3 reads kAnalytics[2], the EL_career
// row. A new context needs a row here and a wider range check in sendAnalytics.
constexpr AnalyticsRow kAnalytics[] = {
    {{"EL_pulic_QA1_question_cancel", "EL_pulic_QA1_question_commit", "EL_pulic_QA1_question_search"},
     {"取消问题", "提交问题", "搜索问题"}},
    {{"EL_train_QA1_question_cancel", "EL_train_QA1_question_commit", "EL_train_QA1_question_search"},
     {"取消问题", "提交问题", "搜索问题"}},
    {{"EL_career_QA1_cancel_question", "EL_career_QA1_commit_question", "EL_career_QA1_search_question"},
     {"取消问题", "提交问题", "搜索问题"}},
    {{"EL_my_QA2_cancel_ask", "EL_my_QA2_commit_ask", "EL_my_QA2_search"}, {"取消提问", "提交问题", "搜索"}},
};
constexpr int kCancel = 0;
constexpr int kSubmit = 1;
constexpr int kSearch = 2;

std::shared_ptr<plat::Button> barButton(double width, const std::string& title) {
  auto button = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {width, 30}});
  button->setTitle(title);
  button->setTitleColor(kButtonBlue);
  // Greyed, not faded away: a disabled action still reads as what it is.
  button->setTitleColor(plat::Color::rgb255(0x6D, 0x6D, 0x72), plat::kStateDisabled);
  button->titleLabel()->setFont(plat::Font::systemFont(14));
  return button;
}

// Text that measures 2500 points high counts as 2000, which bounds the height of an unfolded row.
double replyHeight(const std::string& text, const plat::Font& font) {
  return std::min(plat::TextMetrics::boundingSize(text, font, kReplyWidth).height, kReplyCap);
}

}  // namespace

std::shared_ptr<RZFAQAskTableViewController> RZFAQAskTableViewController::initWithStyle(long long usingIn) {
  auto screen = std::make_shared<RZFAQAskTableViewController>();
  screen->setUsingIn(usingIn);
  return screen;
}

// The models are null when the view never loaded, because setUp creates them. The others must
// forget this observer before its memory goes.
RZFAQAskTableViewController::~RZFAQAskTableViewController() {
  for (const auto& model :
       std::initializer_list<std::shared_ptr<appfw::Model>>{searchModel_, createModel_, expertModel_})
    if (model) model->removeObserver(this);
}

// Creates the models here and not in a constructor, since shared_from_this works only once a
// shared_ptr owns the screen. The check on searchModel_ makes a second call harmless: it would
// otherwise replace the models and reset the state.
void RZFAQAskTableViewController::setUp() {
  if (searchModel_) return;
  askState_ = kTyping;
  const auto me = std::dynamic_pointer_cast<appfw::MessageResponder>(shared_from_this());
  searchModel_ = appfw::Model::modelWithObserver<RZFAQSearchModel>(me);
  createModel_ = appfw::Model::modelWithObserver<MYQACreateModel>(me);
  expertModel_ = appfw::Model::modelWithObserver<RZFAQExpertModel>(me);
  replyCells_.clear();
}

// setUp comes first because viewDidAppear and the button handlers use the models without a null
// check.
void RZFAQAskTableViewController::viewDidLoad() {
  appfw::Board::viewDidLoad();
  setUp();
  const auto me = shared();
  navigationItem().setTitle(localStringByKey("lk_my_FAQ"));
  cancelButton_ = barButton(45, localStringByKey("lk_cancel"));
  cancelButton_->addTarget(me, &RZFAQAskTableViewController::cancelPressed, plat::kTouchUpInside);
  navigationItem().setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(cancelButton_));
  submitButton_ = barButton(50, localStringByKey("ls_just_submit"));
  submitButton_->addTarget(me, &RZFAQAskTableViewController::submitPressed, plat::kTouchUpInside);
  navigationItem().setRightBarButtonItem(std::make_shared<plat::BarButtonItem>(submitButton_));

  // The panel's navigation bar covers the top of the view: the rows start below it.
  const double top = systemVersionLowerThan("7.0") ? 44 : 64;
  // The table gets what is left under the bar: a view 480 high with top 64 gives a table 416 high.
  const plat::Size size = view()->bounds().size;
  tableView_ = std::make_shared<plat::TableView>(plat::Rect{{0, top}, {size.width, size.height - top}},
                                                 plat::TableView::Style::Plain);
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  // The table gets weak references because the screen owns the table; strong ones would form a
  // cycle and neither would be freed.
  tableView_->setDataSource(std::weak_ptr<plat::TableViewDataSource>(me));
  tableView_->setDelegate(std::weak_ptr<plat::TableViewDelegate>(me));
  view()->addSubview(tableView_);
}

void RZFAQAskTableViewController::viewDidAppear(bool animated) {
  appfw::Board::viewDidAppear(animated);
  // Text handed in through setAskContent before the screen appears leaves the submit button
  // enabled.
  if (askContent_.empty()) setSubmitEnabled(false);
  // Without a course there is nobody to ask for, so hasExpert_ keeps its value, false at the
  // start, and the not-found panel has no expert button.
  if (!courseId_.isNull() && !courseId_.stringValue().empty())
    expertModel_->requestAllCoursesExpertOnline(plat::Value::array({courseId_}));
}

// The buttons exist only after viewDidLoad, hence the null checks here and in showButtons.
void RZFAQAskTableViewController::setSubmitEnabled(bool enabled) {
  if (submitButton_) submitButton_->setEnabled(enabled);
}

void RZFAQAskTableViewController::showButtons(bool shown) {
  if (cancelButton_) cancelButton_->setHidden(!shown);
  if (submitButton_) submitButton_->setHidden(!shown);
}

// parentType starts at 0, so a screen whose opener sets no context reports nothing. The range
// check also keeps the index inside kAnalytics.
void RZFAQAskTableViewController::sendAnalytics(int column) const {
  if (parentType < 1 || parentType > 4) return;
  const auto& row = kAnalytics[parentType - 1];
  qa::sendAnalytics(row.names[column], row.params[column]);
}

// Rows.

long RZFAQAskTableViewController::numberOfRows(plat::TableView&, long) {
  // While replies are shown there is the question row plus three reply rows, however many replies
  // came; replyCell blanks the spare ones.
  switch (askState_) {
    case kFound:
      return 4;
    case kNotFound:
      return 2;
    default:
      return 1;
  }
}

// Heights follow the state: the full base while typing or searching, half of it for each of the
// two not-found rows (106 of 212, 125 of 250), and single rows once replies are shown.
std::optional<double> RZFAQAskTableViewController::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  const int base = baseHeight();
  switch (askState_) {
    case kTyping:
    case kSearching:
      return base;
    case kFound: {
      if (indexPath.row == 0) return kCollapsedRow;
      const std::size_t index = static_cast<std::size_t>(indexPath.row - 1);
      // A reply row grows only when its cell exists, is unfolded and has a result behind it. Text
      // measuring 80 points then gives a row of 110; in all other cases the row is 53. The bounds
      // checks cover a row whose cell has not been built yet.
      if (index < replyCells_.size() && replyCells_[index]->isExpand && index < results_.size())
        return replyHeight(results_[index]->Content(), replyCells_[index]->contentLabel()->font()) + 30;
      return kCollapsedRow;
    }
    case kNotFound:
      return base / 2;
    default:
      return 0;
  }
}

plat::TableViewCellPtr RZFAQAskTableViewController::cellForRow(plat::TableView& table,
                                                               plat::IndexPath indexPath) {
  const int base = baseHeight();
  // Reply rows skip the reuse queue: their cells live in replyCells_, because each one carries its
  // own folded or unfolded flag.
  if (askState_ == kFound && indexPath.row >= 1) return replyCell(indexPath.row);
  auto cell = table.dequeueReusableCell(kRowIdentifier);
  if (!cell)
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kRowIdentifier);
  // A reused cell may still hold the text view or panel of an earlier state. The list is copied
  // first because removing a view changes the list being walked.
  const auto previous = cell->contentView()->subviews();
  for (const auto& sub : previous)
    sub->removeFromSuperview();
  switch (askState_) {
    case kTyping:
      askTextViewByFrame({{5, 0}, {textWidth(table), static_cast<double>(base)}});
      cell->contentView()->addSubview(textView_);
      break;
    case kSearching:
      askTextViewByFrame({{5, 0}, {textWidth(table), static_cast<double>(base)}});
      cell->contentView()->addSubview(textView_);
      navigationItem().setTitle(localStringByKey("ls_is_searching_nifull"));
      break;
    case kFound:
      // A panel left from an earlier fruitless search is dropped once replies are there.
      if (notFoundPanel_) notFoundPanel_->removeFromSuperview();
      notFoundPanel_.reset();
      askTextViewByFrame({{5, 0}, {textWidth(table), static_cast<double>(base / 4)}});
      cell->contentView()->addSubview(textView_);
      break;
    case kNotFound:
      if (indexPath.row == 0) {
        askTextViewByFrame({{5, 0}, {textWidth(table), static_cast<double>(base / 2)}});
        cell->contentView()->addSubview(textView_);
      } else {
        cell->textLabel()->setText("");
        cell->contentView()->addSubview(buildNotFoundPanel());
      }
      break;
    default:
      break;
  }
  return cell;
}

// Leaves 5 points free on each side, matching the x of 5 in the callers' frames. A table 320 wide
// gives 310; one of width 0 gives 270.
double RZFAQAskTableViewController::textWidth(const plat::TableView& table) {
  // The text area spans its row, whatever the width of the panel: a fixed phone width would wrap
  // the question halfway across a wider one.
  const double row = table.bounds().width() - 10;
  return row > 0 ? row : kUnlaidTextWidth;
}

// Replaces the text view with a new one of the given size and refills it from askContent_, so a
// state change does not lose the question. Any caller must have the latest text in askContent_
// first; textViewDidChange and textViewDidEndEditing see to that.
void RZFAQAskTableViewController::askTextViewByFrame(plat::Rect frame) {
  if (textView_) textView_->removeFromSuperview();
  textView_ = std::make_shared<plat::TextView>(frame);
  textView_->setBackgroundColor(plat::Color::whiteColor());
  textView_->setReturnKeyType(plat::ReturnKeyType::Search);
  textView_->setDelegate(std::weak_ptr<plat::TextViewDelegate>(shared()));
  textView_->setText(askContent_);
  textView_->setTextColor(kTypedText);
  textView_->setFont(plat::Font::systemFont(17));
  placeholder_ =
      std::make_shared<plat::Label>(plat::Rect{{15, 8}, {std::max(0.0, frame.size.width - 15), 20}});
  placeholder_->setFont(plat::Font::systemFont(17));
  placeholder_->setTextColor(kTextGrey);
  placeholder_->setBackgroundColor(plat::Color::clearColor());
  // The hint lies on top of the text view, so it must let taps through or the learner could not
  // start typing there.
  placeholder_->setUserInteractionEnabled(false);
  placeholder_->setText(askContent_.empty() ? localStringByKey("lk_QA_Tip") : "");
  textView_->addSubview(placeholder_);
}

// Builds a fresh panel each time its row is drawn, so the wording and the expert button reflect
// the search model and hasExpert_ at that moment. Items are centred around x 137, half of the 275
// width: the 42-wide picture starts at 116, the 100-wide button at 87.
std::shared_ptr<plat::View> RZFAQAskTableViewController::buildNotFoundPanel() {
  const double height = baseHeight() / 2;
  notFoundPanel_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {275, height}});
  notFoundPanel_->setBackgroundColor(kPanelGrey);
  auto picture = std::make_shared<plat::ImageView>(plat::Rect{{137 - 21, 11}, {42, 42}});
  picture->setImage(imageFrombundle("faq_noQuession"));
  notFoundPanel_->addSubview(picture);
  auto text = std::make_shared<plat::Label>(plat::Rect{{0, 54}, {275, 20}});
  // A search that failed found nothing because it was not answered: it says so; it is asked
  // again when the network returns.
  const bool failed = searchModel_ && searchModel_->firstPageLoad().failed();
  text->setText(localStringByKey(failed ? "ls_faq_search_failed" : "ls_there_no_qa"));
  text->setTextColor(kTextGrey);
  text->setTextAlignment(plat::TextAlignment::Center);
  notFoundPanel_->addSubview(text);
  if (hasExpert_) {
    auto expert = std::make_shared<plat::Button>(plat::Rect{{137 - 50, 85 - 10}, {100, 20}});
    expert->setTitle(localStringByKey("ls_find_expert"));
    expert->setTitleColor(plat::Color::rgb255(64, 141, 214));
    auto mark = std::make_shared<plat::ImageView>(plat::Rect{{75, 0}, {13, 13}});
    mark->setImage(imageFrombundle("faq_find_expert"));
    expert->addSubview(mark);
    expert->addTarget(shared(), &RZFAQAskTableViewController::findExpertPressed, plat::kTouchUpInside);
    notFoundPanel_->addSubview(expert);
  }
  return notFoundPanel_;
}

// Table row 1 is reply 0. The cell is taken from replyCells_ when there is one, so its isExpand
// flag survives a reload; otherwise a new one is loaded and remembered at the end.
plat::TableViewCellPtr RZFAQAskTableViewController::replyCell(long row) {
  const std::size_t index = static_cast<std::size_t>(row - 1);
  std::shared_ptr<RZAskReturnAnsTableViewCell> cell =
      index < replyCells_.size() ? replyCells_[index] : nullptr;
  if (!cell)
    cell = std::dynamic_pointer_cast<RZAskReturnAnsTableViewCell>(RZFAQCustomCell::customCellsWithTag(2));
  // An empty plain cell stands in when the row resource yields none, and it is not stored in
  // replyCells_.
  if (!cell) return std::make_shared<plat::TableViewCell>();
  cell->setBackgroundColor(plat::Color::clearColor());
  const auto label = cell->contentLabel();
  const auto indicator = cell->indicatorButton();
  if (index < results_.size()) {
    const std::string content = results_[index]->Content();
    const double measured = replyHeight(content, plat::TableViewCell().textLabel()->font());
    // The division is between integers, so the threshold is 53 in module 1 and 62 otherwise. In
    // module 1 a reply measuring 60 gets the fold arrow, while one of exactly 53 does not.
    cell->isNeedExpand = measured > baseHeight() / 4;
    if (indicator) {
      indicator->setHidden(!cell->isNeedExpand);
      indicator->setImage(imageFrombundle(cell->isExpand ? "indicatorUp" : "indicatorDown"));
    }
    if (label) label->setText(content);
  } else {
    // Fewer replies than rows: the row stays blank, whatever an earlier search left in it.
    cell->isNeedExpand = false;
    cell->isExpand = false;
    if (indicator) indicator->setHidden(true);
    if (label) label->setText("");
  }
  if (index < replyCells_.size())
    replyCells_[index] = cell;
  else
    replyCells_.push_back(cell);
  return cell;
}

// Folds or unfolds a reply. Only replies that replyCell marked as too long respond; the question
// row, the not-found rows and blank rows ignore the tap.
void RZFAQAskTableViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (askState_ != kFound || indexPath.row < 1) return;
  const std::size_t index = static_cast<std::size_t>(indexPath.row - 1);
  if (index >= replyCells_.size()) return;
  const auto& cell = replyCells_[index];
  if (!cell->isNeedExpand) return;
  cell->isExpand = !cell->isExpand;
  const auto label = cell->contentLabel();
  if (label && cell->isExpand) {
    // Zero lines means no limit, so the label can show the whole text once its frame has the
    // measured height.
    label->setNumberOfLines(0);
    const plat::Size whole =
        plat::TextMetrics::boundingSize(label->text(), label->font(), label->frame().size.width);
    label->setFrame({label->frame().origin, {label->frame().size.width, whole.height}});
  } else if (label) {
    plat::Rect frame = cell->frame();
    frame.size.height = kCollapsedRow;
    cell->setFrame(frame);
    label->setFrame({label->frame().origin, {label->frame().size.width, 22}});
  }
  table.deselectRow(indexPath, true);
  // The reload makes the table ask heightForRow again, which reads the flag just flipped, and lets
  // replyCell turn the arrow.
  table.reloadData();
}

std::optional<double> RZFAQAskTableViewController::heightForHeader(plat::TableView&, long) {
  return usingIn_ == 1 ? kHeaderHeight : 0;
}

// Only module 1 has this bar, and heightForHeader gives 0 for the others to match. Its label takes
// no touches, so a tap on the words reaches the button beneath.
plat::ViewPtr RZFAQAskTableViewController::viewForHeader(plat::TableView&, long) {
  if (usingIn_ != 1) return nullptr;
  const double width = view()->frame().size.width;
  auto bar = std::make_shared<plat::Button>(plat::Rect{{0, -1}, {width, kHeaderHeight}});
  bar->setBackgroundColor(kPanelGrey);
  auto label = std::make_shared<plat::Label>(plat::Rect{{20, 2}, {220, 30}});
  label->setTextColor(kTextGrey);
  // A title alone is not enough: with a course id of 0 the bar still shows the prompt to choose
  // one. Testing courseTitle_ here also guards the dereference on the next line.
  const bool chosen = courseTitle_ && courseId_.integerValue() != 0;
  label->setText(chosen ? *courseTitle_ : localStringByKey("lk_Select_Course"));
  label->setUserInteractionEnabled(false);
  bar->addSubview(label);
  auto arrow = std::make_shared<plat::ImageView>(plat::Rect{{240, 10}, {9, 15}});
  arrow->setImage(imageFrombundle("faq_selectItem"));
  bar->addSubview(arrow);
  bar->addTarget(shared(), &RZFAQAskTableViewController::chooseCoursePressed, plat::kTouchUpInside);
  return bar;
}

// Editing.

void RZFAQAskTableViewController::textViewDidBeginEditing(plat::TextView& view) {
  // Editing again means the learner stayed, so the next end of editing may search.
  leaving_ = false;
  if (tableView_) tableView_->setScrollsToTop(true);
  if (!askContent_.empty())
    view.setText(askContent_);
  else if (placeholder_)
    placeholder_->setText("");
}

// Keeps askContent_, the hint and the submit button in step with each change; deleting the last
// character brings the hint back and disables submit.
void RZFAQAskTableViewController::textViewDidChange(plat::TextView& view) {
  askContent_ = view.text();
  if (placeholder_) placeholder_->setText(askContent_.empty() ? localStringByKey("lk_QA_Tip") : "");
  setSubmitEnabled(!askContent_.empty());
}

// The Search key arrives as a lone line break: it ends the editing, which starts the search, and
// is not inserted. A line break inside longer pasted text does not match and goes through the
// length check.
bool RZFAQAskTableViewController::shouldChangeText(plat::TextView& view, plat::Range range,
                                                   const std::string& replacement) {
  if (replacement == "\n") {
    view.resignFirstResponder();
    return false;
  }
  const std::string& text = view.text();
  const std::size_t length = plat::text::utf16Length(text);
  // The removed part is clamped to the text, so a range starting or reaching past the end cannot
  // make the unsigned subtraction wrap around.
  const std::size_t removed = std::min(range.length, length - std::min(range.location, length));
  // Lengths count UTF-16 units. With 99 units in place, replacing 10 by 10 stays at 99 and passes;
  // replacing 10 by 11 would make 100 and is refused.
  return length - removed + plat::text::utf16Length(replacement) < kTextLimit;
}

void RZFAQAskTableViewController::textViewDidEndEditing(plat::TextView& view) {
  askContent_ = view.text();
  // The panel taking the text area away ends its editing too: that is no search.
  if (leaving_) return;
  // Text can also arrive through setAskContent, which does not pass shouldChangeText, so the
  // length is checked again. Too long a text shows a tip, and the state stays as it was.
  if (TextLimit::exceeds(askContent_, TextLimit::Kind::Question)) {
    appfw::TipCenter::shared().presentMessageTips(TextLimit::tooLong(TextLimit::Kind::Question).message,
                                                  plat::Window::keyWindow());
    return;
  }
  askState_ = kSearching;
  loadAPISearch(askContent_);
}

// Hides both buttons for the time of the search; searchAnswered brings them back on success and on
// failure alike.
void RZFAQAskTableViewController::loadAPISearch(const std::string& text) {
  sendAnalytics(kSearch);
  showButtons(false);
  navigationItem().setTitle(localStringByKey("ls_is_searching_nifull"));
  searchModel_->requestFaqSearch(text, courseId_);
}

// Actions.

void RZFAQAskTableViewController::chooseCoursePressed() {
  // Set before the notice goes out, because handling it may take the text area away, and that end
  // of editing must not search. The typed text travels with the notice.
  leaving_ = true;
  qa::sendAnalytics("EL_my_QA2_confirm_course", "明确提问课程");
  plat::NotificationCenter::defaultCenter()->post(qa::kAskChooseThemePressed, plat::Value(askContent_));
}

void RZFAQAskTableViewController::findExpertPressed() {
  leaving_ = true;
  appfw::FloatingPanel::shared()->dismiss(false);
  const auto center = plat::NotificationCenter::defaultCenter();
  // Module 2 sends only the question; otherwise the course id goes along as extra information.
  if (usingIn_ == 2)
    center->post(qa::kAskExpertPressed, plat::Value(askContent_));
  else
    center->post(qa::kAskPlatformExpertPressed, plat::Value(askContent_),
                 plat::Value::dictionary({{"courseId", courseId_}}));
}

void RZFAQAskTableViewController::cancelPressed() {
  leaving_ = true;
  sendAnalytics(kCancel);
  appfw::FloatingPanel::shared()->dismiss(true);
}

// Without a course in module 1 this turns into the course step and returns with the panel still
// open. Too long a question also leaves it open, with an alert; every other path closes it.
void RZFAQAskTableViewController::submitPressed() {
  leaving_ = true;
  sendAnalytics(kSubmit);
  if (usingIn_ == 1 && courseId_.integerValue() <= 0) {
    chooseCoursePressed();
    return;
  }
  if (TextLimit::exceeds(askContent_, TextLimit::Kind::Question)) {
    const auto words = TextLimit::tooLong(TextLimit::Kind::Question);
    std::make_shared<plat::AlertView>(words.title, words.message, localStringByKey("lk_confirm"))->show();
    return;
  }
  if (!askContent_.empty()) {
    // The screen holds a reference to itself only when the request was accepted. After a refusal
    // no answer is expected to release it, so the cycle would never end; the learner gets a
    // failure tip instead.
    if (createModel_->CreateQuizData(plat::Value(0), askContent_, plat::Value(courseId_.stringValue()),
                                     std::string("0")))
      awaitingAnswer_ = shared();
    else
      appfw::TipCenter::shared().presentFailureTips(localStringByKey("ls_submit_failed"),
                                                    plat::Window::keyWindow());
  }
  appfw::FloatingPanel::shared()->dismiss(true);
}

// Answers.

void RZFAQAskTableViewController::ApiRoutine(appfw::Message& message) {
  // Answers of all three models arrive here and are told apart by response class; messages that
  // are not API routines are ignored.
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (routine->isResClass(RZFAQSearchModel::kResponseClass)) {
    searchAnswered(message);
  } else if (routine->isResClass(MYQACreateModel::kResponseClass)) {
    createAnswered(message, *routine);
  } else if (routine->isResClass(RZFAQExpertModel::kListResponseClass)) {
    // While the request is still running neither branch applies, and hasExpert_ keeps its earlier
    // value.
    if (message.succeed())
      hasExpert_ = !expertModel_->expertListArray().empty();
    else if (message.failed())
      hasExpert_ = false;
  }
}

// Turns the answer into a state: replies lead to kFound, an empty list or a failure to kNotFound.
// Progress messages return early, so the buttons stay hidden until the search has ended.
void RZFAQAskTableViewController::searchAnswered(appfw::Message& message) {
  if (message.succeed()) {
    results_ = searchModel_->searchReplyArray();
    askState_ = results_.empty() ? kNotFound : kFound;
  } else if (message.failed()) {
    // Old replies are cleared so that a failed search does not leave the results of the one
    // before.
    results_.clear();
    askState_ = kNotFound;
  } else {
    return;
  }
  showButtons(true);
  navigationItem().setTitle(localStringByKey("lk_my_FAQ"));
  if (tableView_) tableView_->reloadData();
}

void RZFAQAskTableViewController::createAnswered(appfw::Message& message, ::ApiRoutine& routine) {
  // A progress message must not reach the next step, which gives up the self-reference while the
  // answer is still to come.
  if (message.sending()) return;
  // Moving the self-reference into a local ends the cycle but keeps the screen alive until this
  // method returns, even if the closed panel has already let it go.
  const auto keep = std::move(awaitingAnswer_);
  const auto center = plat::NotificationCenter::defaultCenter();
  if (message.succeed()) {
    center->post(qa::kMyQAlistNeedToUpdate);
    center->post(qa::kQAlistNeedToUpdate);
    successView_ =
        RZFAQGetExpView::initWithFrame(plat::Screen::main().bounds(), localStringByKey("lk_ask_success"));
    successView_->show();
    center->post(qa::kAskSubmitSuccess);
  } else if (message.failed()) {
    // Posted for both kinds of failure, including a question that is then queued for later.
    center->post(qa::kAskSubmitFail);
    // The panel is gone already: the learner is told here, or would take the question as sent.
    if (RZPubFunction::isConnectNetWork()) {
      appfw::TipCenter::shared().presentFailureTips(localStringByKey("ls_submit_failed"),
                                                    plat::Window::keyWindow());
      return;
    }
    // Reached only without a network. The routine is handed to the offline store first and
    // cancelled last, so the store receives it before its state changes.
    OfflineDataManage::sharedInstance()->addApiRoutine(routine);
    center->post(qa::kSetlistNeedToUpdate);
    appfw::TipCenter::shared().presentSuccessTips(localStringByKey("ls_qa_will_tongbu_after_submit"),
                                                  plat::Window::keyWindow());
    routine.cancel();
  }
}
