/*
 * Draws the details of a job or a train as a table and loads the evaluations shown under them.
 * create fills the fields, builds the block and the table, then asks for the evaluations; the
 * answer arrives in ApiRoutine, which reloads the table, and the row methods read the model
 * afresh. Row count, heights, cells and taps rely on shownEvaluations, so they have to go on
 * agreeing about it. The block is laid out by hand in fixed points before the table is made, and
 * again when the learner asks for the full introduction. Taps and vertical swipes go out through
 * the weakly held delegate.
 */
#include "elearning/catalogue/job/JodInfoView.h"

#include <algorithm>
#include <cstdlib>

#include "appframework/TipCenter.h"
#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/course/screens/EvaluationTableViewCell.h"
#include "elearning/course/screens/EvaluationView.h"
#include "elearning/course/screens/EvaluationViewController.h"
#include "elearning/course/views/EvaluationTopTableViewCell.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/SkinManage.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"

namespace {

const plat::Color kBackground = plat::Color::rgb255(0xEE, 0xEE, 0xEE);
const plat::Color kFooterColor = plat::Color::rgb255(0xF5, 0xF5, 0xF5);
const plat::Color kLinkColor = plat::Color::rgb255(0x00, 0x93, 0xFA);
const plat::Color kLineColor = plat::Color::rgb255(0xE1, 0xE1, 0xE1);
const plat::Color kMoreColor = plat::Color::rgb255(0x81, 0x81, 0x81);
const plat::Color kShowAllColor = plat::Color::rgb255(0x66, 0x66, 0x66);
constexpr double kFooterHeight = 15;
constexpr double kShortRowHeight = 44;
constexpr double kSummaryWithButtonHeight = 97;

std::string text(const std::string& key) {
  return CatalogueServices::localStringByKey(key);
}

std::shared_ptr<plat::Label> addLabel(const plat::ViewPtr& parent, plat::Rect frame, double fontSize,
                                      const plat::Color& color, const std::string& value) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setFont(plat::Font::systemFont(fontSize));
  label->setTextColor(color);
  label->setBackgroundColor(plat::Color::clearColor());
  label->setText(value);
  parent->addSubview(label);
  return label;
}

void addLine(const plat::ViewPtr& parent, plat::Rect frame, const plat::Color& color) {
  auto line = std::make_shared<plat::View>(frame);
  line->setBackgroundColor(color);
  parent->addSubview(line);
}

// A number text as a whole number ("12.5" shows 12; nothing, or no number, shows 0).
std::string wholeNumber(const std::string& value) {
  return std::to_string(static_cast<long long>(std::strtod(value.c_str(), nullptr)));
}

// Texts are read as numbers, so "0", "0.0", an empty text and one without a number all count as
// zero.
bool isZeroOrAbsent(const plat::Value& value) {
  return value.isNull() || (value.isNumber() && value.doubleValue() == 0) ||
         (value.isString() && std::strtod(value.stringValue().c_str(), nullptr) == 0);
}

}  // namespace

// A factory rather than constructor work, because loadUI and loadData call shared_from_this, which
// needs a shared_ptr to own the view already. The table must exist before loadData runs, since
// ApiRoutine reloads it when the answer comes.
std::shared_ptr<JodInfoView> JodInfoView::create(plat::Rect frame, std::shared_ptr<JobResponse> info,
                                                 std::string dec, long long type, bool isHiddenCommentBtn) {
  auto view = std::make_shared<JodInfoView>(frame);
  view->info_ = std::move(info);
  view->dec_ = std::move(dec);
  // info() puts an empty job in place of a missing one, so the id can be read here; a null id
  // later makes loadData ask for nothing.
  view->IdNum_ = view->info()->id();
  view->type_ = type;
  view->isHiddenCommentBtn_ = isHiddenCommentBtn;
  view->hiddenInduction_ = true;
  view->loadUI();
  view->loadData();
  return view;
}

JodInfoView::~JodInfoView() {
  removeModelObsever();
}

