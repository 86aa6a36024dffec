/*
 * Builds the course choice as a table above a bottom bar and keeps both in step with one list of
 * course entries. A train arrives through setJobResponse, which may run before the views exist; a
 * tap then rewrites the status of entries and goes through refreshSummary, which reloads the rows,
 * recounts and redraws the bar. Confirming opens an alert, its answer starts the submission, and
 * the model reports to ApiRoutine, which ends the busy state and on success schedules leave. The
 * section numbers depend on isReSelectCourse, so it must be settled before the table loads.
 */
#include "elearning/training/certification/CourseSectionViewController.h"

#include <cmath>
#include <cstdio>

#include "container/KQPWendel.h"
#include "elearning/exam/helpers/ZUQUIAlertView.h"
#include "elearning/shell/core/ZUQFigures.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "elearning/training/views/CourseChooseInfoCell.h"
#include "elearning/training/views/CourseInfoCell.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {

using namespace std::chrono_literals;

// Leaves the success message on screen for a moment before the screen goes.
constexpr auto kLeaveDelay = 500ms;
constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
// The brand blue, deepened so white reads on it and it reads on white and on the pale blue of a
// course that cannot be unchosen.
const plat::Color kBlue = plat::Color::rgb255(0x00, 0x93, 0xFA);
const plat::Color kFigureBlue = plat::Color::rgb255(0x00, 0x81, 0xF5);

// The screen edits these copies, so a choice that is never submitted leaves the entities of the
// train as they were.
std::shared_ptr<IndexCourseEntity> copyOf(const IndexCourseEntity& source) {
  auto copy = std::make_shared<IndexCourseEntity>();
  // The id keeps its own value type, because it is sent back as it came in the submission.
  copy->setValue("id", source.id());
  for (const char* key : {"type", "title", "zuqdescription", "logo_url", "total_hour", "user_hour",
                          "course_type", "user_choose_status", "user_count"}) {
    // The other fields become text, so that a status that came as a number can still be compared
    // with "1". A null stays null instead of turning into some text.
    const plat::Value& value = source.value(key);
    copy->setValue(key, value.isNull() ? plat::Value() : plat::Value(value.stringValue()));
  }
  return copy;
}

// Only "1" counts as chosen; a missing status reads as not chosen, the same as "0".
bool isChosen(const IndexCourseEntity& course) {
  return course.user_choose_status() == "1";
}

// Both answers of the confirmation alert share one event and operate name; only the parameter
// tells them apart.
void analytics(const char* param) {
  KQPWendel::instance()->triggerEvent(
      plat::Value(), kAnalyticsEvent,
      plat::Value::dictionary(
          {{"operate_name", plat::Value("ele_train_select")}, {"operate_param", plat::Value(param)}}));
}

}  // namespace

// A request may still be running when the screen goes, so the model is detached first and
// cancelled second; no answer may reach a destroyed observer.
CourseSectionViewController::~CourseSectionViewController() {
  if (submitModel_) {
    submitModel_->removeObserver(this);
    submitModel_->cancelRequests();
  }
}

// Lets a caller that knows the screen only by class name pass its inputs as key and value. The
// table is built once and continues the keys of the base object.
const plat::KeyTable& CourseSectionViewController::classKeys() {
  using Screen = CourseSectionViewController;
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<Screen>(
              "jobResponse",
              [](const Screen& s) {
                return s.jobResponse_ ? plat::Value(std::static_pointer_cast<plat::Object>(s.jobResponse_))
                                      : plat::Value();
              },
              [](Screen& s, const plat::Value& v) {
                // A value that is neither a train nor a dictionary gives a null train, which
                // empties the course list.
                auto train = v.as<JobResponse>();
                if (!train && v.isDictionary()) train = appfw::ActiveObject::fromDictionaryAs<JobResponse>(v);
                s.setJobResponse(std::move(train));
              })
          .add<Screen>(
              "isReSelectCourse", [](const Screen& s) { return plat::Value(s.isReSelectCourse); },
              [](Screen& s, const plat::Value& v) { s.isReSelectCourse = v.boolValue(); })
          .add<Screen>(
              "popViewController",
              [](const Screen& s) {
                // The target is held weakly, so this reads as null once that screen is gone.
                const auto screen = s.popViewController.lock();
                return screen ? plat::Value(std::static_pointer_cast<plat::Object>(screen)) : plat::Value();
              },
              [](Screen& s, const plat::Value& v) { s.popViewController = v.as<plat::ViewController>(); });
  return table;
}

