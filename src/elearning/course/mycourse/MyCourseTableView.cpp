/*
 * Shows study targets as collapsible sections and turns taps, service answers and the train-end
 * notice into reloads or delegate calls. loadThemeListData() asks for the targets,
 * showSelectTheme() toggles one and asks for its exams, and ApiRoutine() reloads the table when
 * either answer arrives. Heights, cells and taps rely on kindOf(), so a new row kind must be added
 * there, in numberOfRows() and in the exam index together. Open flags and exam models are keyed by
 * target id rather than section, so they follow a target when the list order changes. Make
 * instances with create(), since me() needs an owning shared_ptr.
 */
#include "elearning/course/mycourse/MyCourseTableView.h"

#include <algorithm>

#include "appframework/NibRegistry.h"
#include "appframework/TipCenter.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/catalogue/View/ProgressAnimateView.h"
#include "elearning/course/screens/CourseScreensSupport.h"
#include "elearning/exam/info/ExamOnlineInfoViewController.h"
#include "elearning/exam/screens/ExamInfo/ExamOfflineInfoViewController.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/ZUQFigures.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"

namespace {

// Separate identifiers keep bar cells and spacer cells in separate reuse pools, so a spacer never
// comes back holding an hours bar.
constexpr const char* kBarCell = "myStudyRecordCell";
constexpr const char* kSpacerCell = "myStudyRecordCellNull";
constexpr double kTitleMaxWidth = 270;

// Takes the screen from the nib registry and default-constructs one when the registry has none, so
// callers get an object to fill in either case.
template <class Screen>
std::shared_ptr<Screen> examScreen(const char* nibName) {
  if (auto screen = appfw::NibRegistry::shared().lastObject<Screen>(nibName)) return screen;
  return std::make_shared<Screen>();
}

// Called without an identifier it gives a cell for one use: separators and exam rows are built
// that way each time and are not dequeued.
std::shared_ptr<plat::TableViewCell> plainCell(const std::string& identifier = "") {
  auto cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, identifier);
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  cell->setBackgroundColor(plat::Color::clearColor());
  return cell;
}

// Parses the server's text into a time first and then prints it to the minute, so seconds are not
// shown.
std::string examTime(const plat::Value& serverTime) {
  return RZPubFunction::DateGetstrFromNSDate(RZPubFunction::getLongTimeStr(serverTime.stringValue()),
                                             "yyyy-MM-dd HH:mm");
}

}  // namespace

// Does the set-up the constructor cannot do: the table must already be owned by a shared_ptr
// before it can be passed as its own data source and delegate.
std::shared_ptr<MyCourseTableView> MyCourseTableView::create(plat::Rect frame) {
  auto table = std::make_shared<MyCourseTableView>(frame);
  table->load();
  table->set_delegate(table, table, nullptr);
  // The handler holds the table weakly. A strong capture would keep the table alive through its
  // own registration, and the destructor that removes the registration would never run.
  const std::weak_ptr<MyCourseTableView> weakTable = table;
  plat::NotificationCenter::defaultCenter()->addObserver(table, kTrainTimeOutNotification,
                                                         [weakTable](const plat::Notification&) {
                                                           if (const auto me = weakTable.lock())
                                                             me->fromveskuLinkIn_TrainTimeOut();
                                                         });
  return table;
}

MyCourseTableView::MyCourseTableView(plat::Rect frame)
    : JWTableView(frame, plat::TableView::Style::Plain),
      lastStudyCourse_(std::make_shared<LastStudyCourse>()) {
  setBackgroundColor(plat::Color::rgb255(0xF0, 0xF0, 0xF0));
}

MyCourseTableView::~MyCourseTableView() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Recovers the owning pointer at this class's own type. It must not be called from the constructor
// or the destructor, where no shared_ptr owns the object.
std::shared_ptr<MyCourseTableView> MyCourseTableView::me() {
  return std::dynamic_pointer_cast<MyCourseTableView>(shared_from_this());
}

// ---- Targets ---------------------------------------------------------------------------------