// Makes the empty job on first use and stores it, so later calls return the same object and
// callers may dereference it without a check. The second attempt covers a conversion that gives no
// object.
const std::shared_ptr<JobResponse>& JodInfoView::info() {
  if (!info_) info_ = appfw::ActiveObject::fromDictionaryAs<JobResponse>(plat::Value::dictionary());
  if (!info_) info_ = std::make_shared<JobResponse>();
  return info_;
}

// Runs from create and again from showMoreInduction. The block comes first because heightForRow
// reads its frame. The old table is taken out so that two do not lie on top of each other, and the
// new table's offset becomes the point from which the next swipe is measured.
void JodInfoView::loadUI() {
  buildInfoView();
  if (myTableView_) myTableView_->removeFromSuperview();
  myTableView_ =
      std::make_shared<JWTableView>(plat::Rect{{0, 0}, frame().size}, plat::TableView::Style::Plain);
  myTableView_->setBackgroundColor(kBackground);
  myTableView_->setAutoRefreshHeader(false, false);
  const auto me = std::dynamic_pointer_cast<JodInfoView>(shared_from_this());
  myTableView_->set_delegate(me, me, me);
  addSubview(myTableView_);
  setBackgroundColor(kBackground);
  lastPoint_ = myTableView_->contentOffset().y;
}

