/*
 * Shows a small exercise panel with a title, a count and an enter button, and opens the answer
 * screen for the chosen exercise. Outside code fills it through string keys and selectors rather
 * than direct calls. A tap on the button takes the question data either from a finished download
 * or from a network request, and both paths end in pushAnswerViewCtrl, which builds the screen and
 * hands it to the delegate. The network path goes through exerciseStartModel_, whose messages come
 * back to ApiRoutine. That model is shared by both paths and replaced on each start.
 */
#include "elearning/course/screens/CoursePracticeMiniView.h"

#include "appframework/TipCenter.h"
#include "container/KQPWendel.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/ResponeErrorMsg.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/Font.h"
#include "platform/ui/KeyValueObserving.h"

namespace {

using plat::Value;

constexpr const char* kAnswerScreenClass = "AnswerViewController";
// Past the course screen's close button (50 points from x -5).
constexpr double kTextLeft = 50;

}  // namespace

// Building is a second step because build() calls me(), and shared_from_this() works only once a
// shared_ptr owns the object. A panel made with the constructor alone has no subviews, so
// setResourceType or startLoading would dereference null pointers.
std::shared_ptr<CoursePracticeMiniView> CoursePracticeMiniView::create(plat::Rect frame) {
  auto panel = std::make_shared<CoursePracticeMiniView>(frame);
  panel->build();
  return panel;
}

CoursePracticeMiniView::CoursePracticeMiniView(plat::Rect frame) : plat::View(frame) {}

// Detaches by raw pointer, since shared_from_this() can no longer be used during destruction.
// Without this, a model kept alive elsewhere could still refer to the dead view.
CoursePracticeMiniView::~CoursePracticeMiniView() {
  if (exerciseStartModel_) exerciseStartModel_->removeObserver(this);
}

std::shared_ptr<CoursePracticeMiniView> CoursePracticeMiniView::me() {
  return std::static_pointer_cast<CoursePracticeMiniView>(shared_from_this());
}

// String-keyed access to the fields, built once on first use and then shared by every panel. A key
// with an empty getter, such as "delegate" or "resourceType", can be set but reads back as an
// empty Value.
const plat::KeyTable& CoursePracticeMiniView::classKeys() {
  using S = CoursePracticeMiniView;
  static const plat::KeyTable table = [] {
    plat::KeyTable keys(&plat::View::classKeys());
    keys.add<S>(
        "delegate", [](const S&) { return Value(); },
        [](S& s, const Value& v) { s.delegate = v.as<CoursePracticeMiniViewDelegate>(); });
    keys.add<S>(
        "resourceType", [](const S&) { return Value(); },
        [](S& s, const Value& v) { s.setResourceType(v.integerValue()); });
    // The optional keeps "no task" apart from an empty id: null clears it, while an empty string
    // is stored as a set value. pushAnswerViewCtrl passes the id on only when it is set.
    keys.add<S>(
        "taskId", [](const S& s) { return s.taskId ? Value(*s.taskId) : Value(); },
        [](S& s, const Value& v) {
          if (v.isNull())
            s.taskId.reset();
          else
            s.taskId = v.stringValue();
        });
    // The helper takes keys by reference because it runs only inside this initializer. The
    // accessors it registers copy the member pointer, as they live on in the static table after
    // the helper is gone.
    const auto integer = [&keys](const char* key, std::int64_t S::*field) {
      keys.add<S>(
          key, [field](const S& s) { return Value(s.*field); },
          [field](S& s, const Value& v) { s.*field = v.integerValue(); });
    };
    integer("targetId", &S::targetId);
    integer("courseId", &S::courseId);
    integer("catalogId", &S::catalogId);
    integer("answerCount", &S::answerCount);
    // These fields stay as raw Values, so a null or a non-integer is kept as given, unlike the
    // integer fields above, which are converted on assignment.
    const auto value = [&keys](const char* key, Value S::*field) {
      keys.add<S>(
          key, [field](const S& s) { return s.*field; }, [field](S& s, const Value& v) { s.*field = v; });
    };
    value("unitResourceId", &S::unitResourceId);
    value("exerciseType", &S::exerciseType);
    value("exerciseStatus", &S::exerciseStatus);
    value("rigntCount", &S::rigntCount);
    value("totoalCount", &S::totoalCount);
    value("doneCount", &S::doneCount);
    const auto text = [&keys](const char* key, std::string S::*field) {
      keys.add<S>(
          key, [field](const S& s) { return Value(s.*field); },
          [field](S& s, const Value& v) { s.*field = v.stringValue(); });
    };
    text("answerTitle", &S::answerTitle);
    text("catalogTitle", &S::catalogTitle);
    text("summary", &S::summary);
    return keys;
  }();
  return table;
}

