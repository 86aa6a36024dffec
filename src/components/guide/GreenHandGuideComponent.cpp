/*
 * Decides whether a request for the guide page gets the guide or the page that follows it, and
 * remembers that the guide was finished. getPage() gathers the images, checks the finished mark
 * and, if the guide is due, configures a controller whose two button callbacks write the mark and
 * then navigate. goPage() pushes whatever getPage() answered. The mark has two parts: a flag in
 * the user defaults and a version number in a property list. The version counts only while
 * GreenHandManager's shared isUpdateShowGuide is set, which getPage() copies from the
 * configuration before each check.
 */
#include "components/guide/GreenHandGuideComponent.h"

#include <cstdio>
#include <filesystem>

#include "components/guide/GreenHandGuideViewController.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/device/ZXUBundleProduct.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/NavigationController.h"

using plat::Value;

namespace {

// The sandbox user of the mark: the device's, whoever is signed in.
constexpr const char* kDeviceUser = "0";

}  // namespace

// ---- the component

void GreenHandGuideComponent::onInit() {
  std::puts("GreenHandGuideComponent 0.0.10 onInit");
}

double GreenHandGuideComponent::fraction(long long percent) {
  if (percent < 0) return 0;
  if (percent > 100) return 1;
  // The cast has to come before the division: 20 / 100 in integers is 0, while this gives 0.2.
  return static_cast<double>(percent) / 100;
}

std::vector<plat::Image> GreenHandGuideComponent::guideImages() const {
  std::vector<plat::Image> images;
  for (int i = 1; i <= kMaxImages; ++i) {
    const plat::Image image = getPropertyImage("GuideImage" + std::to_string(i), plat::Image());
    // With GuideImage1, GuideImage2 and GuideImage4 configured, the result holds two images, as
    // the search ends at the missing third.
    if (image.isEmpty()) break;
    images.push_back(image);
  }
  return images;
}

std::shared_ptr<KQPPageUri> GreenHandGuideComponent::pageProperty(const char* key) const {
  const auto fallback = KQPPageUri::pageURIWithURL(kDefaultPage);
  const auto uri = getPropertyPageUri(key, fallback);
  // A configured address that is invalid or has no URL text is treated like a missing one.
  if (!uri || !uri->isValid() || uri->url().value_or("").empty()) return fallback;
  return uri;
}

std::shared_ptr<KQPPageUri> GreenHandGuideComponent::pageToGoWhenFinishGuide() const {
  return pageProperty("FinishGuidePage");
}

std::shared_ptr<KQPPageUri> GreenHandGuideComponent::pageToGoWhenToolGuide() const {
  return pageProperty("ToolGuideButtonPage");
}

double GreenHandGuideComponent::widthOfFinishGuideButton() const {
  // Unconfigured, this gives 0.2, which getPage() writes over the view's own default of 0.25.
  return fraction(getPropertyInt("FinishGuideButtonWidth", 20));
}

double GreenHandGuideComponent::belowBlankOfFinishGuideButton() const {
  return fraction(getPropertyInt("FinishGuideButtonBelowBlank", 20));
}

double GreenHandGuideComponent::belowBlankOfGuidePageControl() const {
  return fraction(getPropertyInt("PageTurningBelowBlank", 10));
}

std::shared_ptr<KQPPageWrapper> GreenHandGuideComponent::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  if (!uri) {
    std::puts("GreenHandGuideComponent getPage (parameter nil)");
    return nullptr;
  }
  // Both parts are compared as optionals, so a uri lacking a protocol or a page name simply fails
  // to match and goes to the base class.
  if (uri->getProtocol() != std::optional<std::string>("cmp") ||
      uri->getPageName() != std::optional<std::string>(kPageName))
    return KQPComponentBase::getPage(uri);
  const auto images = guideImages();
  const auto finishPage = pageToGoWhenFinishGuide();
  if (images.empty()) {
    std::puts("没有找到新手引导资源");
    return KQPWendel::instance()->getPage(finishPage);
  }
  // Must be set before the check below, which reads it through the shared manager; otherwise the
  // check would use the value left by an earlier request.
  GreenHandManager::shared().isUpdateShowGuide = getPropertyBool("IsUpdateShowGuide", false);
  if (GreenHandGuideComponentHelper::guideFinishedAtThisVersion()) {
    std::puts("本次启动，发现已经进行过新手引导");
    return KQPWendel::instance()->getPage(finishPage);
  }
  auto controller = std::make_shared<GreenHandGuideViewController>();
  // The images wait in the controller until viewDidLoad() hands them to the view, which builds its
  // pages then. The view's settings below are read during that build, so they have to be in place
  // by the time the view loads.
  controller->arrayUIImage = images;
  const auto& view = controller->guideViews();
  view->pageControlBelowBlankPercent = belowBlankOfGuidePageControl();
  view->finishButtonBelowBlankPercent = belowBlankOfFinishGuideButton();
  view->finishButtonWidthPercent = widthOfFinishGuideButton();
  view->buttonShowAllPage = getPropertyBool("GuideButtonShowAllPage", false);
  view->finishButtonImage = getPropertyImage("FinishGuideButtonImage", plat::Image());
  // The callback captures the URL text, not the component or the controller. The view stores the
  // callback, so capturing the controller that owns the view would keep both alive in a cycle.
  const std::string finishUrl = finishPage->url().value_or("");
  view->guideCompleteBlock = [finishUrl] {
    GreenHandGuideComponentHelper::markGuideFinishAtThisVersion();
    KQPWendel::instance()->goPage(Value(), finishUrl);
  };
  view->toolButtonImage = getPropertyImage("ToolGuideButtonImage", plat::Image());
  view->toolBtnHide = getPropertyBool("ToolGuideButtonHide", true);
  const std::string toolUrl = pageToGoWhenToolGuide()->url().value_or("");
  view->toolClickBlock = [toolUrl] {
    // Leaving through the tool button also counts as finishing the guide; only the destination
    // differs.
    GreenHandGuideComponentHelper::markGuideFinishAtThisVersion();
    KQPWendel::instance()->goPage(Value(), toolUrl);
  };
  return std::make_shared<KQPPageWrapper>(controller);
}