void MyCourseTableView::loadThemeListData() {
  // Created on the first call and kept, so later calls refresh the same model and do not add a
  // second observer.
  if (!themeListModle_)
    themeListModle_ = appfw::Model::modelWithObserver<ThemeListModel>(
        std::static_pointer_cast<appfw::MessageResponder>(me()));
  // The cache is read and shown before the network is tried, which gives an offline learner the
  // targets stored earlier.
  themeListModle_->loadCache();
  if (!themeListModle_->contentArray().empty()) reloadData();
  if (!RZPubFunction::isConnectNetWork()) {
    // No request goes out on this path, so no answer would reach ApiRoutine() to end the reload;
    // it has to end here.
    finishReloadingData();
    // Targets never had have not loaded: they say so and are asked for when the network returns.
    const std::weak_ptr<MyCourseTableView> weakSelf = me();
    themeListModle_->firstPageNotAsked([weakSelf] {
      if (const auto list = weakSelf.lock()) list->loadThemeListData();
    });
    sayTargetsFailed();
    return;
  }
  themeListModle_->getThemeListData();
}

// Shows the message only when the first page failed, the list is not known and there is nothing to
// show, so a failed refresh leaves cached targets visible. It is also called after a success,
// where it takes down a message left by an earlier failure.
void MyCourseTableView::sayTargetsFailed() {
  const bool failed = themeListModle_ && themeListModle_->firstPageLoad().failed() &&
                      !themeListModle_->isKnown() && themeListModle_->contentArray().empty();
  if (!failed) {
    if (emptyView()) emptyViewShow(false);
    return;
  }
  emptyViewInit(std::nullopt, localStringByKey("ls_course_list_failed"), std::nullopt);
  emptyViewShow(true);
}

// Gives null for a negative section, for one past the end and before the model exists, so callers
// test the pointer and need no range check of their own.
std::shared_ptr<EntityThemeList2> MyCourseTableView::themeAt(long section) const {
  if (!themeListModle_ || section < 0) return nullptr;
  const auto& themes = themeListModle_->contentArray();
  return static_cast<std::size_t>(section) < themes.size() ? themes[static_cast<std::size_t>(section)]
                                                           : nullptr;
}

// A target that was never tapped has no entry and counts as closed. The lookup uses find() because
// operator[] would insert an entry and cannot be used in a const method.
bool MyCourseTableView::isOpen(const plat::Value& id) const {
  const auto found = secShowOrNotDic_.find(id.integerValue());
  return found != secShowOrNotDic_.end() && found->second;
}

// Null until the target has been opened once. A closed target keeps its model.
std::shared_ptr<ExamListModel> MyCourseTableView::examModel(std::int64_t id) const {
  const auto found = examModelDic_.find(id);
  return found == examModelDic_.end() ? nullptr : found->second;
}

void MyCourseTableView::ApiRoutine(appfw::Message& message) {
  // Messages that are not API routines are ignored. The rest are told apart by response class, and
  // the target list is tested first.
  const auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (themeListModle_ && routine->isResClass(themeListModle_->entityClassLevel1())) {
    if (routine->sending()) {
      if (arrData.empty() && myLoadDataView) bringSubviewToFront(myLoadDataView);
    } else if (routine->succeed()) {
      finishReloadingData();
      sayTargetsFailed();
      reloadData();
    } else if (routine->failed()) {
      finishReloadingData();
      sayTargetsFailed();
      // The tip is raised only while there is an access token; without one, just the message over
      // the empty list can appear.
      if (OZBSDK::accessToken())
        appfw::TipCenter::shared().presentMessageTips(
            localStringByKey("ls_get_load_data_error"),
            std::static_pointer_cast<plat::View>(shared_from_this()));
    }
    return;
  }
  // The outcome of an enrolment changes no row, so it ends here without a reload.
  if (myAutoEnrollModel_ && routine->isResClass(myAutoEnrollModel_->entityClassLevel1())) return;
  // The match is by class and not by target, so an exam answer for one target reloads the whole
  // table. A failed exam request leaves the rows as they are.
  if (routine->isResClass(ExamListModel::kResponseClass) && routine->succeed()) reloadData();
}

