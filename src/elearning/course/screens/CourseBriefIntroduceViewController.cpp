/*
 * Runs the course brief page as a two-section table fed by two models. Section 0 is drawn from
 * tableViewDataArr_, which rebuildEntries derives from the brief model; section 1 holds a score
 * summary, the first evaluations and, when there are more, a row that opens the full list. Loading
 * starts both requests, and their outcomes arrive in ApiRoutine, which refreshes the table and
 * passes the brief on to the host delegate. loadInfoData must run before loadEvalutionData,
 * because it sets the type_ the evaluations are asked for with.
 */
#include "elearning/course/screens/CourseBriefIntroduceViewController.h"

#include "appframework/NibRegistry.h"
#include "elearning/course/screens/CourseBriefConditionTableViewCell.h"
#include "elearning/course/screens/CourseScreensSupport.h"
#include "elearning/course/screens/EvaluationMineViewController.h"
#include "elearning/course/screens/EvaluationTableViewCell.h"
#include "elearning/course/screens/EvaluationView.h"
#include "elearning/course/screens/EvaluationViewController.h"
#include "elearning/course/views/CourseBriefDescTableViewCell.h"
#include "elearning/course/views/CourseBriefPassTableViewCell.h"
#include "elearning/course/views/EvaluationTopTableViewCell.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

using plat::Value;

namespace {

// Marks the star view inside the summary cell so that summaryCell can find and remove it on reuse;
// no other view in that cell may carry this tag.
constexpr long kSummaryStarsTag = 1002;
constexpr double kInfoHeight = 88;
constexpr double kPassHeight = 83;
constexpr double kDescriptionSideRoom = 30;  // 15 points a side
// The summary row is this low when its write button is hidden, and kSummaryHeight when the button
// shows.
constexpr double kSummaryShortHeight = 44;
constexpr double kSummaryHeight = 97;
constexpr double kMoreHeight = 44;
constexpr double kFooterHeight = 15;

const plat::Color& footerColor() {
  static const plat::Color color = plat::Color::rgb255(0xF5, 0xF5, 0xF5);
  return color;
}

// The font has to stay the one that height() measures with, or descriptions would be cut off or
// leave a gap.
plat::AttributedString fourteenPoint(const std::string& text) {
  plat::TextAttributes attributes;
  attributes.font = plat::Font::systemFont(14);
  return plat::AttributedString(text, attributes);
}

}  // namespace

const plat::KeyTable& CourseBriefIntroduceViewController::classKeys() {
  using S = CourseBriefIntroduceViewController;
  static const plat::KeyTable table = [] {
    plat::KeyTable keys(&BaseViewController::classKeys());
    // Only stores the id. A new courseId or parentType takes effect at the next loadInfoData,
    // which creates the model and picks the request.
    keys.add<S>(
        "courseId", [](const S& s) { return Value(s.courseId_); },
        [](S& s, const Value& v) { s.courseId_ = v.integerValue(); });
    keys.add<S>(
        "parentType", [](const S& s) { return Value(s.parentType_); },
        [](S& s, const Value& v) { s.parentType_ = static_cast<std::int32_t>(v.integerValue()); });
    keys.add<S>(
        "delegate",
        [](const S& s) { return Value(std::dynamic_pointer_cast<plat::Object>(s.delegate_.lock())); },
        [](S& s, const Value& v) {
          // An object that doesn't implement the delegate interface casts to null, so setting one
          // clears the delegate.
          s.delegate_ =
              std::dynamic_pointer_cast<CourseBriefIntroduceViewControllerDelegate>(v.as<plat::Object>());
        });
    // Goes through the setter, unlike the keys above, so that a visible table is redrawn with the
    // new state.
    keys.add<S>(
        "isHiddenCommentBtn", [](const S& s) { return Value(s.isHiddenCommentBtn_); },
        [](S& s, const Value& v) { s.setIsHiddenCommentBtn(v.boolValue()); });
    return keys;
  }();
  return table;
}

// Lets a host call these two methods by name without including this class. The casts are
// unchecked, so the table may only be used with an object of this class.
const plat::SelectorTable& CourseBriefIntroduceViewController::classSelectors() {
  using S = CourseBriefIntroduceViewController;
  static const plat::SelectorTable table = [] {
    plat::SelectorTable selectors(nullptr);
    selectors.add("setIsHiddenCommentBtn:", [](plat::Object& self, const Value&, const Value& param) {
      static_cast<S&>(self).setIsHiddenCommentBtn(param.boolValue());
      return Value();
    });
    selectors.add("reloadVCData", [](plat::Object& self, const Value&, const Value&) {
      static_cast<S&>(self).reloadVCData();
      return Value();
    });
    return selectors;
  }();
  return table;
}

