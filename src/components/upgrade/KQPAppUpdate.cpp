#include "components/upgrade/KQPAppUpdate.h"

#include <mutex>

#include "components/upgrade/KQPUpgradeConstants.h"
#include "container/KQPComponentBase.h"
#include "container/KQPLog.h"
#include "container/KQPWendel.h"
#include "platform/app/Application.h"
#include "platform/app/ProcessExit.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/UserDefaults.h"
#include "platform/net/URLEncoding.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "uikit/QYVPersonChange.h"

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr double kBriefMessageSeconds = 1;

std::mutex instanceMutex;
std::shared_ptr<KQPAppUpdate> sharedFlow;

// The container's stage and client kinds in the checker's numbering; 0 outside the tables.
std::int64_t checkerStage(int stageType) {
  switch (stageType) {
    case 1:
      return 2;  // development
    case 2:
      return 0;  // debug
    case 3:
      return 1;  // production
    case 4:
      return 3;  // overseas cloud
    default:
      return 0;
  }
}

std::int64_t checkerClient(int clientType) {
  switch (clientType) {
    case 1:
      return 0;  // dev
    case 2:
      return 3;  // test
    case 3:
      return 2;  // preproduction
    case 4:
      return 1;  // release
    case 5:
      return 4;  // aws
    case 6:
      return 5;  // party
    default:
      return 0;
  }
}

plat::Color textColor() {
  return KQPAColor::colorWithKey("KQPUpdateTextViewTextColor").value_or(plat::Color::blackColor());
}

}  // namespace

std::shared_ptr<KQPAppUpdate> KQPAppUpdate::instance() {
  std::shared_ptr<KQPAppUpdate> flow;
  {
    std::lock_guard lock(instanceMutex);
    if (!sharedFlow) {
      sharedFlow = std::make_shared<KQPAppUpdate>();
      plat::ResetRegistry::addOnce<&KQPAppUpdate::resetInstance>();
      std::weak_ptr<KQPAppUpdate> weak = sharedFlow;
      const auto centre = plat::NotificationCenter::defaultCenter();
      sharedFlow->centre_ = centre;
      sharedFlow->foreground_ = centre->addObserver(plat::Application::kWillEnterForegroundNotification,
                                                    [weak](const plat::Notification&) {
                                                      if (auto self = weak.lock()) self->appEnterForeground();
                                                    });
    }
    flow = sharedFlow;
  }
  return flow;
}

bool KQPAppUpdate::exists() {
  std::lock_guard lock(instanceMutex);
  return sharedFlow != nullptr;
}

void KQPAppUpdate::resetInstance() {
  std::shared_ptr<KQPAppUpdate> flow;
  {
    std::lock_guard lock(instanceMutex);
    flow.swap(sharedFlow);
  }
}

KQPAppUpdate::KQPAppUpdate() : checker_(KQPCheckUpdate::shareInstance()) {
  checker_->STAGE = checkerStage(KQPWendel::getStageType());
  checker_->ENV_CLIENT = checkerClient(KQPWendel::getStageClientType());
  if (const auto component = mainComponent())
    checker_->checkUpdateTimeout = component->getPropertyInt(KQPPropertyCheckUpdateGapMinuteKey, 0);
}

KQPAppUpdate::~KQPAppUpdate() {
  if (const auto centre = centre_.lock()) centre->removeObserver(foreground_);
}

std::shared_ptr<KQPComponentBase> KQPAppUpdate::mainComponent() {
  auto component = mainComponent_.lock();
  if (!component) {
    component = KQPWendel::instance()->getComponent(KQPAStringComponentIDKey);
    mainComponent_ = component;
  }
  return component;
}