// ---- Opening and closing -------------------------------------------------------------------

void MyCourseTableView::showSelectTheme(const plat::Value& trainId) {
  autoEnrollWithTargetId(trainId);
  CommonData::sharedInstance()->setLastStudyTargetId(trainId);
  const std::int64_t id = trainId.integerValue();
  if (isOpen(trainId)) {
    // Only the flag changes on closing. The exam model stays in examModelDic_, and numberOfRows()
    // answers 0 for the section.
    secShowOrNotDic_[id] = false;
  } else {
    secShowOrNotDic_[id] = true;
    // Each opening gets a new model, so opening, closing and reopening target 7 makes two. The
    // target id is set before firstPage() because the request is for that target.
    auto exams = appfw::Model::modelWithObserver<ExamListModel>(
        std::static_pointer_cast<appfw::MessageResponder>(me()));
    exams->targetId = plat::Value(id);
    exams->firstPage();
    // The replaced model is unhooked before its map entry is overwritten, so a late answer to its
    // request no longer reaches this table.
    if (const auto earlier = examModel(id)) earlier->removeObserver(this);
    examModelDic_[id] = exams;
  }
  reloadData();
}

void MyCourseTableView::autoEnrollWithTargetId(const plat::Value& id) {
  // One model serves all targets: the id is replaced on each call and must be set before
  // autoEnroll().
  if (!myAutoEnrollModel_)
    myAutoEnrollModel_ = appfw::Model::modelWithObserver<AutoEnrollModel>(
        std::static_pointer_cast<appfw::MessageResponder>(me()));
  myAutoEnrollModel_->setTargetId(id);
  myAutoEnrollModel_->autoEnroll();
}

void MyCourseTableView::loadThemeProcess(std::int64_t id) {
  // The earlier progress model stops reporting here before a new one takes its place, so answers
  // for a previously chosen target do not arrive beside those of the new one.
  if (coursePModel_) coursePModel_->removeObserver(this);
  coursePModel_ = appfw::Model::modelWithObserver<CourseProgressModel>(
      std::static_pointer_cast<appfw::MessageResponder>(me()));
  coursePModel_->setTargetId(id);
  coursePModel_->loadCache();
  coursePModel_->firstPage();
}

// ---- Link-in navigation and the pager's courses -------------------------------------------------

void MyCourseTableView::goToMYCourseStudy() {
  const auto link = ZUQLinkinInfo::shareInstance();
  // The train-end notice cancels one navigation: the flag is used up and the pending request
  // dropped, so a later link works normally.
  if (isTrainTimeOut_) {
    isTrainTimeOut_ = false;
    link->needNav = false;
    return;
  }
  if (!link->needNav) return;
  std::shared_ptr<CourseEntity> found;
  for (std::size_t i = 0; i < arrData.size(); ++i) {
    // Ids are compared as text, so a link carrying "007" does not match course 7. Only the courses
    // in arrData are searched, and null entries are skipped.
    if (!arrData[i] || std::to_string(arrData[i]->Id().integerValue()) != link->courseId) continue;
    found = arrData[i];
    lastStudyCourse_->saveLastStudyCourse(targetId, found->Id().integerValue());
    if (const auto delegate = host()) delegate->didSelectRowAtIndexPath(static_cast<long long>(i) + 1);
    break;
  }
  // What follows concerns links that carry a task; a plain course link is finished at this point,
  // found or not.
  if (link->taskId.empty()) return;
  if (!found) {
    appfw::TipCenter::shared().presentMessageTips(localStringByKey("ls_task_course_not_found"),
                                                  std::static_pointer_cast<plat::View>(shared_from_this()));
    link->needNav = false;
    return;
  }
  if (plat::Value(link->courseId).integerValue() == 0)
    if (const auto delegate = host()) delegate->showTaskRemindView();
}

bool MyCourseTableView::isBeforeCurTime(const std::string& serverTime) {
  // A text that cannot be parsed counts as not yet reached and gives false. A time equal to the
  // present one gives true.
  const auto when = RZPubFunction::getLongTimeStr(serverTime);
  return when && when->secondsSince1970 <= plat::Date::now().secondsSince1970;
}