void CourseBriefIntroduceViewController::registerNib() {
  appfw::NibRegistry::shared().registerNib(kClassName, [](const std::shared_ptr<plat::Object>&) {
    return appfw::NibRegistry::Objects{std::make_shared<CourseBriefIntroduceViewController>()};
  });
}

// Both the button and the height of the summary row depend on this flag, hence the reload. Before
// the views exist only the flag is stored.
void CourseBriefIntroduceViewController::setIsHiddenCommentBtn(bool hidden) {
  isHiddenCommentBtn_ = hidden;
  if (tableView_) tableView_->reloadData();
}

// ---- Board signals ---------------------------------------------------------------------------

void CourseBriefIntroduceViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      evaluationModel_ = appfw::Model::modelWithObserver<EvaluationsModel>(self());
      loadInfoData();
      loadEvalutionData();
      break;
    case appfw::BoardSignal::FREE_DATAS:
      // Both models stop reporting here, so an answer that comes after the data is freed no longer
      // reaches ApiRoutine.
      if (courseBriefModel_) courseBriefModel_->removeObserver(this);
      if (evaluationModel_) evaluationModel_->removeObserver(this);
      break;
    default:
      break;
  }
}

void CourseBriefIntroduceViewController::createViews() {
  setAutomaticallyAdjustsScrollViewInsets(true);
  setEdgesForExtendedLayout(kRectEdgeNone);
  // The write button starts allowed; a host that hid it before the views existed keeps its word.
  navigationView()->setHidden(true);
  tableView_ = std::make_shared<plat::TableView>(view()->frame(), plat::TableView::Style::Plain);
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  const auto me = self<CourseBriefIntroduceViewController>();
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(me));
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  view()->addSubview(tableView_);
  plat::NotificationCenter::defaultCenter()->addObserver(
      me, "EvaluationChange", [raw = me.get()](const plat::Notification&) { raw->reloadVCData(); });
}

// ---- Loading ---------------------------------------------------------------------------------

void CourseBriefIntroduceViewController::loadInfoData() {
  // Each load makes a new model; the old one is detached so that a late answer to it can't be
  // taken for the current brief.
  if (courseBriefModel_) courseBriefModel_->removeObserver(this);
  courseBriefModel_ = appfw::Model::modelWithObserver<CourseBriefModel>(self());
  courseBriefModel_->courseId = std::to_string(courseId_);
  courseBriefModel_->loadCache();
  // The cache counts as read when it gave an id or a title. This flag opens the sections at once,
  // and after a failed request it decides whether the host still gets the stored brief.
  briefRead_ = !courseBriefModel_->id().isNull() || !courseBriefModel_->title().empty();
  // The entries are rebuilt before the reload because the table takes its row count, heights and
  // cells from them.
  rebuildEntries();
  if (tableView_) tableView_->reloadData();
  if (parentType_ == 1)
    courseBriefModel_->getDataForSingleCourse();
  else
    courseBriefModel_->getDataForCommon();
  // Only parentType_ 1 gives type_ 1; every other value, 2 for instance, gives 0. The evaluation
  // request and both evaluation screens use the result.
  type_ = parentType_ == 1 ? 1 : 0;
}

void CourseBriefIntroduceViewController::loadEvalutionData() {
  // Kept as a member because the editor and the full list are later opened with the same id.
  IdNum_ = Value(courseId_);
  if (!evaluationModel_) evaluationModel_ = appfw::Model::modelWithObserver<EvaluationsModel>(self());
  evaluationModel_->getEvaluationsWithEvaluationType(type_, IdNum_, 0, kEvaluationLimit);
}

// Fetches both models again, as a changed evaluation affects the score and count from the brief as
// well as the listed rows. The write button is hidden meanwhile; a successful brief works the flag
// out anew when type_ is 1, and otherwise setIsHiddenCommentBtn can lift it.
void CourseBriefIntroduceViewController::reloadVCData() {
  isHiddenCommentBtn_ = true;
  loadInfoData();
  loadEvalutionData();
}