// Splits the courses by type and starts the choice afresh. With types 1, 0, 2, 1 the second course
// comes first, then the first and the fourth, and the third is dropped.
void CourseSectionViewController::setJobResponse(std::shared_ptr<JobResponse> train) {
  jobResponse_ = std::move(train);
  // A missing or null remark becomes an empty string, which the table takes as "no remark section
  // content". This is written into the train object itself, not into a copy.
  if (jobResponse_ && !jobResponse_->value("choice_remark").isString())
    jobResponse_->setValue("choice_remark", "");
  std::vector<std::shared_ptr<IndexCourseEntity>> required;
  unCourse_.clear();
  if (jobResponse_) {
    for (const auto& source : jobResponse_->courses().value_or(EntityList<IndexCourseEntity>{})) {
      // Null entries end here; the code further on dereferences every entry without a check.
      if (!source) continue;
      if (source->type() == "0")
        required.push_back(copyOf(*source));
      else if (source->type() == "1")
        unCourse_.push_back(copyOf(*source));
    }
  }
  // Both lists point to the same copies. A status changed through course_ is therefore what the
  // submission reads through unCourse_; copying the entries again here would break that.
  course_ = required;
  course_.insert(course_.end(), unCourse_.begin(), unCourse_.end());
  isWarmInfoShow_ = false;
  // Does little while the views are missing; buildViews calls it again at its end.
  refreshSummary();
}

std::string CourseSectionViewController::remark() const {
  return jobResponse_ ? jobResponse_->choice_remark() : std::string();
}

void CourseSectionViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) buildViews();
}