// Lays the block out from top to bottom, with y0 as the top of the current part. The train heading
// takes 88 points, the learning figures 88 and the pass condition 83. Parts that do not apply are
// left out and those below move up, so a change to one part's height has to be carried into the
// offsets of the parts after it.
void JodInfoView::buildInfoView() {
  JobResponse& job = *info();
  const double width = frame().size.width;
  const double screenWidth = plat::Screen::main().bounds().size.width;
  const auto& scheme = SkinManage::shareInstance()->colorScheme();
  const plat::Color titleColor = scheme.elearningTableCellTitleColor;
  const plat::Color subtitleColor = scheme.elearningTableCellSubTitleColor;
  const bool train = type_ == kTrainType;
  infoView_ = std::make_shared<plat::View>();
  const auto& block = infoView_;
  // The buttons belong to the block and the block to this view, so a handler holding a shared
  // pointer would keep the view alive for good.
  const std::weak_ptr<JodInfoView> weak = std::dynamic_pointer_cast<JodInfoView>(shared_from_this());

  if (train) {
    addLabel(block, {{10, 22}, {width - 60, 17}}, 16, titleColor, job.title());
    struct TrainButton {
      double x;
      const char* icon;
      std::string title;
      void (JodInfoView::*action)();
    };
    for (const TrainButton& b :
         {TrainButton{10, "Elearning_introduce_icon_man",
                      plat::formatText(text("lk_num_learners"), {job.user_count()}),
                      &JodInfoView::showTrainLearnerButtonClick},
          TrainButton{140, "Elearning_introduce_icon_list", text("ls_rank_learderboard"),
                      &JodInfoView::showTrainRankButtonClick}}) {
      auto button = std::make_shared<plat::Button>(plat::Rect{{b.x, 51}, {120, 33}});
      button->titleLabel()->setFont(plat::Font::systemFont(14));
      button->setTitleColor(kLinkColor);
      auto icon = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {14, 14}});
      icon->setImage(imageFrombundle(b.icon));
      button->addSubview(icon);
      addLabel(button, {{20, 0}, {90, 14}}, 14, kLinkColor, b.title);
      // Copied out because b belongs to the loop's temporary list, which is gone by the time the
      // button is tapped.
      const auto action = b.action;
      button->addTarget(
          [weak, action](plat::Control&) {
            if (const auto me = weak.lock()) ((*me).*action)();
          },
          plat::kTouchUpInside);
      block->addSubview(button);
    }
    addLine(block, {{10, 88}, {width - 10, 1}}, kLineColor);
  }

  double y0 = train ? 88 : 0;
  addLabel(block, {{10, y0 + 22}, {width - 100, 17}}, 12, subtitleColor, text("lk_learning_situation"));
  const std::string courses = wholeNumber(job.course_count());
  const std::string hours = wholeNumber(job.total_hour());
  // A missing, unreadable or zero exam count picks the text without an exam figure. With 3
  // courses, 2 exams and "12.5" hours the values passed are 3, 2 and 12.
  const long long exams = std::strtoll(job.exam_count().c_str(), nullptr, 10);
  const std::string figures = exams < 1
                                  ? plat::formatText(text("lk_num_course_num_periods"), {courses, hours})
                                  : plat::formatText(text("lk_num_course_num_exam_num_periods"),
                                                     {courses, wholeNumber(job.exam_count()), hours});
  addLabel(block, {{10, y0 + 51}, {width - 66, 21}}, 14, titleColor, figures);
  addLine(block, {{10, y0 + 88}, {width - 10, 1}}, kLineColor);

  const auto pass = job.pass_condition();
  // A missing pass condition and an empty text are treated alike: the whole part is left out.
  const std::string passText = pass ? pass->zuqdescription() : "";
  if (!passText.empty()) {
    y0 = train ? 176 : 88;
    addLabel(block, {{10, y0 + 17}, {width - 140, 17}}, 12, subtitleColor, text("lk_pass_style"));
    const auto label = addLabel(block, {{10, y0 + 46}, {300, 21}}, 14, titleColor, passText);
    label->setNumberOfLines(1);
    addLine(block, {{10, y0 + 83}, {width - 10, 1}}, kLineColor);
  }

  // Gives 88 for a job without a pass condition and 171 with one, 176 for a train without and 259
  // with. Each is the height of the line drawn last, just above the details.
  y0 = (passText.empty() ? 88 : 171) + (train ? 88 : 0);
  addLabel(block, {{10, y0 + 17}, {width - 140, 18}}, 12, subtitleColor, text("lk_details"));
  std::string details = dec_;
  if (train) {
    // The dates hold dashes of their own: the range is spaced, as the exam screens write it.
    // A train without such a period says so rather than showing a bare dash.
    const auto dates = [&](const char* key, const std::string& from, const std::string& to) {
      if (from.empty() && to.empty()) return text(key) + text("ls_period_not_set");
      return plat::formatText(
          "%@%@ - %@", {text(key), RZPubFunction::getshortTimeStr(from), RZPubFunction::getshortTimeStr(to)});
    };
    addLabel(block, {{10, y0 + 40}, {width - 20, 20}}, 14, titleColor,
             dates("ls_eroll_time", job.begin_enroll(), job.end_enroll()))
        ->setNumberOfLines(0);
    addLabel(block, {{10, y0 + 60}, {width - 20, 20}}, 14, titleColor,
             dates("ls_train_time", job.begin_train(), job.end_train()))
        ->setNumberOfLines(0);
    // Makes room for the two date rows, which end 80 points below the old y0; the introduction
    // then starts at 87. A train shows its own introduction here, not the text given to create.
    y0 += 40;
    details = job.introduce();
  }
  // Measured with the font and the width that the label below uses; other values would clip the
  // text or leave a gap.
  double height = plat::TextMetrics::boundingSize(details, plat::Font::systemFont(14), width - 20).height;
  // A train's text of 260 points is cut to 100 and so ends at y0 + 147, which leaves the space
  // from y0 + 150 for the more row. A job's text is shown in full.
  if (height > kCutIntroductionHeight && hiddenInduction_ && train) {
    height = kCutIntroductionHeight;
    const auto more =
        addLabel(block, {{screenWidth - 100, y0 + 152}, {75, 20}}, 14, kMoreColor, text("ls_recommend_more"));
    more->setTextAlignment(plat::TextAlignment::Right);
    const plat::Image arrowImage = imageFrombundle("cousrse_arrow_next");
    auto arrow = std::make_shared<plat::ImageView>(arrowImage);
    arrow->setFrame(
        {{width - arrowImage.width() - 7, y0 + 150}, plat::Size{arrowImage.width(), arrowImage.height()}});
    block->addSubview(arrow);
    // A clear button lies over the label and reaches to the screen's edge, so the place to tap is
    // wider than the words.
    auto button = std::make_shared<plat::Button>(plat::Rect{{screenWidth - 100, y0 + 152}, {100, 20}});
    button->setBackgroundColor(plat::Color::clearColor());
    button->addTarget(
        [weak](plat::Control&) {
          if (const auto me = weak.lock()) me->showMoreInduction();
        },
        plat::kTouchUpInside);
    block->addSubview(button);
  } else if (height < 20) {
    // An empty text may measure next to nothing, yet the "lk_no_desc" line shown in its place
    // needs a row.
    height = 20;
  }
  addLabel(block, {{10, y0 + 47}, {width - 20, height}}, 14, titleColor,
           details.empty() ? text("lk_no_desc") : details)
      ->setNumberOfLines(0);

  // The block was made without a frame. Its height is the lowest edge among its parts, and
  // heightForRow passes that on to the table.
  double bottom = 0;
  for (const auto& part : block->subviews())
    bottom = std::max(bottom, part->frame().maxY());
  block->setFrame({{0, 0}, {screenWidth, bottom}});
}