void MyCourseTableView::headTap() {
  if (const auto delegate = host()) delegate->headerTap();
}

// The lower bound is tested first, so a negative number is never cast to std::size_t, where it
// would turn into a huge value. Number 3 reads arrData[2].
void MyCourseTableView::didSelectRowAtSection(long long number) {
  // The number comes from a view's tag: anything outside the array opens nothing.
  if (number < 1 || static_cast<std::size_t>(number) > arrData.size() || !arrData[number - 1]) return;
  lastStudyCourse_->saveLastStudyCourse(targetId, arrData[number - 1]->Id().integerValue());
  if (const auto delegate = host()) delegate->didSelectRowAtIndexPath(number);
}

void MyCourseTableView::startStudyTap(std::int64_t targetId, long long number) {
  // An unknown target leaves everything unchanged. Otherwise the course array, the selection and
  // the target id are all replaced before the delegate runs, so it finds them describing the same
  // target.
  const auto theme = themeListModle_ ? themeListModle_->getTheme(targetId) : nullptr;
  if (!theme) return;
  arrSelect_ = theme->Courses();
  targetIdSelect_ = targetId;
  arrData = arrSelect_;
  // The parameter hides the member of the same name, so this-> is needed to reach the member.
  this->targetId = targetId;
  CommonData::sharedInstance()->setLastStudyTargetId(plat::Value(targetId));
  if (const auto delegate = host()) delegate->startStudyTap(number);
}

void MyCourseTableView::goToStudyRecordViewWithCourseId(const std::string& courseId,
                                                        const std::string& courseName) {
  if (const auto delegate = host()) delegate->goToStudyRecordViewWithCourseId(courseId, courseName);
}

// ---- Header texts --------------------------------------------------------------------------

plat::AttributedString MyCourseTableView::hoursText(double userHour, double trainHour) {
  // Each half picks its wording by its own figure: 12 learned of 37.5 required takes the
  // whole-hour text for the first and the fractional text for the second.
  const char* learnedKey =
      course_screens::isWholeHour(userHour) ? "ls_0num_periods_learned" : "ls_2num_periods_learned";
  const char* totalKey =
      course_screens::isWholeHour(trainHour) ? "ls_0totally_periods" : "ls_1totally_periods";
  const std::string text =
      ZUQTypedFormat::format(localStringByKey(learnedKey), {ZUQFigures::hours(userHour)}) +
      ZUQTypedFormat::format(localStringByKey(totalKey), {ZUQFigures::hours(trainHour)});
  plat::AttributedString shown(text);
  // The search runs on UTF-16 units, in which each of these characters counts as one. Offsets
  // taken from the UTF-8 string would differ, as each takes three bytes there.
  const std::u16string& units = shown.units();
  const std::size_t learned = units.find(u"已学");
  // The learned figure between "已学" and the unit is the one coloured.
  const std::size_t credit = units.find(u"学时");
  // For a text starting "已学12学时", credit is 4 and the range {2, 2} covers "12". The range starts
  // at a fixed 2, so the text must begin with "已学". The test credit > 2 keeps the length from
  // being zero or wrapping around, and a text without both markers stays uncoloured.
  if (learned != std::u16string::npos && credit != std::u16string::npos && credit > 2)
    shown.addColor({2, credit - 2},
                   SkinManage::shareInstance()->colorScheme().tranTableViewCellUserHourColor);
  return shown;
}

int MyCourseTableView::stateOf(const plat::Value& status) {
  // Null is answered before the switch so that a missing status cannot be taken for status 0,
  // which gives 2.
  if (status.isNull()) return 0;
  switch (status.integerValue()) {
    case 0:
      return 2;
    case 1:
      return 3;
    case 9:
    case 10:
      return 1;
    default:
      return 0;
  }
}

// ---- Table ---------------------------------------------------------------------------------