// Rebuilds section 0 from nothing in the fixed order info, pass condition, description. With a
// model the info entry is always there, so the result has one to three entries; without one it is
// empty.
void CourseBriefIntroduceViewController::rebuildEntries() {
  tableViewDataArr_.clear();
  if (!courseBriefModel_) return;
  auto& brief = *courseBriefModel_;
  Entry info{Entry::Kind::Info, brief.total_hour(), {}, nullptr, ""};
  if (brief.hasResources()) info.resources = brief.resources();
  tableViewDataArr_.push_back(std::move(info));
  // A pass condition with an empty text gets no row, and hasPassEntry then also lowers the height
  // of the description row.
  if (const auto pass = brief.pass_condition(); pass && !pass->zuqdescription().empty())
    tableViewDataArr_.push_back({Entry::Kind::Pass, Value(), {}, pass, ""});
  // A description that came at all is shown, an empty one as "no description".
  const std::string description = brief.zuqdescription();
  if (brief.hasDescription())
    tableViewDataArr_.push_back({Entry::Kind::Description,
                                 Value(),
                                 {},
                                 nullptr,
                                 description.empty() ? localStringByKey("lk_no_desc") : description});
}

bool CourseBriefIntroduceViewController::hasPassEntry() const {
  return std::any_of(tableViewDataArr_.begin(), tableViewDataArr_.end(),
                     [](const Entry& entry) { return entry.kind == Entry::Kind::Pass; });
}

// Until a brief has been read, from the cache or the server, a lone info entry would only claim
// that there is no courseware. The table then has one section without rows, and the evaluations
// stay out too.
bool CourseBriefIntroduceViewController::showsSections() const {
  return briefRead_ || tableViewDataArr_.size() >= 2;
}

bool CourseBriefIntroduceViewController::ownEvaluationExists() const {
  return courseBriefModel_ && courseBriefModel_->evaluate();
}

// Row 0 is the summary, so row 1 is item 0 and row 3 is item 2. Rows below 1 are refused before
// the cast, which would turn -1 into a huge index. Null means that the page has no such item.
std::shared_ptr<EvaluateItemEntity> CourseBriefIntroduceViewController::evaluationAt(long row) const {
  const auto& page = evaluationModel_ ? evaluationModel_->response() : nullptr;
  if (!page || row < 1) return nullptr;
  const auto items = page->items();
  const auto index = static_cast<std::size_t>(row - 1);
  return index < items.size() ? items[index] : nullptr;
}

// ---- Outcomes --------------------------------------------------------------------------------

void CourseBriefIntroduceViewController::tellHostTheBrief() {
  // courseBriefModel_ must be set: it is used unchecked below, and ApiRoutine calls this only in
  // the branch that has tested it.
  const auto host = delegate();
  if (!host) return;
  host->updateBottomEnrollMsg(*courseBriefModel_);
  auto entity = std::make_shared<CourseEntity>();
  entity->setValue("UserHour", courseBriefModel_->user_hour());
  entity->setValue("CourseHour", courseBriefModel_->total_hour());
  entity->setValue("LogoUrl", Value(courseBriefModel_->logo_url()));
  entity->setValue("Name", Value(courseBriefModel_->title()));
  host->updateEntity(entity);
}

void CourseBriefIntroduceViewController::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  // The loading tip is taken down in every state but sending, and before the outcome is handled,
  // so that the failure message further down isn't dismissed with it.
  if (routine->sending())
    presentLoadingTips("");
  else
    dismissTips();
  // Answers are told apart by their response class, as both models report to this one method.
  if (courseBriefModel_ && routine->isResClass(courseBriefModel_->entityClassLevel1())) {
    if (routine->succeed()) {
      // Set before the reload, since showsSections depends on it; it also lets a later failed
      // refresh fall back on this brief.
      briefRead_ = true;
      rebuildEntries();
      if (type_ == 1) {
        // An enrolled learner without an evaluation gets the button (evaluate() false gives hidden
        // false). One who has already evaluated, or has any other enrolment status, doesn't.
        isHiddenCommentBtn_ =
            courseBriefModel_->enroll_status() == "success_enroll" ? ownEvaluationExists() : true;
      }
      if (tableView_) tableView_->reloadData();
      tellHostTheBrief();
    } else if (routine->failed()) {
      isHiddenCommentBtn_ = true;
      if (tableView_) tableView_->reloadData();
      // The stored brief is what the page last knew; without one the enrolment is unknown, never
      // an offer to enrol, and the hours are not a zero.
      if (briefRead_)
        tellHostTheBrief();
      else if (const auto host = delegate())
        host->briefCouldNotLoad();
    }
    // Ends the handling here, so a brief's message never goes on to the evaluation branch.
    return;
  }
  if (evaluationModel_ && routine->isResClass(evaluationModel_->entityClassLevel1())) {
    if (routine->succeed()) {
      if (tableView_) tableView_->reloadData();
    } else if (routine->failed()) {
      presentMessageTips(localStringByKey("ls_get_load_data_error"));
    }
  }
}

