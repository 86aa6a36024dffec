/*
 * Turns page addresses into wrapped screens, pushes some of them, and passes sign-in, sign-out and
 * the host's exercise request on to the rest of the module. Pushing always goes through the page
 * lookup, so both give the same screen for an address. The component runs under two ids, and the
 * work for events and sign-in notices is skipped for the second. An exercise request leaves its
 * data in the shared AppConfig object and a flag in the user defaults.
 */
#include "elearning/shell/Elearning2Component.h"

#include "appframework/DrawerContainer.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "elearning/account/More/SetCtrl.h"
#include "elearning/course/model/CourseEntity.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/shell/LeftSideDrawerViewController.h"
#include "elearning/shell/RZMainTabViewController.h"
#include "elearning/shell/StudyTabsHost.h"
#include "elearning/shell/ZUQPendingScreen.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/fromOvrinInfo.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/base/ClassFactory.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

using plat::Value;

namespace {

// The screen of another module, or the placeholder while that module is not there.
plat::ViewControllerPtr screenOrPending(const char* className,
                                        const ZUQScreenFactory::Properties& properties) {
  // The class name doubles as the placeholder's argument, so a caller can wrap the result without
  // asking which of the two it got.
  if (auto screen = ZUQScreenFactory::screenNamed(className, properties)) return screen;
  return ZUQPendingScreen::make(className);
}

// Link parameters may hold an id as text or as a number; going through the text reads "12" and 12
// alike.
long long integerOf(const Value& text) {
  // Integer reading of a text: leading digits, 0 for anything else.
  return text.isNull() ? 0 : Value(text.stringValue()).longLongValue();
}

std::shared_ptr<KQPPageWrapper> wrap(plat::ViewControllerPtr screen) {
  return std::make_shared<KQPPageWrapper>(std::move(screen));
}

}  // namespace

// Ties the handler's selector text to the method. afterInit registers the event with the same
// constant, so the two have to change together.
const plat::SelectorTable& Elearning2Component::classSelectors() {
  static const auto table = plat::SelectorTable::of<Elearning2Component>(
      &KQPComponentBase::classSelectors(), {{kExamEventHandler, &Elearning2Component::receive_exam_event}});
  return table;
}

// Made by name through the class factory. An unregistered name and a class that is not a view
// controller both end in the cast giving null, and so in the tab shell.
std::shared_ptr<plat::ViewController> Elearning2Component::makeStudyHome() {
  if (auto home = std::dynamic_pointer_cast<plat::ViewController>(
          plat::ClassFactory::shared().create(kStudyHomeClass)))
    return home;
  return makeStudyTabs();
}

// Each call builds a fresh shell with its own tabs and drawer; nothing is shared between two
// opened shells.
std::shared_ptr<plat::ViewController> Elearning2Component::makeStudyTabs() {
  auto tabs = std::make_shared<RZMainTabViewController>();
  auto drawer = std::make_shared<LeftSideDrawerViewController>();
  auto shell = std::make_shared<appfw::DrawerContainer>(tabs, drawer);
  shell->setOpenDrawerGestureModeMask(appfw::kDrawerGestureAll);
  shell->setCloseDrawerGestureModeMask(appfw::kDrawerCloseGestureAll);
  return shell;
}

std::shared_ptr<KQPPageWrapper> Elearning2Component::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  if (!uri) return KQPComponentBase::getPage(uri);
  const std::string address = uri->url().value_or("");
  // Tested before the page name, so a main address never reaches the name tests below. An address
  // with anything appended does not match and goes on to them.
  if (address == kMainUrl || address == kMainUrl2) {
    auto home = makeStudyHome();
    home->setEdgesForExtendedLayout(plat::ViewController::kRectEdgeAll);
    return wrap(std::move(home));
  }
  const std::string page = uri->getPageName().value_or("");
  if (page == kStudyTabsPage) return wrap(std::make_shared<StudyTabsHost>(makeStudyTabs()));
  const Value params = uri->getParam();
  // Without parameters there is no target to open, so "courseInfo" and "trainInfo" then drop
  // through to the base class's answer.
  const bool hasParams = params.isDictionary() && !params.dictionaryItems().empty();
  if (page == "courseInfo" && hasParams) {
    const Value& type = params["targetType"];
    // A missing type counts as 0. Values other than 1, 2 and 3, such as "4", match no branch here
    // and no later page name, so the base class answers.
    const long long targetType = type.isNull() ? 0 : integerOf(type);
    if (targetType == 1) {
      auto entity = std::make_shared<CourseEntity>();
      entity->setValue("Name", Value(params["targetName"].stringValue()));
      entity->setValue("LogoUrl", Value(params["targetLogo"].stringValue()));
      // The link's targetId travels as the integer courseId, while the screen's own targetId
      // property is the fixed 2; mind the difference when adding properties.
      auto screen = screenOrPending(kCourseClass, {{"entity", Value(entity)},
                                                   {"parentType", Value(1)},
                                                   {"courseId", Value(integerOf(params["targetId"]))},
                                                   {"targetId", Value(2)},
                                                   {"isShowNavBar", Value(true)}});
      // Sent whenever this page is built, even if the caller never shows it; goPage calls getPage
      // once, so one opening sends one notice.
      plat::NotificationCenter::defaultCenter()->post(kCourseProcessChangeNotification);
      return wrap(std::move(screen));
    }
    if (targetType == 2)
      return wrap(screenOrPending(
          kTrainClass, {{"parentType", Value(2)}, {"trainId", Value(params["targetId"].stringValue())}}));
    if (targetType == 3)
      return wrap(screenOrPending(kJobClass, {{"jobId", Value(params["targetId"].stringValue())}}));
  }
  if (page == "trainInfo" && hasParams)
    return wrap(screenOrPending(
        kTrainClass, {{"parentType", Value(2)}, {"trainId", Value(params["targetId"].stringValue())}}));
  if (page == "myStudy") return wrap(screenOrPending(kMyStudyClass, {}));
  if (page == "publicCourse") return wrap(screenOrPending(kPublicCourseClass, {}));
  return KQPComponentBase::getPage(uri);
}