std::size_t MyCourseTableView::examCount(const EntityThemeList2& theme) const {
  // Counts 0 for a target that has not been opened, since its exam model is made on opening.
  const auto exams = examModel(theme.TargetId().integerValue());
  return exams ? exams->examArr().size() : 0;
}

// With 3 courses and 2 exams, row 0 is the bar, 1 to 3 are courses, 4 the separator, 5 and 6 exams
// and 7 the spacer. Without exams, row 4 is already the spacer.
MyCourseTableView::RowKind MyCourseTableView::kindOf(const EntityThemeList2& theme, long row) const {
  const long courses = static_cast<long>(theme.Courses().size());
  const long exams = static_cast<long>(examCount(theme));
  if (row == 0) return RowKind::Bar;
  if (row <= courses) return RowKind::Course;
  if (exams > 0) {
    if (row == courses + 1) return RowKind::ExamSeparator;
    if (row <= courses + exams + 1) return RowKind::Exam;
  }
  return RowKind::Spacer;
}

long MyCourseTableView::numberOfSections(plat::TableView&) {
  return themeListModle_ ? static_cast<long>(themeListModle_->contentArray().size()) : 0;
}

long MyCourseTableView::numberOfRows(plat::TableView&, long section) {
  const auto theme = themeAt(section);
  // A closed section has no rows but keeps its header, which is what the learner taps to open it.
  if (!theme || !isOpen(theme->TargetId())) return 0;
  const long courses = static_cast<long>(theme->Courses().size());
  const long exams = static_cast<long>(examCount(*theme));
  // The 3 stands for bar, separator and spacer, the 2 for bar and spacer: 3 courses with 2 exams
  // make 8 rows, without exams 5. The sum must match the last row that kindOf() knows.
  return exams > 0 ? courses + exams + 3 : courses + 2;
}

std::optional<double> MyCourseTableView::heightForHeader(plat::TableView&, long) {
  return kHeaderHeight;
}

std::optional<double> MyCourseTableView::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto theme = themeAt(indexPath.section);
  if (!theme) return 0.0;
  switch (kindOf(*theme, indexPath.row)) {
    case RowKind::Bar:
      return kBarRowHeight;
    case RowKind::Course:
      return MyCourseTableViewCell::kHeight;
    case RowKind::ExamSeparator:
      return kExamSeparatorHeight;
    case RowKind::Exam:
      return kExamRowHeight;
    case RowKind::Spacer:
      return kSpacerHeight;
  }
  return 0.0;
}

plat::ViewPtr MyCourseTableView::viewForHeader(plat::TableView& table, long section) {
  const auto theme = themeAt(section);
  if (!theme) return nullptr;
  // The section header is itself a reusable cell. Its delegate is set once at creation and stays
  // with it, while the target's data is written again on each call.
  auto header =
      std::dynamic_pointer_cast<MyCourseTargetHeaderCell>(table.dequeueReusableCell(kHeaderIdentifier));
  const bool reused = header != nullptr;
  if (!header) {
    header = MyCourseTargetHeaderCell::create(kHeaderIdentifier);
    header->setDelegate(std::static_pointer_cast<MyCourseTargetHeaderCellDelegate>(me()));
  }
  header->setAlreadyGetHours(static_cast<float>(theme->UserHour().doubleValue()));
  header->setAskedHours(static_cast<float>(theme->TrainHour().doubleValue()));
  header->setTrainId(theme->TargetId());
  // A reused header may have served another section, so its tag has to be renewed here.
  header->btnState()->setTag(section);

  const auto& title = header->titleLabel();
  title->setText(theme->Title());
  title->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  plat::Rect titleFrame = title->frame();
  // The frame hugs the title up to the limit, so the state picture can follow 10 points after its
  // right edge. A text 400 wide is held to 270 and truncated at its tail.
  titleFrame.size.width =
      std::min(kTitleMaxWidth, plat::TextMetrics::width(theme->Title(), plat::Font::systemFont(15)));
  title->setFrame(titleFrame);
  plat::Rect stateFrame = header->imageStatu()->frame();
  stateFrame.origin.x = titleFrame.maxX() + 10;
  header->imageStatu()->setFrame(stateFrame);

  // The deadline may come wrapped ("/Date(ms)/") or as a date-time text.
  header->closingDate()->setText(course_screens::serverTimeText(theme->TrainEndTime()).value_or(""));
  header->userHourLabel()->setAttributedText(
      hoursText(theme->UserHour().doubleValue(), theme->TrainHour().doubleValue()));
  header->setTrainState(stateOf(theme->UserTargetStatus()));

  plat::Rect track = header->rateBgView()->frame();
  // The track lies two points lower in the last section than in the others.
  track.origin.y = section == numberOfSections(table) - 1 ? 64 : 62;
  header->rateBgView()->setFrame(track);
  // A header taken from the pool shows its progress at once and only a newly made one animates, so
  // the animation does not replay as headers are reused.
  if (reused)
    header->progressChangingNoAnimote();
  else
    header->progressChanging();

  const bool open = isOpen(theme->TargetId());
  // An open section already shows the hours in its bar row, so the header's track is hidden to
  // avoid showing them twice.
  header->rateBgView()->setHidden(open);
  header->imageIndicator()->setImage(imageFrombundle(open ? "indicatorUp" : "indicatorDown"));
  header->setBackgroundColor(plat::Color::whiteColor());
  header->contentView()->setBackgroundColor(plat::Color::whiteColor());
  header->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  return header;
}