// The flag is cleared before the rebuild, since buildInfoView reads it to decide on the cut. The
// new table takes its evaluation rows from the model already loaded, with no new request.
void JodInfoView::showMoreInduction() {
  hiddenInduction_ = false;
  loadUI();
}

void JodInfoView::showTrainRankButtonClick() {
  if (const auto host = delegate()) host->showTrainRankButtonClick();
}

void JodInfoView::showTrainLearnerButtonClick() {
  if (const auto host = delegate()) host->showTrainLearnerButtonClick();
}

// Lifts the host's wish alone: a job or train that already carries an evaluation keeps the button
// hidden, as evaluatedOrHidden checks that too.
void JodInfoView::updateJobInfoState() {
  isHiddenCommentBtn_ = false;
  myTableView_->reloadData();
}

// A job has no evaluation section, and without an id there is nothing to ask for. In both cases
// evaluationModel_ stays null, which the row methods accept.
void JodInfoView::loadData() {
  if (type_ == kJobType || IdNum_.isNull()) return;
  evaluationModel_ = appfw::Model::modelWithObserver<EvaluationsModel>(
      std::dynamic_pointer_cast<JodInfoView>(shared_from_this()));
  evaluationModel_->getEvaluationsWithEvaluationType(type_, IdNum_, 0, 10);
}

// A host calls this when it drops the page, and the destructor calls it again. The model itself is
// kept, so rows already loaded can still be drawn.
void JodInfoView::removeModelObsever() {
  if (!evaluationModel_) return;
  evaluationModel_->cancelRequests();
  evaluationModel_->removeObserver(this);
}

void JodInfoView::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  // Messages for other answer classes are ignored, as is one that arrives when no model was made.
  if (!routine || !evaluationModel_ || !routine->isResClass(evaluationModel_->entityClassLevel1())) return;
  if (routine->succeed()) {
    myTableView_->reloadData();
  } else if (routine->failed()) {
    appfw::TipCenter::shared().presentMessageTips(text("ls_get_load_data_error"),
                                                  std::static_pointer_cast<plat::View>(shared_from_this()));
  }
}

// The number of evaluation rows: the smallest of the server's total, five and the items received,
// but at least 0. A total of 12 with 10 items gives 5; a total of 4 with 2 items gives 2. The
// bound by items must stay, because the rows index into that list.
long JodInfoView::shownEvaluations() const {
  if (!evaluationModel_ || !evaluationModel_->response()) return 0;
  const auto& page = *evaluationModel_->response();
  const long long count = page.count().isNumber()
                              ? page.count().integerValue()
                              : std::strtoll(page.count().stringValue().c_str(), nullptr, 10);
  const long long shown =
      std::min<long long>({count, kShownEvaluations, static_cast<long long>(page.items().size())});
  return static_cast<long>(std::max<long long>(shown, 0));
}

long JodInfoView::numberOfSections(plat::TableView&) {
  return type_ == kJobType ? 1 : 2;
}

