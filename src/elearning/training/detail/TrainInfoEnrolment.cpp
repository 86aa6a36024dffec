// The train detail's bottom bar and what starts from it or from the course page: enrolment,
// course choice, starting or continuing to learn, and keeping an opened course screen in step.

#include "elearning/course/model/CourseEntity.h"
#include "elearning/course/screens/CourseMainPage.h"
#include "elearning/exam/helpers/ZUQUIAlertView.h"
#include "elearning/shell/share/JWHudUtility.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "elearning/training/detail/TrainDetailSupport.h"
#include "elearning/training/detail/TrainInfoViewController.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/base/TextFormat.h"
#include "platform/image/Image.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "usercenter/sdk/UCManager.h"

namespace {

// An empty pointer becomes a null value, so the property dictionaries below keep their key even
// when there is no object for it.
plat::Value objectValue(const std::shared_ptr<plat::Object>& object) {
  return object ? plat::Value(object) : plat::Value();
}

// Order and length are kept; an empty field becomes a null entry.
plat::Value fieldList(const std::vector<std::shared_ptr<ProjectOptionalFieldInfo>>& fields) {
  plat::Value list = plat::Value::array();
  for (const auto& field : fields)
    list.push_back(objectValue(field));
  return list;
}

bool isChosen(const IndexCourseEntity& course) {
  return trainscreens::integerOf(course.value("user_choose_status")) == 1;
}

// Stretched at its middle, so the corners keep their shape at any width.
plat::Image stretchable(const char* name) {
  // The halves are cut to whole points: an image 45 wide is stretched at 22.
  const plat::Image image = imageFrombundle(name);
  return image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
}

double hoursOf(const std::string& text) {
  return plat::Value(text).doubleValue();
}

}  // namespace

// ---- Courses --------------------------------------------------------------------------------

std::vector<std::shared_ptr<IndexCourseEntity>> TrainInfoViewController::getcourseArr() const {
  // In status 2 or 3 the list shrinks to the chosen courses, otherwise it is the train's full
  // list. Indexes passed to pushCourseMain are positions in this result, so they hold for one
  // status only: with A, B and C where B is not chosen, C is at 2 in status 4 but at 1 in status
  // 2.
  const auto job = train();
  if (!job) return {};
  auto courses = job->courses().value_or(EntityList<IndexCourseEntity>{});
  const long long status = enrollStatus();
  if (status != 2 && status != 3) return courses;
  std::vector<std::shared_ptr<IndexCourseEntity>> chosen;
  for (const auto& course : courses)
    if (course && isChosen(*course)) chosen.push_back(course);
  return chosen;
}

// Searches the train's full list, not the filtered one. A null id, no train or an unknown id gives
// false. The loop has no break, so if an id occurs twice the later entry decides: chosen first and
// not chosen second gives false.
bool TrainInfoViewController::judgeIsChoose(const plat::Value& courseId) const {
  const auto job = train();
  if (courseId.isNull() || !job) return false;
  std::shared_ptr<IndexCourseEntity> last;
  for (const auto& course : job->courses().value_or(EntityList<IndexCourseEntity>{}))
    if (course && catalogue::sameNumber(course->id(), courseId)) last = course;
  return last && isChosen(*last);
}