void KQPAppUpdate::detectNewVersion(bool show, bool manual) {
  // One check at a time: a request during a check is dropped, not queued.
  if (bDetecting_.exchange(true)) return;
  bShowStatus_ = show;
  std::weak_ptr<KQPAppUpdate> weak = weak_from_this();
  if (show) {
    plat::DispatchQueue::main()->async([weak] {
      if (auto self = weak.lock()) {
        const auto hud = self->hud();
        if (!hud) return;
        hud->setLabelText(kqpacomponent_localizedString("KQPAppUpdate_check_update"));
        hud->show(false);
      }
    });
  }
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->async([weak, manual] {
    if (auto self = weak.lock()) self->detectNewVersionForUpdateWithManual(manual);
  });
}

std::shared_ptr<plat::ProgressHUD> KQPAppUpdate::hud() {
  if (!hud_) {
    const auto window = plat::Window::keyWindow();
    if (!window) return nullptr;
    hud_ = std::make_shared<plat::ProgressHUD>(*window);
    hud_->setRemoveFromSuperViewOnHide(false);
    window->addSubview(hud_);
  }
  hud_->setMode(plat::ProgressHUD::Mode::Indeterminate);
  return hud_;
}

void KQPAppUpdate::detectNewVersionForUpdateWithManual(bool manual) {
  plat::Error error;
  const int type = checker_->checkForUpdate(&error);
  const bool failed = static_cast<bool>(error);
  if (failed) kqplog::error("checkForUpdate:" + error.localizedDescription());
  const std::string line = "update type = " + std::to_string(type);
  kqplog::error(line);
  kqplog::console(line);
  if (type == VXRCheckUpdate::kOptionalUpdate || type == VXRCheckUpdate::kForcedUpdate)
    KQPWendel::instance()->triggerEventAsync(plat::Value(), KQPEventHandlerHaveUpgradeApp, plat::Value());
  std::weak_ptr<KQPAppUpdate> weak = weak_from_this();
  plat::DispatchQueue::main()->async([weak, failed, type, manual] {
    if (auto self = weak.lock()) self->finish(failed, type, manual);
  });
}

void KQPAppUpdate::finish(bool failed, int type, bool manual) {
  if (hud_) hud_->hide(false);
  if (failed && bShowStatus_) {
    showBriefMessage(kqpacomponent_localizedString("KQPAppUpdate_check_update_error"));
  } else if (type == VXRCheckUpdate::kNoUpdate) {
    if (bShowStatus_)
      showBriefMessage(kqpacomponent_localizedString("KQPMainContainerViewController_latest_version"));
  } else if (type == VXRCheckUpdate::kOptionalUpdate) {
    if (!isHaveAlertView_ && !(!manual && postponed()) && (bShowStatus_ || !isHaveShowUpdateView_)) {
      isHaveAlertView_ = true;
      isHaveShowUpdateView_ = true;
      showUpdateAlert(false);
    }
  } else if (type == VXRCheckUpdate::kForcedUpdate) {
    if (!isHaveAlertView_) {
      isHaveAlertView_ = true;
      showUpdateAlert(true);
    }
  }
  bDetecting_ = false;
}

bool KQPAppUpdate::postponed() const {
  const auto component = const_cast<KQPAppUpdate*>(this)->mainComponent();
  const long long days = component ? component->getPropertyInt(KQPPropertyDontRemindUpdateInteralKey, 0) : 0;
  if (days <= 0) return false;
  const double since = plat::UserDefaults::suite(kSuiteName)->objectForKey(kDontRemindKey).doubleValue();
  return plat::Date::now().secondsSince1970 < since + static_cast<double>(days) * kSecondsPerDay;
}

void KQPAppUpdate::showBriefMessage(const std::string& text) {
  const auto window = plat::Window::keyWindow();
  if (!window) return;
  const auto message = plat::ProgressHUD::showHUDAddedTo(window, true);
  message->setMode(plat::ProgressHUD::Mode::Text);
  message->setDetailsLabelText(text);
  message->hide(true, kBriefMessageSeconds);
}

