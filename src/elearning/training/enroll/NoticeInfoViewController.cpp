/*
 * Shows a train's notes and carries the learner from the button through up to two requests to the
 * end of enrolment. Creating the views builds the layout and two models that observe this screen.
 * The button asks for the field list; its answer comes back through ApiRoutine and leads either to
 * the form or straight to the save request. The save status picks the alert's tag, and
 * clickedButtonAtIndex turns that tag into notifications and a pop. TrainRemarks must be set
 * before the views are created, since the layout reads it there.
 */
#include "elearning/training/enroll/NoticeInfoViewController.h"

#include <algorithm>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/training/enroll/EnrollInfoViewController.h"
#include "elearning/training/enroll/EnrollOutcome.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"

using trainscreens::hexColor;

// The models and the notification center know this screen as an observer, so both ties are cut
// before its members are destroyed.
NoticeInfoViewController::~NoticeInfoViewController() {
  cancelRequests();
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Extends the base class's table, so inherited keys keep working. A null for the two texts becomes
// an empty string, while TargetId and indexPath take the value as it is, null included.
const plat::KeyTable& NoticeInfoViewController::classKeys() {
  using Notice = NoticeInfoViewController;
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<Notice>(
              "TrainRemarks", [](const Notice& n) { return plat::Value(n.TrainRemarks); },
              [](Notice& n, const plat::Value& v) { n.TrainRemarks = v.isNull() ? "" : v.stringValue(); })
          .add<Notice>(
              "TargetId", [](const Notice& n) { return n.TargetId; },
              [](Notice& n, const plat::Value& v) { n.TargetId = v; })
          .add<Notice>(
              "TargetTitle", [](const Notice& n) { return plat::Value(n.TargetTitle); },
              [](Notice& n, const plat::Value& v) { n.TargetTitle = v.isNull() ? "" : v.stringValue(); })
          .add<Notice>(
              "indexPath", [](const Notice& n) { return n.indexPath; },
              [](Notice& n, const plat::Value& v) { n.indexPath = v; });
  return table;
}

// Both requests use this text, so the field list and the save name the same train.
std::string NoticeInfoViewController::targetIdText() const {
  return trainscreens::idText(TargetId);
}

void NoticeInfoViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal != appfw::BoardSignal::CREATE_VIEWS) return;
  // These two layout settings exist from iOS 7 on, hence the check. With no extended edges the
  // content does not run under the bars.
  if (!systemVersionLowerThan("7.0")) {
    setAutomaticallyAdjustsScrollViewInsets(true);
    setEdgesForExtendedLayout(plat::ViewController::kRectEdgeNone);
  }
  navigationView()->setTitle(std::string(kTitle), std::nullopt);
  navigationView()->setLeftBtnTitle(" ", "nav_back", "nav_back_hover", 1);
  const auto me = self<NoticeInfoViewController>();
  enrollSaveModel_ = appfw::Model::modelWithObserver<EnrollTrainSaveModel>(me);
  optionFieldArray_.reserve(5);
  costomFieldArray_.reserve(5);
  buildLayout();
  enrollFieldListModel_ = appfw::Model::modelWithObserver<EnrollFieldListModel>(me);
}