void TrainInfoViewController::pushCourseMain(long index, bool continueShow) {
  // Sent before the index is checked, so an attempt that ends in the tip is counted as well.
  traindetail::analytics("EL_train_view_list_detail", "列表详情");
  const auto courses = getcourseArr();
  // With an empty list even index 0 ends here, which is how startLearning finishes when there is
  // no course to open.
  if (index < 0 || static_cast<std::size_t>(index) >= courses.size()) {
    presentMessageTips(localStringByKey("ls_course_info_null"));
    return;
  }
  const auto& course = courses[static_cast<std::size_t>(index)];
  const auto job = train();
  auto entity = std::make_shared<CourseEntity>();
  entity->setValue(
      "Id", plat::Value(static_cast<long long>(static_cast<std::int32_t>(course->id().integerValue()))));
  entity->setValue("Name", plat::Value(course->title()));
  entity->setValue("LogoUrl", plat::Value(course->logo_url()));
  entity->setValue("UserHour", plat::Value(hoursOf(course->user_hour())));
  entity->setValue("CourseHour", plat::Value(hoursOf(course->total_hour())));

  plat::Value properties =
      plat::Value::dictionary({{"parentType", plat::Value(2)},
                               {"entity", objectValue(entity)},
                               {"targetId", plat::Value(plat::Value(trainId).integerValue())},
                               {"courseId", plat::Value(course->id().integerValue())},
                               {"jobResponse", objectValue(job)}});
  // A resume point belongs to the course it was reached in: another course opens at its start.
  if (const auto last = job ? job->last_learn_course() : nullptr;
      last && last->last_learn_resource() && catalogue::sameNumber(last->id(), course->id())) {
    properties.set("lastResource", objectValue(last->last_learn_resource()));
    // Set only together with a resume point, so continueShow has no effect on a course that was
    // not the last one learned.
    properties.set("isContinuePlay", plat::Value(continueShow));
  }
  // The course page's type follows the enrolment status: -1 gives 3, 0 gives 5, 1 gives 4 and 4
  // gives 6. For 2 and 3 the key is left out. updateCourseScreen repeats these pairs for a page
  // that is already open, so the two switches must agree.
  switch (enrollStatus()) {
    case -1:
      properties.set("courseMainType", plat::Value(3));
      break;
    case 0:
      properties.set("courseMainType", plat::Value(5));
      break;
    case 1:
      properties.set("courseMainType", plat::Value(4));
      break;
    case 4:
      properties.set("courseMainType", plat::Value(6));
      break;
    default:
      break;
  }
  const auto screen = makeCourseMainPage(properties);
  // Leaving here keeps lastIndex_ and courseVC_ as they were, still describing the course opened
  // before.
  if (!screen) return;
  lastIndex_ = index;
  if (const auto nav = navigationController()) nav->pushViewController(screen, true);
  // Remembered so that updateCourseScreen can change the page's type after the enrolment status
  // has moved on.
  courseVC_ = screen;
}

// Passes the current enrolment status on to the course page opened last; before any was opened
// there is nothing to do. Status 2 leaves the page's type unchanged.
void TrainInfoViewController::updateCourseScreen() {
  if (!courseVC_) return;
  const auto setType = [this](long long type) {
    courseVC_->setValueForKey(plat::Value(type), "courseMainType");
  };
  switch (enrollStatus()) {
    case -1:
      setType(3);
      break;
    case 0:
      setType(5);
      break;
    case 1:
      setType(4);
      break;
    case 4:
      setType(6);
      break;
    case 3: {
      setType(7);
      // The inner page is reached by key and may be absent, in which case only the type changes.
      // The comment button's flag is set before reloadData so that the reload already sees it.
      const auto info = courseVC_->valueForKey("infoVC").as<plat::KeyValueObject>();
      if (info) {
        info->setValueForKey(plat::Value(false), "isHiddenCommentBtn");
        info->performSelector("reloadData", plat::Value(), plat::Value());
      }
      break;
    }
    default:
      break;
  }
}

void TrainInfoViewController::startLearning() {
  // The first course is the fallback when no course was learned yet or the last one is not in the
  // current list, for example because it is no longer chosen. With ids 3, 7 and 9 and last id 7
  // the index becomes 1.
  lastIndex_ = 0;
  const auto job = train();
  if (const auto last = job ? job->last_learn_course() : nullptr; last && !last->id().isNull()) {
    const auto courses = getcourseArr();
    for (std::size_t i = 0; i < courses.size(); ++i)
      if (courses[i] && catalogue::sameNumber(courses[i]->id(), last->id())) {
        lastIndex_ = static_cast<long>(i);
        break;
      }
  }
  pushCourseMain(lastIndex_, true);
}

// ---- Course choice --------------------------------------------------------------------------

void TrainInfoViewController::chooseCourseByPopMenu() {
  // The menu's way into the choice: the tag marks it as choosing again, while the bottom bar
  // passes 0.
  traindetail::analytics("ele_train_morefunc", "选课管理");
  chooseCourse(kReSelectTag);
}

void TrainInfoViewController::chooseCourse(long tag) {
  // The tag is used for this comparison alone; the screen receives a flag, not the tag itself.
  const auto screen = ZUQScreenFactory::screenNamed(
      "CourseSectionViewController",
      {{"jobResponse", objectValue(train())}, {"isReSelectCourse", plat::Value(tag == kReSelectTag)}});
  if (!screen) return;
  if (const auto nav = navigationController()) nav->pushViewController(screen, true);
}