// Section 1 holds the summary, the evaluations and, for a total above five, a show-all row. A
// total of 12 with 10 items gives 1 + 5 + 1 = 7 rows, with show-all at row 6; a total of 3 with 3
// items gives 4. Before an answer the summary stands alone.
long JodInfoView::numberOfRows(plat::TableView&, long section) {
  if (section == 0) return 1;
  if (!evaluationModel_ || !evaluationModel_->response()) return 1;
  const auto& count = evaluationModel_->response()->count();
  const long long n =
      count.isNumber() ? count.integerValue() : std::strtoll(count.stringValue().c_str(), nullptr, 10);
  return 1 + shownEvaluations() + (n > kShownEvaluations ? 1 : 0);
}

// Asked both for the summary row's height and for the button's visibility, so the row keeps no
// space for a hidden button.
bool JodInfoView::evaluatedOrHidden() {
  return info()->evaluate() != nullptr || isHiddenCommentBtn_;
}

std::optional<double> JodInfoView::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  if (indexPath.section == 0) return infoView_->frame().size.height + 15;
  if (indexPath.row == 0) return evaluatedOrHidden() ? kShortRowHeight : kSummaryWithButtonHeight;
  if (indexPath.row <= shownEvaluations()) {
    // Row 0 is the summary, so row 1 shows item 0. A null item is measured as an empty text.
    const auto item = evaluationModel_->response()->items()[static_cast<std::size_t>(indexPath.row - 1)];
    const std::string content = item ? item->content() : "";
    return 70 + plat::TextMetrics::boundingSize(content, plat::Font::systemFont(14), frame().size.width - 70)
                    .height;
  }
  return kShortRowHeight;
}

std::optional<double> JodInfoView::heightForFooter(plat::TableView&, long section) {
  // The footer is the gap between the block and the evaluations. viewForFooter tests the same
  // condition, and the two have to change together.
  return section == 0 && type_ != kJobType ? kFooterHeight : 0;
}

plat::ViewPtr JodInfoView::viewForFooter(plat::TableView&, long section) {
  if (section != 0 || type_ == kJobType) return nullptr;
  auto footer = std::make_shared<plat::View>(plat::Rect{{0, 0}, {frame().size.width, kFooterHeight}});
  footer->setBackgroundColor(kFooterColor);
  return footer;
}

plat::TableViewCellPtr JodInfoView::cellForRow(plat::TableView&, plat::IndexPath indexPath) {
  if (indexPath.section == 0) {
    auto cell =
        std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kInfoCellIdentifier);
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    // The cell is new on each request, but the block is the one built by loadUI, so a reload makes
    // no fresh labels or buttons.
    cell->contentView()->addSubview(infoView_);
    return cell;
  }
  if (indexPath.row == 0) return summaryCell();
  if (indexPath.row <= shownEvaluations()) return evaluationCell(indexPath.row - 1);
  return moreCell();
}

plat::TableViewCellPtr JodInfoView::summaryCell() {
  auto cell = EvaluationTopTableViewCell::cellWithReuseIdentifier();
  if (!cell) return std::make_shared<plat::TableViewCell>();
  const std::weak_ptr<JodInfoView> weak = std::dynamic_pointer_cast<JodInfoView>(shared_from_this());
  cell->setWriteCommentClick([weak] {
    if (const auto me = weak.lock()) me->openEvaluationWriter();
  });
  JobResponse& job = *info();
  if (const auto button = cell->mineEvalutaionBtn()) button->setHidden(evaluatedOrHidden());
  if (const auto score = cell->scoreLB()) score->setHidden(isZeroOrAbsent(job.evaluate_avg_score()));
  // A missing count is written into the job as 0, so that the total below has a number to show.
  if (job.evaluate_count().isNull()) job.setValue("evaluate_count", plat::Value(0));
  if (const auto score = cell->scoreLB())
    score->setText(
        plat::formatText(text("ls_comment_score"), {EvaluationView::averageText(job.evaluate_avg_score())}));
  if (const auto total = cell->totalNumLB())
    total->setText(plat::formatText(text("ls_comment_comment"), {job.evaluate_count().stringValue()}));
  // The rating view goes into the placeholder's parent at the placeholder's frame; a cell without
  // a placeholder goes without it.
  if (const auto place = cell->evaluationView(); place && place->superview())
    place->superview()->addSubview(EvaluationView::create(place->frame(), 1, job.evaluate_avg_score()));
  // An inset of 10000 points pushes the separator out of sight.
  cell->setSeparatorInset({0, 10000, 0, 0});
  return cell;
}