// Measures the text first, because its height decides which kind of area holds it. The label is
// placed in the area's coordinates, the button in the view's.
void NoticeInfoViewController::buildLayout() {
  const plat::Size size = view()->bounds().size;
  const plat::Font font = plat::Font::systemFont(15);
  // Ten points of margin on either side, matching the label's x of 10. Measuring with another
  // width than the label's would give a wrong height.
  const double textWidth = size.width - 20;
  const double textHeight =
      std::min(kMaxTextHeight, plat::TextMetrics::boundingSize(TrainRemarks, font, textWidth).height);
  const double top = trainscreens::navigationBarHeight();
  const plat::Rect space{{0, top}, {size.width, size.height - top}};

  // With a view 568 high and a bar of 64, the space is 504. A text of 600 exceeds it and scrolls
  // over a content height of 600 + 20 + 44 = 664.
  if (textHeight > space.size.height) {
    auto scroll = std::make_shared<plat::ScrollView>(space);
    scroll->setDirectionalLockEnabled(true);
    scroll->setBounces(false);
    // The whole text, then room for the button laid over the bottom.
    scroll->setContentSize({size.width, textHeight + 20 + kButtonHeight});
    textArea_ = scroll;
  } else {
    textArea_ = std::make_shared<plat::View>(space);
  }
  textArea_->setBackgroundColor(plat::Color::whiteColor());
  view()->addSubview(textArea_);

  remarksLabel_ = std::make_shared<plat::Label>(plat::Rect{{10, 10}, {textWidth, textHeight}});
  remarksLabel_->setBackgroundColor(plat::Color::clearColor());
  remarksLabel_->setFont(font);
  remarksLabel_->setTextColor(hexColor(0x333333));
  // Zero means no limit on lines; the label's default of one would cut the notes after the first.
  remarksLabel_->setNumberOfLines(0);
  remarksLabel_->setLineBreakMode(plat::LineBreakMode::WordWrap);
  remarksLabel_->setText(TrainRemarks);
  textArea_->addSubview(remarksLabel_);

  // Added to the view after the text area, not inside it, so the button lies on top and stays in
  // place while the text scrolls.
  enrollBtn_ = std::make_shared<plat::Button>(
      plat::Rect{{0, size.height - kButtonHeight}, {size.width, kButtonHeight}});
  enrollBtn_->setTitle(kContinueTitle);
  enrollBtn_->titleLabel()->setFont(plat::Font::systemFont(17));
  enrollBtn_->setTitleColor(plat::Color::whiteColor());
  enrollBtn_->setTitleColor(plat::Color::whiteColor(), plat::kStateHighlighted);
  // The title is white, so the button carries the module's blue to stand out on the white notes.
  enrollBtn_->setBackgroundColor(plat::Color::rgb255(56, 172, 255));
  // The screen owns the button and the button keeps this handler. A strong pointer here would
  // close a cycle and the screen would never be destroyed.
  const std::weak_ptr<NoticeInfoViewController> weak = self<NoticeInfoViewController>();
  enrollBtn_->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->enrollBtnPress();
      },
      plat::kTouchUpInside);
  view()->addSubview(enrollBtn_);
}

void NoticeInfoViewController::defaultMsgCenter(long long tag) {
  if (tag == 1)
    if (const auto nav = navigationController()) nav->popViewController(true);
}

// Does nothing once cancelRequests has dropped the model.
void NoticeInfoViewController::enrollBtnPress() {
  if (enrollFieldListModel_) enrollFieldListModel_->getRegFieldList(targetIdText());
}

// Both models report here, and the response class tells their answers apart. The null checks
// matter because cancelRequests empties both pointers.
void NoticeInfoViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (enrollFieldListModel_ && routine->isResClass(enrollFieldListModel_->entityClassLevel1()))
    getRegFieldListApiRoutine(message);
  else if (enrollSaveModel_ && routine->isResClass(enrollSaveModel_->entityClassLevel1()))
    saveEnrollTrainApiRoutine(message);
}

// Handles the field list's answer. A failure shows the tip and leaves the screen as it is, so the
// button can be pressed again.
void NoticeInfoViewController::getRegFieldListApiRoutine(appfw::Message& message) {
  if (message.failed()) {
    presentMessageTips(kFailureTip);
    return;
  }
  // A message that has neither failed nor succeeded carries no result yet and is passed over.
  if (!message.succeed()) return;
  const auto groups = EnrollFieldGroups::from(enrollFieldListModel_->projectOptionalArray());
  optionFieldArray_ = groups.required;
  costomFieldArray_ = groups.optional;
  optionNum1_ = static_cast<long long>(optionFieldArray_.size());
  costomNum1_ = static_cast<long long>(costomFieldArray_.size());
  // Nothing has to be filled in, so the save request goes out without field values and its answer
  // arrives in saveEnrollTrainApiRoutine.
  if (groups.submitsAtOnce()) {
    enrollSaveModel_->saveEnrollTrain(targetIdText(), nullptr);
    return;
  }
  auto form = std::make_shared<EnrollInfoViewController>();
  form->TargetId = TargetId;
  form->pushType = 2;
  form->optionFieldArray = optionFieldArray_;
  form->costomFieldArray = costomFieldArray_;
  form->optionNum1 = optionNum1_;
  form->costomNum1 = costomNum1_;
  form->optionNum2 = form->optionNum3 = form->costomNum2 = form->costomNum3 = 0;
  form->indexPath = indexPath;
  // Without a navigation controller the form is simply released at the end of this method.
  if (const auto nav = navigationController()) nav->pushViewController(form, true);
}