// Lets callers drive the panel by selector name. The casts are unchecked, so the table must be
// used only with CoursePracticeMiniView objects, and build() must have run because the handlers
// touch the subviews.
const plat::SelectorTable& CoursePracticeMiniView::classSelectors() {
  using S = CoursePracticeMiniView;
  static const plat::SelectorTable table = [] {
    plat::SelectorTable selectors(nullptr);
    selectors.add("setTitleText:", [](plat::Object& self, const Value&, const Value& param) {
      static_cast<S&>(self).labelTitle_->setText(param.stringValue());
      return Value();
    });
    selectors.add("setCountText:", [](plat::Object& self, const Value&, const Value& param) {
      static_cast<S&>(self).labelPraticeCount_->setText(param.stringValue());
      return Value();
    });
    selectors.add("setResourceType:", [](plat::Object& self, const Value&, const Value& param) {
      static_cast<S&>(self).setResourceType(param.integerValue());
      return Value();
    });
    selectors.add("startLoading", [](plat::Object& self, const Value&, const Value&) {
      static_cast<S&>(self).startLoading();
      return Value();
    });
    selectors.add("stopLoading", [](plat::Object& self, const Value&, const Value&) {
      static_cast<S&>(self).stopLoading();
      return Value();
    });
    return selectors;
  }();
  return table;
}

void CoursePracticeMiniView::build() {
  setBackgroundColor(plat::Color::clearColor());
  const auto size = frame().size;
  imageViewBg_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, size});
  // Half the image's size, cut to a whole number, becomes the cap, so the corners keep their shape
  // while the middle stretches; a width of 41 gives a cap of 20.
  const plat::Image background = imageFrombundle("exam_pre_bgview");
  imageViewBg_->setImage(background.stretchableImage(static_cast<int>(background.width() / 2),
                                                     static_cast<int>(background.height() / 2)));
  imageViewBg_->setUserInteractionEnabled(true);
  // Made at its nib's size; the panel it fills is the screen's width.
  imageViewBg_->setAutoresizingMask(plat::kFlexibleSize);
  addSubview(imageViewBg_);
  // The texts start right of the course screen's close mark, which stands at the panel's top left.
  labelTitle_ = std::make_shared<plat::Label>(plat::Rect{{kTextLeft, 20}, {size.width - kTextLeft - 15, 24}});
  labelTitle_->setTextColor(plat::Color::whiteColor());
  labelTitle_->setBackgroundColor(plat::Color::clearColor());
  labelTitle_->setFont(plat::Font::systemFont(18));
  labelTitle_->setAutoresizingMask(plat::kFlexibleWidth);
  addSubview(labelTitle_);
  labelPraticeCount_ =
      std::make_shared<plat::Label>(plat::Rect{{kTextLeft, 48}, {size.width - kTextLeft - 15, 16}});
  labelPraticeCount_->setText(localStringByKey("ls_exerices_zero_zero"));
  labelPraticeCount_->setTextColor(plat::Color::whiteColor());
  labelPraticeCount_->setBackgroundColor(plat::Color::clearColor());
  labelPraticeCount_->setFont(plat::Font::systemFont(12));
  labelPraticeCount_->setAutoresizingMask(plat::kFlexibleWidth);
  addSubview(labelPraticeCount_);
  // Centred across and anchored to the bottom: in a panel 320 wide it starts at x 100 and ends 24
  // points above the lower edge. The flexible left, right and top margins keep it there on resize.
  btnEnterStudy_ =
      std::make_shared<plat::Button>(plat::Rect{{(size.width - 120) / 2, size.height - 60}, {120, 36}});
  btnEnterStudy_->setTitle(localStringByKey("ls_goto_exercise"));
  btnEnterStudy_->setAutoresizingMask(plat::kFlexibleLeftMargin | plat::kFlexibleRightMargin |
                                      plat::kFlexibleTopMargin);
  btnEnterStudy_->setTitleColor(plat::Color::whiteColor());
  btnEnterStudy_->setTitleColor(plat::Color::whiteColor().withAlpha(0.5), plat::kStateHighlighted);
  const plat::Image enter = imageFrombundle("enter_exam");
  const plat::Image stretched =
      enter.stretchableImage(static_cast<int>(enter.width() / 2), static_cast<int>(enter.height() / 2));
  btnEnterStudy_->setBackgroundImage(stretched);
  btnEnterStudy_->setBackgroundImage(stretched, plat::kStateHighlighted);
  // A weak reference, because the button belongs to the view and its handler would otherwise hold
  // the view in a cycle that never frees either.
  const std::weak_ptr<CoursePracticeMiniView> weakSelf = me();
  btnEnterStudy_->addTarget(
      [weakSelf](plat::Control&) {
        if (const auto s = weakSelf.lock()) s->enterStudyBtnPress();
      },
      plat::kTouchUpInside);
  addSubview(btnEnterStudy_);
  // Takes nearly the same place as the button, since the two are shown in turn: this image while
  // loading, the button otherwise. It shares the button's mask so that both move together.
  imageViewType_ =
      std::make_shared<plat::ImageView>(plat::Rect{{(size.width - 40) / 2, size.height - 70}, {40, 40}});
  imageViewType_->setHidden(true);
  imageViewType_->setAutoresizingMask(btnEnterStudy_->autoresizingMask());
  addSubview(imageViewType_);
  activityView_ = std::make_shared<CMActivityIndicatorView>(imageFrombundle("course_main_preview_loading"));
  activityView_->setTag(kActivityTag);
  activityView_->setHidden(true);
  addSubview(activityView_);
  activityView_->setCenter(imageViewType_->center());
}