void KQPAppUpdate::showUpdateAlert(bool forced) {
  const std::string description = checker_->versionMessage().value_or("");
  std::optional<std::string> message;
  if (!plat::Reachability::shared()->isReachableViaWiFi()) {
    message = kqpacomponent_localizedString("KQPAppUpdate_Not_In_WiFi");
    if (!description.empty()) *message += "\n" + description;
  } else if (checker_->versionMessage()) {
    message = description;
  }
  std::string title = kqpacomponent_localizedString("KQPAppUpdate_new_upgrade");
  if (const auto name = checker_->versionName(); name && !name->empty()) title += " " + *name;

  const auto alert = std::make_shared<plat::CustomAlertView>();
  alert->setContainerView(createUpdateDetaileViewWithMessage(message, title));
  alert->setButtonTitles({kqpacomponent_localizedString("KQPAppUpdate_cancel"),
                          kqpacomponent_localizedString("KQPAppUpdate_upgrade_now")});
  std::weak_ptr<KQPAppUpdate> weak = weak_from_this();
  alert->setOnButtonTouchUpInside([weak, forced](plat::CustomAlertView&, long index) {
    const auto self = weak.lock();
    if (!self) return;
    if (forced) {
      // Either button ends the process; the second hands the build to the installer first.
      if (index != 1 || !self->downloadInstallPacket(true)) plat::ProcessExit::exit(0);
    } else if (index == 0) {
      // The alert closes either way; a "don't remind" the store refused is said, and the next
      // check reminds again.
      (void)QYVPersonChange::writeDefaults(
          plat::UserDefaults::suite(kSuiteName),
          {{kDontRemindKey, plat::Value(plat::Date::now().secondsSince1970)}}, nullptr);
    } else if (index == 1) {
      self->downloadInstallPacket(true);
    }
    self->isHaveAlertView_ = false;
  });
  if (const auto window = plat::Window::keyWindow()) window->endEditing(true);
  alert->show();
}

std::shared_ptr<plat::View> KQPAppUpdate::createUpdateDetaileViewWithMessage(
    const std::optional<std::string>& message, const std::string& title) {
  const auto label = std::make_shared<plat::Label>(plat::Rect{{10, 5}, {kTextWidth, 20}});
  label->setText(title);
  label->setFont(plat::Font::named("Helvetica-Bold", 18));
  label->setBackgroundColor(plat::Color::clearColor());
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setTextColor(textColor());

  const double textY = label->frame().minY() + 5 + label->frame().height();
  const auto text = std::make_shared<plat::TextView>(plat::Rect{{10, textY}, {kTextWidth, 0}});
  if (message && !message->empty()) {
    text->setFont(plat::Font::systemFont(15));
    text->setEditable(false);
    text->setTextColor(textColor());
    text->setBackgroundColor(plat::Color::clearColor());
    text->setTextAlignment(plat::TextAlignment::Natural);
    text->setText(*message);
    double height = text->sizeThatFits({kTextWidth, kMaxTextHeight}).height;
    const bool scrolls = height >= kMaxTextHeight;
    if (scrolls) height = kMaxTextHeight;
    text->setScrollEnabled(scrolls);
    plat::Rect frame = text->frame();
    frame.size.height = height;
    text->setFrame(frame);
  }
  const auto container = std::make_shared<plat::View>(
      plat::Rect{{0, 0}, {250, text->frame().height() + label->frame().height() + 10}});
  container->addSubview(label);
  container->addSubview(text);
  return container;
}

bool KQPAppUpdate::downloadInstallPacket(bool exit) {
  // Only an https manifest goes to the installer, and as one encoded query value: the server's
  // text cannot add parameters or change the scheme of the address.
  const auto manifest = checker_->downloadPlistUrl();
  if (!manifest) {
    kqplog::error("no https install manifest in the update answer; nothing installed");
    return false;
  }
  plat::Application::shared().openURL(kInstallAddressPrefix + plat::percentEscapeQueryValue(*manifest));
  if (exit) plat::ProcessExit::exit(0);
  return true;
}

bool KQPAppUpdate::isNeedUpdate() {
  plat::Error error;
  const bool need = checker_->syncCheckForUpdate(&error);
  kqplog::error("is Need Update " + std::to_string(need ? 1 : 0));
  return need;
}