// ---- Texts and sizes -------------------------------------------------------------------------

double CourseBriefIntroduceViewController::height(const std::string& text, double offset) {
  // Measures the wrapped text at the screen width less the offset: 320 points with an offset of 30
  // gives 290. The cell's label is set to the same width, so the two agree.
  return plat::TextMetrics::boundingSize(text, plat::Font::systemFont(14),
                                         plat::Screen::main().bounds().size.width - offset)
      .height;
}

std::string CourseBriefIntroduceViewController::countLine(
    const std::vector<std::shared_ptr<CourseBriefResoucesEntity>>& resources) {
  long long counts[3] = {0, 0, 0};
  for (const auto& resource : resources) {
    // Types 1 to 3 map to slots 0 to 2 and other types are ignored. A type that occurs twice keeps
    // its last count; the counts are not added up.
    const auto type = resource->type().integerValue();
    if (type >= 1 && type <= 3) counts[type - 1] = resource->count().integerValue();
  }
  static constexpr const char* kKeys[] = {"ls_a_video", "ls_a_doc", "ls_a_exercise"};
  std::string line;
  for (int i = 0; i < 3; ++i) {
    // Zero and negative counts leave out their part and its slash. Counts of 3, 0 and 2 give the
    // video text, "/" and the exercise text; with nothing left the line says there is no
    // courseware.
    if (counts[i] <= 0) continue;
    if (!line.empty()) line += "/";
    line += plat::formatText(localStringByKey(kKeys[i]), {std::to_string(counts[i])});
  }
  return line.empty() ? localStringByKey("ls_no_courseware") : line;
}

// ---- Table -----------------------------------------------------------------------------------

long CourseBriefIntroduceViewController::numberOfSections(plat::TableView&) {
  return showsSections() ? 2 : 1;
}

long CourseBriefIntroduceViewController::numberOfRows(plat::TableView&, long section) {
  if (section == 0) return showsSections() ? static_cast<long>(tableViewDataArr_.size()) : 0;
  const auto& page = evaluationModel_ ? evaluationModel_->response() : nullptr;
  const long count = page ? static_cast<long>(page->count().integerValue()) : 0;
  // One row is added for the summary, and a second for "show all" when there are more evaluations
  // than are shown; a count of 0 gives just the summary. The count is the page's own figure, not
  // the number of items, so evaluationAt can still find nothing for a row.
  return count > kShownEvaluations ? kShownEvaluations + 2 : count + 1;
}