void CourseSectionViewController::buildViews() {
  // The screen owns its views and they own their handlers, so a strong pointer in a handler would
  // keep the screen alive for good.
  const std::weak_ptr<CourseSectionViewController> weak = self<CourseSectionViewController>();
  trainscreens::useSystemNavigationBar(*this, localStringByKey("ls__choose_course"), [weak] {
    if (const auto me = weak.lock()) me->leftButtonPress();
  });
  // The system navigation bar carries the title and the back button here, so the screen's own bar
  // is made transparent.
  if (const auto& bar = navigationView()) bar->setAlpha(0);
  setLeftPanPopCtrlEnabled(false);

  const plat::Size screen = plat::Screen::main().bounds().size;
  const double width = view()->bounds().size.width;
  const double top = trainscreens::navigationBarHeight();
  // With a screen height of 667 the table gets 667 - 64 - 49 = 554, and the bottom bar starts
  // right where the table ends.
  const double tableHeight = screen.height - 64 - kBarHeight;
  coursesTable_ = std::make_shared<plat::TableView>(plat::Rect{{0, top}, {width, tableHeight}},
                                                    plat::TableView::Style::Plain);
  coursesTable_->setSeparatorColor(plat::Color::clearColor());
  const auto me = self<CourseSectionViewController>();
  coursesTable_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(me));
  coursesTable_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(me));
  view()->addSubview(coursesTable_);

  auto bar = std::make_shared<plat::View>(plat::Rect{{0, top + tableHeight}, {width, kBarHeight}});
  bar->setBackgroundColor(plat::Color::whiteColor());
  view()->addSubview(bar);
  // A side of 20 with a corner radius of 10 makes the button a circle.
  allClickButton_ = std::make_shared<plat::Button>(plat::Rect{{10, (kBarHeight - 20) / 2}, {20, 20}});
  allClickButton_->layer().setBorderWidth(0.5);
  allClickButton_->layer().setBorderColor(plat::Color::lightGrayColor());
  allClickButton_->layer().setCornerRadius(10);
  // The tag holds the state of the button: 1 when all courses are chosen, 0 otherwise. A click
  // flips it and recount sets it again from the entries.
  allClickButton_->setTag(0);
  allClickButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->allChooseButtonClick();
      },
      plat::kTouchUpInside);
  bar->addSubview(allClickButton_);
  auto allLabel = std::make_shared<plat::Label>(plat::Rect{{40, (kBarHeight - 22) / 2}, {33, 22}});
  allLabel->setFont(plat::Font::systemFont(14));
  allLabel->setText(localStringByKey("ls_select_all"));
  bar->addSubview(allLabel);
  courseTimeInfoLabel_ =
      std::make_shared<plat::Label>(plat::Rect{{90, (kBarHeight - 22) / 2}, {width - 180, 22}});
  courseTimeInfoLabel_->setTextAlignment(plat::TextAlignment::Center);
  bar->addSubview(courseTimeInfoLabel_);
  confirmButton_ =
      std::make_shared<plat::Button>(plat::Rect{{width - 10 - 55, (kBarHeight - 29) / 2}, {55, 29}});
  confirmButton_->setTitle(localStringByKey("lk_confirm"));
  confirmButton_->setTitleColor(plat::Color::whiteColor());
  confirmButton_->titleLabel()->setFont(plat::Font::systemFont(11));
  confirmButton_->layer().setCornerRadius(3);
  confirmButton_->setBackgroundColor(kBlue);
  confirmButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->confirmButtonClick();
      },
      plat::kTouchUpInside);
  bar->addSubview(confirmButton_);
  activityIndicator_ =
      std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::White);
  // The indicator sits on the confirm button for good and is visible only while it spins.
  activityIndicator_->setHidesWhenStopped(true);
  confirmButton_->addSubview(activityIndicator_);
  // Cleared before the summary is drawn, since a running submission would leave the confirm title
  // blank.
  isSubmiting_ = false;
  refreshSummary();
}

void CourseSectionViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  view()->setBackgroundColor(plat::Color::rgb255(238, 238, 238));
  // With the screen's own bar transparent, the system bar has to be brought back on each
  // appearance in case another screen hid it.
  if (const auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
}

// ---- Table ----------------------------------------------------------------------------------

long CourseSectionViewController::numberOfSections(plat::TableView&) {
  // A re-selection has the sections warning 0, remark 1, courses 2; a first choice has remark 0
  // and courses 1. coursesSection and remarkSection follow the same numbering and must change
  // together with this.
  return isReSelectCourse ? 3 : 2;
}

long CourseSectionViewController::numberOfRows(plat::TableView&, long section) {
  // Sections are told apart by elimination: what is neither courses nor remark is the warning,
  // which exists only in a re-selection.
  if (section == coursesSection()) return static_cast<long>(course_.size());
  if (section == remarkSection()) return remark().empty() ? 0 : 1;
  return isWarmInfoShow_ ? 1 : 0;  // the warning of a re-selection
}

std::optional<double> CourseSectionViewController::heightForRow(plat::TableView& table,
                                                                plat::IndexPath indexPath) {
  // Course rows and the warning row share the fixed height; only the remark is measured from its
  // text.
  if (indexPath.section != remarkSection() || indexPath.section == coursesSection()) return kRowHeight;
  if (remark().empty()) return 0;
  return plat::TextMetrics::boundingSize(remark(), plat::Font::systemFont(11), table.frame().size.width - 30)
             .height +
         20;
}

std::optional<double> CourseSectionViewController::heightForHeader(plat::TableView&, long section) {
  if (section == coursesSection()) return 12;
  // An empty remark gets neither header nor row, so the section takes no room at all.
  if (section == remarkSection()) return remark().empty() ? 0 : 28;
  return 1;
}