// ---- Bottom bar -----------------------------------------------------------------------------

void TrainInfoViewController::reloadBottomView() {
  // The bar is rebuilt from nothing on each call, since its content depends on status and network.
  // Removing the old one first keeps bars from piling up.
  if (bottomView_) bottomView_->removeFromSuperview();
  bottomView_ = nullptr;
  const double width = view()->bounds().size.width;
  const double height = plat::Screen::main().bounds().size.height;
  // The list ends above the bar, so that nothing of it lies under the bar's button or text.
  const auto fitList = [&](double bar) {
    if (myTableView_) myTableView_->setFrame({{0, 64}, {width, height - 64 - bar}});
  };
  // The full height is set first because a train without a status returns before any bar exists.
  // On a screen 667 high the list gets 603 points, and 563 once the bar takes its 40.
  fitList(0);
  if (!hasEnrollStatus()) return;
  fitList(40);
  bottomView_ = std::make_shared<plat::View>(plat::Rect{{0, height - 40}, {width, 40}});
  bottomView_->setBackgroundColor(plat::Color::blackColor().withAlpha(0.5));
  view()->addSubview(bottomView_);

  // The controller owns the bar, the bar its buttons, and the buttons this handler. A strong
  // pointer in it would close the circle and keep the controller alive.
  const std::weak_ptr<TrainInfoViewController> weak = self<TrainInfoViewController>();
  const auto press = [weak](plat::Control&) {
    if (const auto me = weak.lock()) me->bottomViewPress();
  };
  // This helper and addIcon capture local variables by reference, so they may only be called while
  // this method runs. The press handler outlives it and therefore carries its own copy of the weak
  // pointer.
  const auto textButton = [&](plat::Rect frame, const std::string& title, bool left) {
    auto button = std::make_shared<plat::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(plat::Color::whiteColor());
    button->titleLabel()->setFont(plat::Font::systemFont(14));
    if (left) button->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Left);
    button->addTarget(press, plat::kTouchUpInside);
    return button;
  };
  // The icon is a button with the same handler, so a tap on it does what the text does. It is
  // added after the text button because the two overlap: at a width of 320 the icon spans 297 to
  // 310 and a text button starting at 225 ends at 305.
  const auto addIcon = [&] {
    auto icon = std::make_shared<plat::Button>(plat::Rect{{width - 23, 13}, {13, 14}});
    icon->setBackgroundImage(imageFrombundle("Elearning_plan_icon_study_normal"), plat::kStateNormal);
    icon->setBackgroundImage(imageFrombundle("Elearning_plan_icon_study_press"), plat::kStateHighlighted);
    icon->addTarget(press, plat::kTouchUpInside);
    bottomView_->addSubview(icon);
  };
  // Affects just the texts for status 0 and 4; the buttons act the same without a network.
  const bool online = RZPubFunction::isConnectNetWork();
  const auto job = train();
  switch (enrollStatus()) {
    case 2:
    case 3: {
      if (infoView_) infoView_->updateJobInfoState();
      const auto last = job->last_learn_course();
      // Continuing is offered only if the last course is still among the chosen ones. Both
      // variants lead to startLearning, which looks the course up again, so the wording and the
      // course opened rest on the same data.
      if (last && !last->id().isNull() && judgeIsChoose(last->id())) {
        bottomView_->addSubview(
            textButton({{width - 95, 5}, {80, 30}}, localStringByKey("lk_continue_learning"), false));
        addIcon();
        // Ends at width - 110, 15 points before the button, so a long course title does not run
        // under it.
        auto label = std::make_shared<plat::Label>(plat::Rect{{10, 10}, {width - 120, 20}});
        label->setFont(plat::Font::systemFont(14));
        label->setTextColor(plat::Color::whiteColor());
        label->setText(plat::formatText(localStringByKey("ls_last_learn_course"), {last->title()}));
        bottomView_->addSubview(label);
      } else {
        bottomView_->addSubview(
            textButton({{width - 95, 5}, {80, 30}}, localStringByKey("ls_start_learning"), false));
        addIcon();
      }
      break;
    }
    case 0:
      bottomView_->addSubview(textButton(
          {{10, 5}, {250, 30}},
          localStringByKey(online ? "ls_submit_success_waiting_review" : "lk_network_failed_try_again"),
          true));
      addIcon();
      break;
    case 1:
      bottomView_->addSubview(
          textButton({{10, 5}, {250, 30}}, localStringByKey("ls_submit_success_waiting_reject"), true));
      addIcon();
      break;
    case -1: {
      // The enrol button brings its own background across the bar, so the dark tint is taken away.
      bottomView_->setBackgroundColor(plat::Color::clearColor());
      auto button = std::make_shared<plat::Button>(plat::Rect{{10, 5}, {width - 20, 30}});
      button->setTitle(localStringByKey("ls_regist_train"));
      button->setBackgroundImage(stretchable("btn_blue_normal"), plat::kStateNormal);
      button->setBackgroundImage(stretchable("btn_blue_click"), plat::kStateHighlighted);
      button->addTarget(press, plat::kTouchUpInside);
      bottomView_->addSubview(button);
      break;
    }
    case 4: {
      if (infoView_) infoView_->updateJobInfoState();
      // Without a pass condition the hours are filled in as empty text.
      const auto pass = job->pass_condition();
      const std::string hours = online ? plat::formatText(localStringByKey("ls_course_require_h_hour"),
                                                          {pass ? pass->optional_hour() : ""})
                                       : localStringByKey("lk_network_failed_try_again");
      bottomView_->addSubview(textButton({{10, 5}, {200, 30}}, hours, true));
      auto choose =
          textButton({{width - 103, 5}, {80, 30}}, localStringByKey("ls_select_course_first_please"), false);
      choose->titleLabel()->setTextAlignment(plat::TextAlignment::Right);
      bottomView_->addSubview(choose);
      addIcon();
      break;
    }
    default:
      break;
  }
}