plat::TableViewCellPtr CourseBriefIntroduceViewController::cellForRow(plat::TableView& table,
                                                                      plat::IndexPath indexPath) {
  if (indexPath.section == 0) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row past the entries gets an empty cell here and height 0 in heightForRow, so both stay
    // within the array.
    if (row >= tableViewDataArr_.size()) return std::make_shared<plat::TableViewCell>();
    const Entry& entry = tableViewDataArr_[row];
    plat::TableViewCellPtr cell;
    switch (entry.kind) {
      case Entry::Kind::Info:
        // Null when the resource isn't registered; the row then falls through to the plain cell
        // made after the switch.
        if (auto info = CourseBriefConditionTableViewCell::cellWithReuseIdentifier()) {
          if (const auto line = info->courseBriefInfo()) line->setText(countLine(entry.resources));
          cell = info;
        }
        break;
      case Entry::Kind::Pass:
        if (auto pass = CourseBriefPassTableViewCell::cellWithReuseIdentifier()) {
          if (const auto text = pass->passDescription()) text->setText(entry.pass->zuqdescription());
          cell = pass;
        }
        break;
      case Entry::Kind::Description:
        if (auto description = CourseBriefDescTableViewCell::cellWithReuseIdentifier()) {
          if (const auto text = description->descLabel()) {
            text->setNumberOfLines(0);
            text->setAttributedText(fourteenPoint(entry.description));
            // The text spans the screen within its margins and is as high as it is there: a
            // label left at its first width wraps into more lines than it was measured for.
            auto frame = text->frame();
            frame.size.width = plat::Screen::main().bounds().size.width - kDescriptionSideRoom;
            frame.size.height = height(entry.description, kDescriptionSideRoom);
            text->setFrame(frame);
          }
          cell = description;
        }
        break;
    }
    if (!cell) cell = std::make_shared<plat::TableViewCell>();
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    return cell;
  }
  if (indexPath.row == 0) return summaryCell(table);
  // Rows past kShownEvaluations exist only when numberOfRows has added the "show all" row.
  if (indexPath.row > kShownEvaluations) return moreCell(table);
  auto cell = std::dynamic_pointer_cast<EvaluationTableViewCell>(
      table.dequeueReusableCell(EvaluationTableViewCell::kReuseIdentifier));
  if (!cell)
    cell = EvaluationTableViewCell::cellWithReuseIdentifier(EvaluationTableViewCell::kReuseIdentifier);
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  if (const auto item = evaluationAt(indexPath.row)) cell->fillData(*item);
  // The last shown evaluation has its separator pushed out of sight by the 10000-point inset,
  // because the "show all" row below draws a line along its own top edge.
  cell->setSeparatorInset(indexPath.row == kShownEvaluations ? plat::EdgeInsets{0, 10000, 0, 0}
                                                             : plat::EdgeInsets{0, 15, 0, 0});
  return cell;
}

plat::TableViewCellPtr CourseBriefIntroduceViewController::summaryCell(plat::TableView& table) {
  auto cell = std::dynamic_pointer_cast<EvaluationTopTableViewCell>(
      table.dequeueReusableCell(EvaluationTopTableViewCell::kNibName));
  if (!cell) cell = EvaluationTopTableViewCell::cellWithReuseIdentifier(EvaluationTopTableViewCell::kNibName);
  if (!cell || !courseBriefModel_) return std::make_shared<plat::TableViewCell>();
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  auto& brief = *courseBriefModel_;
  // heightForRow tests the same two conditions to choose between 44 and 97 points; change them
  // together, or the button is cut off or leaves an empty strip.
  if (const auto button = cell->mineEvalutaionBtn())
    button->setHidden(ownEvaluationExists() || isHiddenCommentBtn_);
  const Value& score = brief.evaluate_avg_score();
  if (const auto label = cell->scoreLB()) {
    // A score of 0 hides the number, while the star view is still added below.
    label->setHidden(score.doubleValue() == 0);
    label->setText(
        plat::formatText(localStringByKey("ls_comment_score"), {EvaluationView::averageText(score)}));
  }
  if (const auto label = cell->totalNumLB())
    label->setText(
        plat::formatText(localStringByKey("ls_comment_comment"), {brief.evaluate_count().stringValue()}));
  // A reused summary keeps no stars of an earlier score under the new ones.
  while (const auto old = cell->contentView()->viewWithTag(kSummaryStarsTag))
    old->removeFromSuperview();
  // The cell's own evaluation view only supplies the frame; the stars are a new view laid over
  // that place, or over an empty rectangle when there is none.
  const auto place = cell->evaluationView();
  auto stars = EvaluationView::create(place ? place->frame() : plat::Rect{}, 1, score);
  stars->setTag(kSummaryStarsTag);
  cell->contentView()->addSubview(stars);
  cell->setSeparatorInset({0, 10000, 0, 0});
  // The table keeps the cell and this page keeps the table, so a strong capture in the click
  // handler would close a cycle.
  std::weak_ptr<CourseBriefIntroduceViewController> weakMe = self<CourseBriefIntroduceViewController>();
  cell->setWriteCommentClick([weakMe] {
    if (const auto me = weakMe.lock()) me->writeEvaluation();
  });
  return cell;
}