void GreenHandGuideComponent::goPage(const Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  if (!uri) return;
  std::printf("GreenHandGuideComponent goPage %s\n", uri->url().value_or("").c_str());
  // This can be the finish page instead of the guide, when the guide is already finished or has no
  // images. That page is then the one pushed below.
  const auto wrapper = getPage(uri);
  const auto page = wrapper ? wrapper->getController() : nullptr;
  if (!page) {
    std::puts("getPage fail");
    return;
  }
  if (uri->getPageName() != std::optional<std::string>(kPageName)) return;
  // The push needs the calling controller in the parameters, and that controller must sit in a
  // navigation stack. Otherwise the request ends here without a page being shown.
  const auto source = param["KEY_CMP_SRC_CONTROLLER"].as<plat::ViewController>();
  const auto navigation = source ? source->navigationController() : nullptr;
  if (!navigation) return;
  page->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(page, true);
}

// ---- the finished mark

GreenHandManager& GreenHandManager::shared() {
  static GreenHandManager manager;
  return manager;
}

bool GreenHandGuideComponentHelper::guideFinishedAtThisVersion() {
  if (!plat::UserDefaults::standard()->boolForKey(kFinishedKey)) return false;
  if (!GreenHandManager::shared().isUpdateShowGuide) return true;
  // Suppose the guide was finished at version 105. At 110 the comparison is false and the guide
  // shows again; at 100 it stays finished. A version that was never stored reads as 0, older than
  // any positive one.
  return GreenHandDataSaveManager::currentManager().getGuideAppVersionInt() >= zxu_applicationVersionInt();
}

void GreenHandGuideComponentHelper::markGuideFinishAtThisVersion() {
  const auto defaults = plat::UserDefaults::standard();
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(Value(true), kFinishedKey));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
  std::printf("markGuideFinishAtThisVersion %s 已引导\n", kFinishedKey);
  // Stored even while isUpdateShowGuide is off, so that switching it on later has a real version
  // to compare with.
  GreenHandDataSaveManager::currentManager().saveGuideAppVersionInt(zxu_applicationVersionInt());
}

GreenHandDataSaveManager::GreenHandDataSaveManager()
    : serviceQueue_(plat::DispatchQueue::serial("GreenHandDataSave.queue")) {}

GreenHandDataSaveManager& GreenHandDataSaveManager::currentManager() {
  static GreenHandDataSaveManager manager;
  return manager;
}

// Asking for the path also creates the folder and an empty property list when there is none, so
// even a read can write to disk. The two accessors call this from inside the serial queue, which
// keeps that creation from running twice at once between them.
std::string GreenHandDataSaveManager::getPlistPath() {
  const auto sandbox = ZXUSandbox::sandboxWithDomain(GreenHandGuideComponent::kComponentId, kDeviceUser);
  if (!sandbox) return {};
  const std::string folder = sandbox->docPath();
  const std::string path = folder + "/greenHandData.plist";
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return path;
  // A failure here is not tested separately: without the folder the write below fails too, and the
  // result is "".
  std::filesystem::create_directories(folder, ec);
  const std::string empty = Value::dictionary().toPropertyList();
  return plat::AtomicFile::write(path, empty) ? path : std::string();
}

std::int64_t GreenHandDataSaveManager::getGuideAppVersionInt() {
  // Stays 0 when there is no path, the file cannot be read or the entry is not a number, so the
  // caller needs no separate error case.
  std::int64_t version = 0;
  serviceQueue_->sync([&] {
    const std::string path = getPlistPath();
    if (path.empty()) return;
    const auto text = plat::AtomicFile::read(path);
    if (!text) return;
    const Value stored = Value::fromPropertyList(*text)[kVersionKey];
    if (stored.isNumber()) version = stored.integerValue();
  });
  return version;
}

void GreenHandDataSaveManager::saveGuideAppVersionInt(std::int64_t version) {
  if (version <= 0) return;
  serviceQueue_->sync([&] {
    const std::string path = getPlistPath();
    if (path.empty()) return;
    const auto text = plat::AtomicFile::read(path);
    // The existing dictionary is loaded and changed, so other keys in the file survive. Content
    // that is not a dictionary is replaced by a fresh one.
    Value stored = text ? Value::fromPropertyList(*text) : Value::dictionary();
    if (!stored.isDictionary()) stored = Value::dictionary();
    stored.set(kVersionKey, Value(static_cast<long long>(version)));
    // Whole or not at all: a half-written file would show the guide again.
    ZXU_LOG_IF_NOT_WRITTEN(plat::AtomicFile::write(path, stored.toPropertyList()),
                           "the guide shows again at the next start");
  });
}