plat::TableViewCellPtr MyCourseTableView::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  const auto theme = themeAt(indexPath.section);
  if (!theme) return plainCell();
  const double width = frame().size.width;
  const auto courses = theme->Courses();
  switch (kindOf(*theme, indexPath.row)) {
    case RowKind::Bar: {
      auto cell = table.dequeueReusableCell(kBarCell);
      if (!cell) cell = plainCell(kBarCell);
      // A reused cell still holds the bar of its last use, and without this removal bars would
      // pile up in it.
      if (const auto earlier = cell->contentView()->viewWithTag(kHoursBarTag)) earlier->removeFromSuperview();
      // The member refers to the bar built most recently. With several sections open it can belong
      // to any of them.
      myProgressView_ = ProgressAnimateView::shareInstance()->createProgress(
          {{0, 0}, {width, kBarRowHeight}}, theme->UserHour().doubleValue(),
          theme->TrainHour().doubleValue());
      myProgressView_->setTag(kHoursBarTag);
      cell->contentView()->addSubview(myProgressView_);
      return cell;
    }
    case RowKind::Course: {
      auto cell = std::dynamic_pointer_cast<MyCourseTableViewCell>(
          table.dequeueReusableCell(MyCourseTableViewCell::kReuseIdentifier));
      if (!cell) {
        cell = MyCourseTableViewCell::create();
        cell->setDelegate(std::static_pointer_cast<MyCourseTableViewCellDelegate>(me()));
      }
      // Row 0 is the bar, so row 1 shows courses[0].
      const auto& course = courses[static_cast<std::size_t>(indexPath.row - 1)];
      cell->setPlace(theme->TargetId().integerValue(), indexPath.row);
      if (course) {
        cell->courseNameLab()->setText(course->Name());
        cell->fillData(*course);
      }
      return cell;
    }
    case RowKind::ExamSeparator: {
      auto cell = plainCell();
      cell->textLabel()->setFont(plat::Font::systemFont(12));
      return cell;
    }
    case RowKind::Spacer: {
      auto cell = table.dequeueReusableCell(kSpacerCell);
      return cell ? cell : plainCell(kSpacerCell);
    }
    case RowKind::Exam:
      break;
  }
  auto cell = plainCell();
  const auto exams = examModel(theme->TargetId().integerValue());
  // The 2 takes off the bar and the separator: with 3 courses, row 5 is exam 0. The check below
  // also covers an exam list that is missing or shorter than the row expects.
  const auto index = static_cast<std::size_t>(indexPath.row) - courses.size() - 2;
  if (!exams || index >= exams->examArr().size()) return cell;
  const auto& exam = exams->examArr()[index];
  // The margins of 3 above and below the 44-point box add up to kExamRowHeight. At a table width
  // of 320 the box is 306 wide.
  auto box = std::make_shared<plat::View>(plat::Rect{{7, 3}, {width - 14, 44}});
  box->setBackgroundColor(plat::Color::whiteColor());
  box->layer().setBorderWidth(1);
  box->layer().setBorderColor(plat::Color::rgb255(0xCA, 0xCA, 0xCA));
  box->layer().setCornerRadius(5);
  box->setClipsToBounds(true);
  auto title = std::make_shared<plat::Label>(plat::Rect{{10, 5}, {width - 20, 16}});
  title->setFont(plat::Font::systemFont(14));
  title->setTextColor(plat::Color::rgb255(0x33, 0x33, 0x33));
  // A null exam still gets its box, with an empty title and no times, so the number of rows stays
  // equal to examCount().
  title->setText(exam && !exam->Title().isNull() ? exam->Title().stringValue() : std::string());
  auto time = std::make_shared<plat::Label>(plat::Rect{{10, 26}, {width - 20, 14}});
  time->setFont(plat::Font::systemFont(12));
  time->setTextColor(plat::Color::rgb255(0x81, 0x81, 0x81));
  if (exam)
    time->setText(
        ZUQTypedFormat::format("%@ - %@", {examTime(exam->BeginTime()), examTime(exam->EndTime())}));
  box->addSubview(title);
  box->addSubview(time);
  cell->contentView()->addSubview(box);
  return cell;
}