plat::ViewPtr CourseSectionViewController::viewForHeader(plat::TableView& table, long section) {
  const double width = table.frame().size.width;
  if (section == coursesSection()) {
    auto gap = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, 12}});
    if (!isReSelectCourse) gap->setBackgroundColor(plat::Color::rgb255(245, 245, 245));
    return gap;
  }
  // The warning section and an empty remark get a blank view in place of the titled header.
  if (section != remarkSection() || remark().empty()) return std::make_shared<plat::View>();
  auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, 28}});
  auto label = std::make_shared<plat::Label>(plat::Rect{{15, 0}, {width - 15, 26}});
  label->setBackgroundColor(plat::Color::whiteColor());
  label->setTextColor(plat::Color::rgb255(0x85, 0x85, 0x85));
  label->setTextAlignment(plat::TextAlignment::Left);
  label->setFont(plat::Font::systemFont(isReSelectCourse ? 12 : 11));
  label->setText(localStringByKey("ls_select_course_intruce"));
  header->setBackgroundColor(plat::Color::whiteColor());
  header->addSubview(label);
  auto line = std::make_shared<plat::View>(plat::Rect{{0, 28}, {width, 0.5}});
  line->setBackgroundColor(plat::Color::rgb255(230, 230, 230));
  header->addSubview(line);
  return header;
}

plat::TableViewCellPtr CourseSectionViewController::cellForRow(plat::TableView& table,
                                                               plat::IndexPath indexPath) {
  if (indexPath.section != coursesSection()) {
    const bool warning = indexPath.section != remarkSection();
    // Warning and remark rows are recycled under separate identifiers, so the pale blue background
    // of the one cannot turn up on the other.
    const std::string identifier = warning ? "CourseWarmInfo" : "CourseChooseInfoCell";
    auto cell = std::dynamic_pointer_cast<CourseChooseInfoCell>(table.dequeueReusableCell(identifier));
    // Only the remark cell comes from the nib; the warning cell, or a remark cell whose nib gives
    // nothing, is built in code.
    if (!cell && !warning) cell = CourseChooseInfoCell::fromNib();
    if (!cell) cell = std::make_shared<CourseChooseInfoCell>(identifier);
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    const auto& mark = cell->markLabel();
    if (warning) {
      cell->setBackgroundColor(plat::Color::rgb255(215, 238, 255));
      mark->setNumberOfLines(2);
      mark->setTextAlignment(plat::TextAlignment::Center);
      mark->setTextColor(kFigureBlue);
      mark->setFont(plat::Font::named("Helvetica-Bold", 14));
      mark->setText(localStringByKey("ls_cancel_course_will_cancel_periods"));
    } else {
      mark->setFont(plat::Font::systemFont(12));
      mark->setNumberOfLines(0);
      mark->setTextAlignment(plat::TextAlignment::Left);
      mark->setText(remark());
    }
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<CourseInfoCell>(table.dequeueReusableCell(CourseInfoCell::kNibName));
  if (!cell) cell = CourseInfoCell::fromNib();
  if (!cell) return std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "");
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  const auto& entry = course_.at(static_cast<std::size_t>(indexPath.row));
  const plat::Image placeholder = imageFrombundle("courseList_default");
  // Shown before the download starts, so a recycled cell does not keep the picture of its former
  // course, also when this course has no address.
  plat::PictureSources::showPlaceholder(*cell->courseImageView(), placeholder);
  if (!entry->logo_url().empty()) GET(cell->courseImageView(), entry->logo_url(), placeholder, 1);
  cell->courseTitleLabel()->setText(entry->title());
  cell->courseTimeLabel()->setText(
      plat::formatText(localStringByKey("lk_number_course_periods"), {entry->total_hour()}));
  const auto& button = cell->chooseButton();
  // The click handler reads the row from this tag, so it has to be set anew each time the cell is
  // reused.
  button->setTag(indexPath.row);
  // A course of course_type "0" is fixed: its button is a grey disc that takes no taps, with the
  // obligatory mark shown.
  if (entry->course_type() == "0") {
    button->setEnabled(false);
    button->setImage(plat::Image());
    button->layer().setCornerRadius(10);
    button->setBackgroundColor(plat::Color::lightGrayColor());
    cell->obligatoryCourseImageView()->setHidden(false);
  } else {
    button->setEnabled(true);
    button->setBackgroundColor(plat::Color::clearColor());
    cell->obligatoryCourseImageView()->setHidden(true);
    button->setImage(imageFrombundle(isChosen(*entry) ? kChosenImage : kNotChosenImage));
  }
  // A recycled button still carries its former handler. With two of them one tap would switch the
  // course on and off again, leaving the choice unchanged.
  button->removeAllTargets();
  const std::weak_ptr<CourseSectionViewController> weak = self<CourseSectionViewController>();
  button->addTarget(
      [weak](plat::Control& sender) {
        if (const auto me = weak.lock()) me->chooseButtonClick(sender.tag());
      },
      plat::kTouchUpInside);
  return cell;
}

void CourseSectionViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, false);
  // A tap on the row and a tap on its button take the same path, so the checks in
  // chooseButtonClick cover both.
  if (indexPath.section == coursesSection()) chooseButtonClick(indexPath.row);
}

// ---- Choosing -------------------------------------------------------------------------------

void CourseSectionViewController::chooseButtonClick(long row) {
  // The row comes from a button tag or an index path and is checked against the current list
  // before it is used.
  if (row < 0 || static_cast<std::size_t>(row) >= course_.size()) return;
  auto& entry = *course_[static_cast<std::size_t>(row)];
  // The disabled button alone is not enough, because a tap on the row of a fixed course also ends
  // up here.
  if (entry.course_type() == "0") return;
  const bool wasChosen = isChosen(entry);
  entry.setValue("user_choose_status", wasChosen ? "0" : "1");
  refreshSummary();
  // The warning row is added only on the first un-choosing; afterwards the flag stays set until
  // another train is given. Section 0 is the warning section in a re-selection.
  if (isReSelectCourse && wasChosen && !isWarmInfoShow_) {
    isWarmInfoShow_ = true;
    if (coursesTable_) coursesTable_->reloadSections({0}, plat::TableView::RowAnimation::None);
  }
}

void CourseSectionViewController::allChooseButtonClick() {
  // Flips the state: tag 0 chooses all, tag 1 clears all. Only entries of course_type "1" are
  // changed, so fixed courses keep their status.
  const long tag = allClickButton_->tag() == 1 ? 0 : 1;
  allClickButton_->setTag(tag);
  allClickButton_->setImage(imageFrombundle(tag == 1 ? kChosenImage : kNotChosenImage));
  for (const auto& entry : course_)
    if (entry->course_type() == "1") entry->setValue("user_choose_status", tag == 1 ? "1" : "0");
  // In a first choice section 0 is the remark and there is no warning section, so the flag adds no
  // row there.
  if (tag == 0) {
    isWarmInfoShow_ = true;
    if (coursesTable_) coursesTable_->reloadSections({0}, plat::TableView::RowAnimation::None);
  }
  // Runs last, because the rows, the totals and the tag set above all have to be brought in line
  // with the new statuses.
  refreshSummary();
}

// Recomputes everything from the entries instead of adjusting running totals, so the figures
// cannot drift. Chosen courses of 2.5 and 4 hours with course_type "1" give 6.5 hours and a count
// of 2; a chosen fixed course adds to neither.
void CourseSectionViewController::recount() {
  chosenHours_ = 0;
  chosenCount_ = 0;
  std::size_t allChosen = 0;
  for (const auto& entry : course_) {
    if (!isChosen(*entry)) continue;
    ++allChosen;
    if (entry->course_type() != "1") continue;
    chosenHours_ += static_cast<float>(entry->value("total_hour").doubleValue());
    ++chosenCount_;
  }
  // The totals are needed even before the bar is built; only the button part is left out then.
  if (!allClickButton_) return;
  // Fixed courses count here too: with 2 fixed and 3 optional entries all 5 must have status "1".
  // An empty list leaves the button unmarked.
  const bool all = allChosen >= 1 && allChosen == course_.size();
  allClickButton_->setTag(all ? 1 : 0);
  allClickButton_->setImage(imageFrombundle(all ? kChosenImage : kNotChosenImage));
}