// The spinner has no resizing mask of its own here, so it is centred again on the type image after
// each layout pass.
void CoursePracticeMiniView::layoutSubviews() {
  plat::View::layoutSubviews();
  if (const auto indicator = viewWithTag(kActivityTag)) indicator->setCenter(imageViewType_->center());
}

// Picks the picture shown while loading: 1 gives video, 2 gives document, and any other number, 0
// included, gives practice.
void CoursePracticeMiniView::setResourceType(std::int64_t type) {
  typeImage_ = type == 1   ? "course_main_preview_video"
               : type == 2 ? "course_main_preview_doc"
                           : "course_main_preview_practice";
  imageViewType_->setImage(imageFrombundle(typeImage_));
}

void CoursePracticeMiniView::startLoading() {
  btnEnterStudy_->setHidden(true);
  imageViewType_->setHidden(false);
  activityView_->setHidden(false);
  activityView_->startAnimating();
}

// Cross-fades from the loading picture back to the button. The button is unhidden at alpha 0
// first, so it can fade in instead of popping up. Both closures hold the view strongly, keeping it
// alive until the animation ends.
void CoursePracticeMiniView::stopLoading() {
  btnEnterStudy_->setHidden(false);
  btnEnterStudy_->setAlpha(0);
  const auto self = me();
  plat::View::animate(
      kFadeSeconds,
      [self] {
        self->btnEnterStudy_->setAlpha(1);
        self->activityView_->setAlpha(0);
        self->imageViewType_->setAlpha(0);
      },
      [self](bool) {
        // Hide first, then restore alpha to 1; the other order would flash the views. The restored
        // alpha matters because startLoading only clears the hidden flags.
        self->imageViewType_->setHidden(true);
        self->activityView_->setHidden(true);
        self->imageViewType_->setAlpha(1);
        self->activityView_->setAlpha(1);
        self->activityView_->stopAnimating();
      });
}

// ---- Starting the exercise -------------------------------------------------------------------

void CoursePracticeMiniView::enterStudyBtnPress() {
  KQPWendel::instance()->triggerEvent(
      Value(), kAnalyticsEvent,
      Value::dictionary({{"operate_name", Value("ele_exce")}, {"operate_param", Value("练习")}}));
  const auto task = JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId(
      std::to_string(unitResourceId.integerValue()));
  if (task && task->status == JWDownloadInfo::kStatusFinished)
    getExerciseCacheData(*task, true);
  else if (RZPubFunction::isConnectNetWork())
    exerciseStart(true);
}

void CoursePracticeMiniView::exerciseStart(bool start) {
  // The previous model is detached before it is replaced, so a late reply to an earlier tap is not
  // delivered to this view.
  if (exerciseStartModel_) exerciseStartModel_->removeObserver(this);
  exerciseStartModel_ = appfw::Model::modelWithObserver<ExerciseStartModel>(
      std::static_pointer_cast<appfw::MessageResponder>(me()));
  // Values are matched by position. The first three are wrapped integers, so swapping them would
  // still compile but request the wrong exercise.
  exerciseStartModel_->ids = {Value(targetId), Value(courseId), Value(catalogId), unitResourceId,
                              exerciseType};
  exerciseStartModel_->exerciseTitle = Value(answerTitle);
  exerciseStartModel_->isStart = Value(start);
  exerciseStartModel_->firstPage();
}