plat::TableViewCellPtr JodInfoView::evaluationCell(long index) {
  auto cell = EvaluationTableViewCell::cellWithReuseIdentifier();
  if (!cell) return std::make_shared<plat::TableViewCell>();
  // Held in a local so that the reference to the item stays valid while the cell is filled.
  const auto items = evaluationModel_->response()->items();
  if (const auto& item = items[static_cast<std::size_t>(index)]) cell->fillData(*item);
  // The fifth evaluation drops its separator; a show-all row under it draws a line of its own.
  if (index == kShownEvaluations - 1) cell->setSeparatorInset({0, 10000, 0, 0});
  return cell;
}

plat::TableViewCellPtr JodInfoView::moreCell() {
  auto cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kMoreCellIdentifier);
  const double width = frame().size.width;
  const auto label = addLabel(cell->contentView(), {{0, 0}, {width, kShortRowHeight}}, 14, kShowAllColor,
                              text("ls_comment_show_all"));
  label->setTextAlignment(plat::TextAlignment::Center);
  addLine(cell->contentView(), {{0, 0}, {width, 1}}, kFooterColor);
  addLine(cell->contentView(), {{0, kShortRowHeight - 1}, {width, 1}}, kFooterColor);
  cell->setSeparatorInset({0, 10000, 0, 0});
  return cell;
}

// Reacts to the show-all row alone. With five evaluations shown, rows 0 to 5 return early and row
// 6 opens the list; with fewer, the limit moves up the table with them.
void JodInfoView::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (indexPath.section != 1 || indexPath.row == 0 || indexPath.row <= shownEvaluations()) return;
  table.deselectRow(indexPath, true);
  openAllEvaluations();
}

// A delegate that is gone, is of another kind or has no navigation controller makes the tap do
// nothing. The screen is made by name and receives its type and id as keyed values.
void JodInfoView::openEvaluationWriter() {
  const auto host = std::dynamic_pointer_cast<BaseViewController>(delegate());
  const auto nav = host ? host->navigationController() : nullptr;
  if (!nav) return;
  if (auto screen = ZUQScreenFactory::screenNamed(kEvaluationWriteScreen,
                                                  {{"type", plat::Value(type_)}, {"IdNum", IdNum_}}))
    nav->presentViewController(screen, true);
}

// Has the same needs as openEvaluationWriter, but pushes its screen where that one presents it.
void JodInfoView::openAllEvaluations() {
  const auto host = std::dynamic_pointer_cast<BaseViewController>(delegate());
  const auto nav = host ? host->navigationController() : nullptr;
  if (!nav) return;
  auto screen = std::make_shared<EvaluationViewController>();
  screen->setType(type_);
  screen->setIdNum(IdNum_);
  nav->pushViewController(screen, true);
}

// Measures from the offset of the last reported swipe, not from the last movement, so small moves
// add up. Starting at 0, an offset of 30 reports up and becomes the new point; 10 is then 20 away
// and reports nothing; 0 is 30 away and reports down.
void JodInfoView::scrollViewWillBeginDecelerating(plat::ScrollView& scrollView) {
  const double y = scrollView.contentOffset().y;
  const auto host = delegate();
  if (y - lastPoint_ > kSwipeDistance) {
    if (host) host->JobCourse_up();
  } else if (lastPoint_ - y > kSwipeDistance) {
    if (host) host->JobCourse_down();
  } else {
    return;
  }
  lastPoint_ = y;
}