void Elearning2Component::goPage(const Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  const auto wrapper = getPage(uri);
  // The screen is built before the page is checked against the pushed ones, so "publicCourse" is
  // made here and then dropped.
  const auto screen = wrapper ? wrapper->getController() : nullptr;
  if (!screen) return;
  const std::string page = uri->getPageName().value_or("");
  const std::string address = uri->url().value_or("");
  // The main page is pushed as well: the app box and links open it through this call.
  const bool pushed = page == "courseInfo" || page == "trainInfo" || page == "myStudy" ||
                      page == kStudyTabsPage || address == kMainUrl || address == kMainUrl2;
  if (!pushed) return;
  const auto source = param[kSourceControllerKey].as<plat::ViewController>();
  // Without a source screen, or with one outside a navigation controller, there is nothing to push
  // on and the call ends quietly.
  const auto navigation = source ? source->navigationController() : nullptr;
  if (!navigation) return;
  // Has to come before the push, because the navigation controller reads this flag while pushing.
  screen->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(screen, true);
}

void Elearning2Component::afterInit() {
  // Both instances run this, so without the id check the exercise event would be registered under
  // both ids and handled twice.
  if (getId() == kSecondComponentId) return;
  KQPWendel::instance()->registerEvent(kExamEvent, getId(), kExamEventHandler, true);
}

void Elearning2Component::logInEvent(const Value& param) {
  KQPComponentBase::logInEvent(param);
  if (getId() == kSecondComponentId) return;
  // Every e-learning entry reads its caches under the person signed in from here on.
  BaseModel::followSignIn();
  // What the person studied offline in an earlier run waits in the offline queue: from the
  // sign-in on it goes when online and whenever the network returns, whether or not a study
  // screen was opened in this run.
  OfflineDataManage::sharedInstance()->reloadOfflineData();
  // Comes last so that screens reloading on this notice already read the caches of the person who
  // signed in.
  plat::NotificationCenter::defaultCenter()->post(kLoginChangeNotification);
}

void Elearning2Component::logOutEvent(const Value& param) {
  KQPComponentBase::logOutEvent(param);
  if (getId() == kSecondComponentId) return;
  // Its token would otherwise sign the next person's study requests as this one, and the sign-in
  // screen would offer him this one's password.
  if (!SetCtrl::forgetSignIn()) ZXU_LOG_ERROR("e-learning's sign-in could not be cleared from the device");
}

Value Elearning2Component::receive_exam_event(const Value&, const Value& param) {
  const auto config = AppConfig::shareInstance();
  // Created on the first event and reused afterwards, so whoever holds this object sees the fields
  // of the latest request.
  if (!config->infoFromOvrin) config->infoFromOvrin = std::make_shared<fromOvrinInfo>();
  const auto& info = config->infoFromOvrin;
  info->setResourceId(param["resourceId"]);
  info->setCourseId(param["courseId"]);
  info->setTargetId(param["targetId"]);
  info->setCatalogId(param["catalogId"]);
  info->setExerciseType(param["exerciseType"]);
  const auto defaults = plat::UserDefaults::standard();
  // Set after the fields, so code that finds the flag also finds the exercise filled in. A failed
  // write is logged and the handler still answers null.
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(Value(true), kOvrinExamEventKey));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
  return Value();
}