plat::TableViewCellPtr CourseBriefIntroduceViewController::moreCell(plat::TableView& table) const {
  // A reused cell can go back untouched, as nothing in this row depends on the course.
  if (auto reused = table.dequeueReusableCell(kMoreCellIdentifier)) return reused;
  auto cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kMoreCellIdentifier);
  const double width = plat::Screen::main().bounds().size.width;
  auto label = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {width, kMoreHeight}});
  label->setBackgroundColor(plat::Color::clearColor());
  label->setTextColor(plat::Color::rgb255(0x66, 0x66, 0x66));
  label->setFont(plat::Font::systemFont(14));
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setText(localStringByKey("ls_comment_show_all"));
  cell->contentView()->addSubview(label);
  // Draws one-point lines at the top (y 0) and the bottom (y 43) of the 44-point row.
  for (const double y : {0.0, kMoreHeight - 1}) {
    auto line = std::make_shared<plat::View>(plat::Rect{{0, y}, {width, 1}});
    line->setBackgroundColor(footerColor());
    cell->contentView()->addSubview(line);
  }
  cell->setSeparatorInset({0, 10000, 0, 0});
  return cell;
}

std::optional<double> CourseBriefIntroduceViewController::heightForRow(plat::TableView&,
                                                                       plat::IndexPath indexPath) {
  if (indexPath.section == 0) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= tableViewDataArr_.size()) return 0.0;
    const Entry& entry = tableViewDataArr_[row];
    switch (entry.kind) {
      case Entry::Kind::Info:
        return kInfoHeight;
      case Entry::Kind::Pass:
        return kPassHeight;
      case Entry::Kind::Description:
        // Adds fixed room around the measured text: 40 points of text make 40 + 43 + 25 = 108 with
        // a pass row, and 91 without one.
        return height(entry.description, kDescriptionSideRoom) + 43 + (hasPassEntry() ? 25 : 8);
    }
  }
  if (indexPath.row == 0)
    return ownEvaluationExists() || isHiddenCommentBtn_ ? kSummaryShortHeight : kSummaryHeight;
  if (indexPath.row > kShownEvaluations) return kMoreHeight;
  const auto item = evaluationAt(indexPath.row);
  // A row that the count promised but the page has no item for collapses to height 0.
  return item ? EvaluationTableViewCell::heightForComment(item->content()) : 0.0;
}

std::optional<double> CourseBriefIntroduceViewController::heightForFooter(plat::TableView&, long section) {
  return section == 0 ? kFooterHeight : 0.0;
}

plat::ViewPtr CourseBriefIntroduceViewController::viewForFooter(plat::TableView&, long section) {
  // Only section 0 has the grey band; heightForFooter gives section 1 no height to match.
  if (section != 0) return nullptr;
  auto footer = std::make_shared<plat::View>(
      plat::Rect{{0, 0}, {plat::Screen::main().bounds().size.width, kFooterHeight}});
  footer->setBackgroundColor(footerColor());
  return footer;
}

// Of all rows only "show all" reacts to touch; didSelectRow repeats the test in reverse and the
// two must stay in step.
bool CourseBriefIntroduceViewController::shouldHighlightRow(plat::TableView&, plat::IndexPath indexPath) {
  return indexPath.section == 1 && indexPath.row > kShownEvaluations;
}

void CourseBriefIntroduceViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (indexPath.section != 1 || indexPath.row <= kShownEvaluations) return;
  if (parentType_ != 0) report("ele_public_evacheck", "公开课查看评价");
  table.deselectRow(indexPath, true);
  showAllEvaluations();
}

// ---- Screens opened --------------------------------------------------------------------------

std::shared_ptr<plat::NavigationController> CourseBriefIntroduceViewController::hostNavigation() const {
  if (auto nav = navigationController()) return nav;
  // Embedded as a page of the course home, the brief borrows its host's navigation.
  if (const auto host = std::dynamic_pointer_cast<plat::ViewController>(delegate()))
    return host->navigationController();
  return nullptr;
}

void CourseBriefIntroduceViewController::writeEvaluation() {
  // Without a navigation controller nothing is opened and nothing is reported.
  const auto nav = hostNavigation();
  if (!nav) return;
  auto editor = std::make_shared<EvaluationMineViewController>();
  editor->setType(type_);
  // IdNum_ gets its value in loadEvalutionData, so the evaluations must have been requested before
  // an evaluation screen opens.
  editor->setIdNum(IdNum_);
  nav->presentViewController(editor, true);
  if (parentType_ == 1) report("ele_public_eva", "公开课评价");
}

void CourseBriefIntroduceViewController::showAllEvaluations() {
  const auto nav = hostNavigation();
  if (!nav) return;
  auto list = std::make_shared<EvaluationViewController>();
  list->setType(type_);
  list->setIdNum(IdNum_);
  nav->pushViewController(list, true);
}

void CourseBriefIntroduceViewController::report(const char* name, const char* text) const {
  course_screens::reportOperation(name, text);
}