// The one place that brings rows, totals and bar up to date after a change of the entries. The
// recount has to come before the texts, which are written from its results.
void CourseSectionViewController::refreshSummary() {
  if (coursesTable_) coursesTable_->reloadSections({coursesSection()}, plat::TableView::RowAnimation::None);
  recount();
  // A train set before buildViews gets this far with no bar to write to.
  if (!courseTimeInfoLabel_ || !confirmButton_) return;
  const auto pass = jobResponse_ ? jobResponse_->pass_condition() : nullptr;
  // Without a train, a pass condition or a figure in it the requirement is 0 hours, so the confirm
  // button is enabled even with nothing chosen.
  const plat::Value required = pass ? pass->value("optional_hour") : plat::Value();
  const std::string requiredText = ZUQFigures::hours(required.isNull() ? 0.0 : required.doubleValue());

  const plat::Font font = plat::Font::systemFont(11);
  plat::AttributedString summary;
  const auto piece = [&](const std::string& text, const plat::Color& color) {
    plat::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    summary.append(plat::AttributedString(text, attributes));
  };
  piece(localStringByKey("lk_selected"), plat::Color::blackColor());
  piece(ZUQFigures::hours(chosenHours_), kFigureBlue);
  // The chosen hours end with their unit, so the two figures do not run together.
  piece(localStringByKey("lk_course_periods") + "，", plat::Color::blackColor());
  piece(localStringByKey("ls_period_required"), plat::Color::blackColor());
  piece(requiredText, kFigureBlue);
  piece(localStringByKey("lk_course_periods"), plat::Color::blackColor());
  courseTimeInfoLabel_->setAttributedText(summary);

  // The figure the summary shows, decimals included; a hair of slack for the float sum.
  const double needed = required.isNull() ? 0 : required.doubleValue();
  // With 10 hours needed, a float sum of 9.99995 passes because 9.99995 + 0.0001 is above 10,
  // while 9.9 does not.
  const bool enough = static_cast<double>(chosenHours_) + 1e-4 >= needed;
  confirmButton_->setEnabled(enough);
  if (enough) {
    // The border of the disabled look has to be taken off again, as the same button switches
    // between both looks.
    confirmButton_->layer().setBorderWidth(0);
    confirmButton_->setTitleColor(plat::Color::whiteColor());
    confirmButton_->setBackgroundColor(kBlue);
  } else {
    confirmButton_->layer().setBorderWidth(0.5);
    confirmButton_->layer().setBorderColor(plat::Color::lightGrayColor());
    // The platform fades a disabled button by half: a black title shows as a grey that still
    // reads, with the count it carries.
    confirmButton_->setTitleColor(plat::Color::blackColor());
    confirmButton_->setBackgroundColor(plat::Color::clearColor());
  }
  // While a submission runs the title stays empty, so that a refresh does not write text under the
  // spinning indicator.
  confirmButton_->setTitle(
      isSubmiting_ ? std::string()
                   : plat::formatText(localStringByKey("lk_confirm_i"), {std::to_string(chosenCount_)}));
}

// ---- Submitting -----------------------------------------------------------------------------

void CourseSectionViewController::confirmButtonClick() {
  // A second tap during a submission opens no further alert.
  if (isSubmiting_) return;
  recount();
  // The hours as the summary writes them, not a float's six decimals.
  const auto alert = ZUQUIAlertView::initWithTitle(
      plat::formatText(localStringByKey("ls_select_i_course_i_periods"),
                       {std::to_string(chosenCount_), ZUQFigures::hours(static_cast<double>(chosenHours_))}),
      isReSelectCourse ? localStringByKey("ls_save_select_course") : std::string(),
      std::static_pointer_cast<plat::AlertViewDelegate>(self<CourseSectionViewController>()),
      localStringByKey("lk_cancel"), {localStringByKey("lk_confirm")});
  alert->show();
}