void CoursePracticeMiniView::getExerciseCacheData(const JWDownloadInfo& task, bool isStart) {
  if (exerciseStartModel_) exerciseStartModel_->removeObserver(this);
  exerciseStartModel_ = appfw::Model::modelWithObserver<ExerciseStartModel>(
      std::static_pointer_cast<appfw::MessageResponder>(me()));
  // The task's key starts with the resource id, followed by "_" and the user id.
  exerciseStartModel_->ids.unitResourceId = Value(std::atoll(task.key.c_str()));
  exerciseStartModel_->loadCache();
  // The data is read straight after loadCache(), with no message awaited; null means the download
  // gave nothing usable, and the user sees a failure tip instead of the answer screen.
  const auto data = exerciseStartModel_->exerciseStartData();
  if (!data) {
    appfw::TipCenter::shared().presentFailureTips(localStringByKey("ls_exe_failed_download_again"), me());
    return;
  }
  // Set before getAnswerInfo() is called, so the info is taken from data that already carries the
  // flag. In the network path the model gets it before the request.
  data->setIsStart(Value(isStart));
  pushAnswerViewCtrl(data->getAnswerInfo());
}

// Receives the model's messages. Anything that is not an ApiRoutine, or whose response class
// differs from the current model's, is ignored before any tip is touched.
void CoursePracticeMiniView::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine || !exerciseStartModel_ || !routine->isResClass(exerciseStartModel_->entityClassLevel1()))
    return;
  auto& tips = appfw::TipCenter::shared();
  // Returns early so the loading tip stays up until a later state arrives. Every other state
  // removes it first, and one that neither succeeded nor failed ends there.
  if (message.sending()) {
    tips.presentLoadingTips("", me());
    return;
  }
  tips.dismissTips();
  if (message.succeed()) {
    if (const auto data = exerciseStartModel_->exerciseStartData()) pushAnswerViewCtrl(data->getAnswerInfo());
  } else if (message.failed()) {
    // The cast gives null for another response type. The server's text is used only if it is a
    // non-empty string; otherwise the local message is shown.
    const auto error = std::dynamic_pointer_cast<ResponeErrorMsg>(routine->respone());
    const std::string text = error && error->_m().isString() && !error->_m().stringValue().empty()
                                 ? error->_m().stringValue()
                                 : localStringByKey("ls_get_load_data_error");
    tips.presentFailureTips(text, me());
  }
}

// Translates the answer info into the screen's property names, several of which differ:
// "resourceId" becomes "unitResourceId", "questionIds" becomes "questionIdArr" and
// "answerHadCostTime" becomes "answerHadCostSecond". Renaming a key on one side therefore needs
// the matching change here.
void CoursePracticeMiniView::pushAnswerViewCtrl(const plat::Value& info) {
  ZUQScreenFactory::Properties properties = {
      {"targetId", info["targetId"]},
      {"courseId", info["courseId"]},
      {"catalogId", info["catalogId"]},
      {"unitResourceId", info["resourceId"]},
      {"questionIdArr", info["questionIds"]},
      {"questionMode", Value(info["questionMode"].integerValue())},
      {"exam_id", info["examId"]},
      {"examTitle", info["examTitle"]},
      {"examInfo", info["examInfo"]},
      {"exerciseType", info["examType"]},
      {"questionCardArr", info["questionCardArr"]},
      {"answerTotalSecond", Value(info["answerTotalSecond"].integerValue())},
      {"answerHadCostSecond", Value(info["answerHadCostTime"].integerValue())},
  };
  if (taskId) properties.emplace_back("taskId", Value(*taskId));
  // Left out when null, so the screen keeps its own default; otherwise any non-zero number becomes
  // true.
  if (!info["isHideAskAndNoteBtn"].isNull())
    properties.emplace_back("isHideAskAndNoteBtn", Value(info["isHideAskAndNoteBtn"].integerValue() != 0));
  const auto screen = ZUQScreenFactory::screenNamed(kAnswerScreenClass, properties);
  if (!screen) return;
  // The delegate is held weakly and may be gone by now, or may decline through answersPreView();
  // in either case the new screen is simply dropped.
  if (const auto host = delegate.lock(); host && host->answersPreView()) host->preView(*this, screen);
}