void TrainInfoViewController::bottomViewPress() {
  // The status is read at the moment of the press, not when the bar was built. Besides -1, the
  // statuses 0 and 1 also start enrolment, so pressing the waiting or rejected text asks for the
  // field list again.
  switch (enrollStatus()) {
    case 2:
    case 3:
      traindetail::analytics("ele_train_record", "开始学习");
      startLearning();
      break;
    case 4:
      traindetail::analytics("ele_train_record", "选课");
      chooseCourse(0);
      break;
    case -1:
    case 0:
    case 1:
      traindetail::analytics("ele_train_apply", "培训报名");
      enrollTrain();
      break;
    default:
      break;
  }
}

// ---- Enrolment ------------------------------------------------------------------------------

void TrainInfoViewController::enrollTrain() {
  // Enrolment runs in steps: this asks for the fields, enrollFieldList then saves at once or opens
  // the form, and enrollSave handles the answer to a direct save. Without a login the call ends at
  // the login screen and requests nothing.
  if (!UCManager::isAuthenticated()) {
    openLogin();
    return;
  }
  if (!validTrainId()) return;
  // Detached before it is replaced, so that a late answer to an earlier press is not handled
  // against the new model.
  if (enrollFieldListModel_) enrollFieldListModel_->removeObserver(this);
  enrollFieldListModel_ =
      appfw::Model::modelWithObserver<EnrollFieldListModel>(self<TrainInfoViewController>());
  enrollFieldListModel_->getRegFieldList(trainId);
}

void TrainInfoViewController::sortFields() {
  // Everything is reset first, because each press brings a new field list and the old entries
  // would otherwise be counted twice.
  optionFieldArray_.clear();
  costomFieldArray_.clear();
  optionNum1_ = optionNum2_ = optionNum3_ = costomNum1_ = costomNum2_ = costomNum3_ = 0;
  bool areaTaken = false;
  for (const auto& field : enrollFieldListModel_->projectOptionalArray()) {
    if (!field) continue;
    const long long kind = field->ProjectFiledType().integerValue();
    // The form asks for the whole area in one row: the first of its three fields stands for it.
    if (kind == 4 || kind == 5 || kind == 6) {
      // The first area field also decides where the area goes: if kind 4 is not required but kind
      // 5 is, the area lands in costomFieldArray_ and kind 5 is dropped.
      if (areaTaken) continue;
      areaTaken = true;
    }
    // Required fields go to optionFieldArray_ and the rest to costomFieldArray_. Only the two
    // first counters are raised, each matching the size of its list; the other four reach the form
    // as 0.
    if (trainscreens::integerOf(field->value("IsRequire")) == 1) {
      optionFieldArray_.push_back(field);
      ++optionNum1_;
    } else {
      costomFieldArray_.push_back(field);
      ++costomNum1_;
    }
  }
}