// Type 0 gives the online screen and type 1 the offline one, both filled with the same four ids.
// Another type, a null exam or an index past the end gives null, and the tap then opens nothing.
plat::ViewControllerPtr MyCourseTableView::examScreenFor(const EntityThemeList2& theme,
                                                         std::size_t index) const {
  const auto exams = examModel(theme.TargetId().integerValue());
  if (!exams || index >= exams->examArr().size() || !exams->examArr()[index]) return nullptr;
  const auto& exam = exams->examArr()[index];
  const long long type = exam->ExamType().integerValue();
  if (type == 0) {
    auto online = examScreen<ExamOnlineInfoViewController>(ExamOnlineInfoViewController::kNibName);
    online->setTargetId(theme.TargetId());
    online->setUnitId(exam->UnitId());
    online->setExamId(exam->ExamId());
    online->setTargetExamId(exam->TargetExamId());
    return online;
  }
  if (type == 1) {
    auto offline = examScreen<ExamOfflineInfoViewController>(ExamOfflineInfoViewController::kNibName);
    offline->targetId = theme.TargetId();
    offline->unitId = exam->UnitId();
    offline->examId = exam->ExamId();
    offline->targetExamId = exam->TargetExamId();
    return offline;
  }
  return nullptr;
}

void MyCourseTableView::didSelectRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto theme = themeAt(indexPath.section);
  if (!theme) return;
  // Recorded before the row kind is looked at, so a tap on a separator, spacer or exam also makes
  // this the last study target.
  CommonData::sharedInstance()->setLastStudyTargetId(theme->TargetId());
  const auto kind = kindOf(*theme, indexPath.row);
  if (kind == RowKind::ExamSeparator || kind == RowKind::Spacer) return;
  const auto delegate = host();
  if (kind == RowKind::Exam) {
    // An exam tap returns without touching arrSelect_ or targetIdSelect_, so the course selection
    // made earlier stays in force.
    const auto screen =
        examScreenFor(*theme, static_cast<std::size_t>(indexPath.row) - theme->Courses().size() - 2);
    if (screen && delegate) delegate->goToExam(screen);
    return;
  }
  // Only the selection is updated here; arrData and targetId keep the values last given by
  // startStudyTap(). The selection is stored even when no delegate is left to be told.
  arrSelect_ = theme->Courses();
  targetIdSelect_ = theme->TargetId().integerValue();
  if (!delegate) return;
  if (kind == RowKind::Bar)
    delegate->headerTap();
  else
    delegate->didSelectRowAtIndexPath(indexPath.row - 1);
}