void CourseSectionViewController::clickedButtonAtIndex(plat::AlertView&, long index) {
  // Index 0 is the cancel button and 1 the single other button, confirm; anything but 1 ends
  // without a submission.
  if (index != 1) {
    analytics("取消");
    return;
  }
  analytics("确定");
  // Checked again because the state may have changed while the alert was open. Without a train
  // there is no id to submit for.
  if (isSubmiting_ || !jobResponse_) return;
  // The model of an earlier attempt is detached before it is replaced, so a late answer from it
  // cannot end the busy state of the new one.
  if (submitModel_) submitModel_->removeObserver(this);
  submitModel_ = appfw::Model::modelWithObserver<SubmitCourseModel>(self<CourseSectionViewController>());
  // Holds one {"id": ...} per chosen optional course. Required courses are not sent, and with
  // nothing chosen the array is empty.
  plat::Value chosen = plat::Value::array();
  for (const auto& entry : unCourse_)
    if (isChosen(*entry)) chosen.push_back(plat::Value::dictionary({{"id", entry->id()}}));
  // Set before the request starts, so that an answer that comes back at once still finds the flag
  // to clear.
  setSubmitting(true);
  submitModel_->getData(trainscreens::idText(jobResponse_->id()), chosen);
}

// Switches the flag, the indicator and the title together. The flag is kept even when there is no
// button to update.
void CourseSectionViewController::setSubmitting(bool on) {
  isSubmiting_ = on;
  if (!confirmButton_) return;
  if (on) {
    confirmButton_->setTitle("");
    const plat::Size size = confirmButton_->bounds().size;
    activityIndicator_->setCenter({size.width / 2, size.height / 2});
    activityIndicator_->startAnimating();
  } else {
    activityIndicator_->stopAnimating();
    confirmButton_->setTitle(
        plat::formatText(localStringByKey("lk_confirm_i"), {std::to_string(chosenCount_)}));
  }
}

void CourseSectionViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  // Messages of other requests, and the notice that this one is being sent, must not end the busy
  // state.
  if (!routine || !routine->isResClass(SubmitCourseModel::kResponseClass) || message.sending()) return;
  // Done for each outcome, so after a failure the button shows its count again and the choice can
  // be submitted once more.
  setSubmitting(false);
  if (message.succeed()) {
    presentMessageTips(localStringByKey("ls_successfull"));
    // Posted before the delay, so listeners can refresh while this screen is still in front.
    plat::NotificationCenter::defaultCenter()->post(kChangedNotification);
    const std::weak_ptr<CourseSectionViewController> weak = self<CourseSectionViewController>();
    // The user may go back within the delay; the weak pointer then makes the block do nothing if
    // the screen is gone.
    plat::DispatchQueue::main()->after(kLeaveDelay, [weak] {
      if (const auto me = weak.lock()) me->leave();
    });
  } else if (message.failed()) {
    presentFailureTips(localStringByKey("ls_just_failed"));
  }
}

// With a stack of A, B, C and this screen, and C as popViewController, it goes back to B; without
// a target it goes back to C.
void CourseSectionViewController::leave() {
  const auto nav = navigationController();
  if (!nav) return;
  if (const auto past = popViewController.lock()) {
    const auto& stack = nav->viewControllers();
    // Starts at 1 because the screen below the match is needed. A target at the bottom, or no
    // longer on the stack, falls through to a plain pop.
    for (std::size_t i = 1; i < stack.size(); ++i) {
      if (stack[i] == past) {
        nav->popToViewController(stack[i - 1], true);
        return;
      }
    }
  }
  nav->popViewController(true);
}

// Going back by hand removes this screen alone, whatever popViewController holds.
void CourseSectionViewController::leftButtonPress() {
  if (const auto nav = navigationController()) nav->popViewController(true);
}