void TrainInfoViewController::enrollFieldList(appfw::Message& message) {
  // Called for several states of the same request: the progress display goes up while sending and
  // comes down in any other state, before failure and success are told apart.
  if (message.sending())
    JWHudUtility::sharedInstance()->showGlobalProgressHUDWithTitle("");
  else
    JWHudUtility::sharedInstance()->dismissGlobalHUD();
  if (message.failed()) {
    failureTip();
    return;
  }
  if (!message.succeed()) return;
  sortFields();
  // Only required fields call for the form. If there are none, the enrolment is saved without
  // field values, even when costomFieldArray_ has entries.
  if (optionFieldArray_.empty()) {
    if (enrollSaveModel_) enrollSaveModel_->removeObserver(this);
    enrollSaveModel_ = appfw::Model::modelWithObserver<EnrollTrainSaveModel>(self<TrainInfoViewController>());
    enrollSaveModel_->saveEnrollTrain(trainId, nullptr);
    return;
  }
  const auto form = ZUQScreenFactory::screenNamed(
      "EnrollInfoViewController",
      {{"TargetId", plat::Value(plat::Value(trainId).integerValue())},
       {"pushType", plat::Value(2)},
       {"entroStatus", plat::Value(train() ? train()->enroll_status() : std::string())},
       {"optionFieldArray", fieldList(optionFieldArray_)},
       {"costomFieldArray", fieldList(costomFieldArray_)},
       {"optionNum1", plat::Value(optionNum1_)},
       {"optionNum2", plat::Value(optionNum2_)},
       {"optionNum3", plat::Value(optionNum3_)},
       {"costomNum1", plat::Value(costomNum1_)},
       {"costomNum2", plat::Value(costomNum2_)},
       {"costomNum3", plat::Value(costomNum3_)}});
  if (!form) return;
  if (const auto nav = navigationController()) nav->pushViewController(form, true);
}

void TrainInfoViewController::enrollSave(appfw::Message& message) {
  if (message.sending())
    JWHudUtility::sharedInstance()->showGlobalProgressHUDWithTitle("");
  else
    JWHudUtility::sharedInstance()->dismissGlobalHUD();
  if (message.failed()) {
    // The server's message is available only if the message is an API routine; otherwise the tip
    // gets an empty text.
    const auto* routine = asApiRoutine(message);
    failureTip(routine ? routine->errorMessage() : std::string());
    return;
  }
  if (!message.succeed()) return;
  const auto& entity = enrollSaveModel_->entity();
  // An answer without an entity counts as -1, which shows no alert but still reloads the train
  // below.
  const long long status = entity ? trainscreens::integerOf(entity->EnrollStatus()) : -1;
  const auto delegate = std::static_pointer_cast<plat::AlertViewDelegate>(self<TrainInfoViewController>());
  // The title and button are text keys that must be given; a null text key leaves the alert's
  // message empty.
  const auto alert = [&](const char* title, const char* text, const char* button) {
    ZUQUIAlertView::initWithTitle(localStringByKey(title), text ? localStringByKey(text) : std::string(),
                                  delegate, "", {localStringByKey(button)})
        ->show();
  };
  switch (status) {
    case 0:
      alert("ls_submit_success", "ls_submit_success_waiting_review", "lk_confirm");
      break;
    case 1:
      alert("ls_submit_failed", "ls_submit_success_waiting_reject", "lk_confirm");
      break;
    case 2:
      alert("ls_friend_reminders", "ls_submit_using_computer_pay", "ls_i_known");
      break;
    case 3:
    // Both statuses mean the learner is enrolled, and only they send the success event.
    case 4:
      alert("ls_sign_up_success", nullptr, "lk_confirm");
      traindetail::analytics("EL_train_view_enroll_success", "报名成功");
      break;
    default:
      break;
  }
  // The train is asked for again whatever status came back. The flag is raised before the request
  // so that it is already set when the answer arrives, and newJobModel must come before
  // getTrainData, which is called on modelJob_.
  is_onlyRefalshBottom_ = true;
  newJobModel();
  modelJob_->getTrainData();
}