void NoticeInfoViewController::saveEnrollTrainApiRoutine(appfw::Message& message) {
  if (message.failed()) {
    presentMessageTips(kFailureTip);
    return;
  }
  if (!message.succeed()) return;
  const auto entity = enrollSaveModel_->entity();
  // An answer without a status gives no alert, and the screen stays open.
  if (!entity || entity->EnrollStatus().isNull()) return;
  // Statuses 0 and 2 both end up as tag 0, while 3 and 4 keep their own number. Any other status,
  // such as 1, still shows its alert, but confirming it falls into the default branch below.
  const long long status = entity->EnrollStatus().integerValue();
  // The payment notice is confirmed like a waiting review.
  enrolloutcome::showStatusAlert(
      status, status == 2 ? 0 : static_cast<long>(status),
      std::static_pointer_cast<plat::AlertViewDelegate>(self<NoticeInfoViewController>()));
}

// The tag set when the alert was shown selects the way out. Notifications are posted before the
// pop, while the screen's ids are still at hand.
void NoticeInfoViewController::clickedButtonAtIndex(plat::AlertView& alert, long index) {
  if (index != 0) return;
  switch (alert.tag()) {
    case 0:
      enrolloutcome::postEnrollSuccess(indexPath);
      enrollSuccessPopViewCtrl();
      break;
    case 3:
      enrolloutcome::postEnrollSuccess(indexPath);
      enrolloutcome::postPush(enrolloutcome::kPushToMyCourse, TargetId, TargetTitle);
      enrollSuccessPopViewCtrl(1);
      break;
    case 4:
      enrolloutcome::postEnrollSuccess(indexPath);
      enrolloutcome::postPush(enrolloutcome::kPushToChooseCourse, TargetId, TargetTitle);
      enrollSuccessPopViewCtrl(2);
      break;
    default:
      break;
  }
}

// Takes an index into the navigation stack. In a stack of four, target 1 removes the top two
// screens; a negative or too large target goes back by one screen instead.
void NoticeInfoViewController::popTo(long target) {
  const auto nav = navigationController();
  if (!nav) return;
  const auto& stack = nav->viewControllers();
  if (target >= 0 && static_cast<std::size_t>(target) < stack.size()) {
    nav->popToViewController(stack[static_cast<std::size_t>(target)], true);
  } else {
    nav->popViewController(true);
  }
}

namespace {

// Finds the screen by address and gives its position from the bottom, or -1 when it has no
// navigation controller or is not on the stack.
long indexIn(const plat::ViewController& screen) {
  const auto nav = screen.navigationController();
  if (!nav) return -1;
  const auto& stack = nav->viewControllers();
  const auto at =
      std::find_if(stack.begin(), stack.end(), [&screen](const auto& s) { return s.get() == &screen; });
  return at == stack.end() ? -1 : static_cast<long>(at - stack.begin());
}

}  // namespace

// Leaves on a later turn of the main queue. The position is looked up when the block runs, so
// stack changes made in between are taken into account.
void NoticeInfoViewController::enrollSuccessPopViewCtrl() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  // The queued block must not keep the screen alive; if it is gone by then, nothing is popped.
  const std::weak_ptr<NoticeInfoViewController> weak = self<NoticeInfoViewController>();
  plat::DispatchQueue::main()->async([weak] {
    const auto me = weak.lock();
    if (!me) return;
    const long i = indexIn(*me);
    // At position 3 the target is 1, two screens back. At position 1 there are not two screens
    // below, so -1 asks for a single step.
    me->popTo(i >= 2 ? i - 2 : -1);
  });
}

// Pops at once, unlike the overload without an argument. Kind 1 goes three screens back and kind 2
// two; other kinds do nothing. From position 4, kind 1 targets 1; from position 2 it gives -1,
// which popTo treats as one step.
void NoticeInfoViewController::enrollSuccessPopViewCtrl(long kind) {
  if (kind != 1 && kind != 2) return;
  const long i = indexIn(*this);
  // Not on a stack: nothing to go back to but the screen below.
  popTo(i < 0 ? -1 : i - (kind == 1 ? 3 : 2));
}

// Can be called repeatedly: the pointers are emptied at the end, so a later call, such as the
// destructor's, finds nothing to cancel. Afterwards the button and ApiRoutine do nothing.
void NoticeInfoViewController::cancelRequests() {
  // The cast gives both models one type for the list, whose own shared pointers keep them alive
  // during the loop.
  for (const auto& model : {std::static_pointer_cast<BaseModel>(enrollFieldListModel_),
                            std::static_pointer_cast<BaseModel>(enrollSaveModel_)}) {
    if (!model) continue;
    model->cancelRequests();
    model->removeObserver(this);
  }
  enrollFieldListModel_.reset();
  enrollSaveModel_.reset();
}
