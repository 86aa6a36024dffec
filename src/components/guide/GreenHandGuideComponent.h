#pragma once
// The first-run guide ("rar.od.irodov.greenhandguide"): its page "greenhandguide" can be the
// launch page. It shows the configured guide images ("GuideImage1" ... "GuideImage10", up to
// the first gap) until the guide is finished, and answers the finish page (the login page by
// default) instead once it is, or when no image is configured. Finishing records the app
// version; with "IsUpdateShowGuide" the guide shows again after an update.
//
// The version mark is the device's, not a user's: whoever signs in later, the guide stays seen.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "container/KQPComponentBase.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/Image.h"

class KQPPageUri;

class GreenHandGuideComponent : public KQPComponentBase {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.greenhandguide";
  static constexpr const char* kPageName = "greenhandguide";
  static constexpr const char* kDefaultPage = "cmp://com.jw.vqj.uc_component/login";
  static constexpr int kMaxImages = 10;

  std::string className() const override { return "GreenHandGuideComponent"; }
  void onInit() override;
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;
  using KQPComponentBase::goPage;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;

  std::vector<plat::Image> guideImages() const;
  std::shared_ptr<KQPPageUri> pageToGoWhenFinishGuide() const;
  std::shared_ptr<KQPPageUri> pageUriForGoAfterFinishGuide() const { return pageToGoWhenFinishGuide(); }
  std::shared_ptr<KQPPageUri> pageToGoWhenToolGuide() const;
  double widthOfFinishGuideButton() const;
  double belowBlankOfFinishGuideButton() const;
  double belowBlankOfGuidePageControl() const;

  // A percent as a fraction: below 0 gives 0, above 100 gives 1.
  static double fraction(long long percent);

 private:
  std::shared_ptr<KQPPageUri> pageProperty(const char* key) const;
};

class GreenHandManager {
 public:
  static GreenHandManager& shared();
  bool isUpdateShowGuide = false;
};

class GreenHandGuideComponentHelper {
 public:
  static constexpr const char* kFinishedKey = "GreenHandGuideFinished";
  static std::string thisVersionGuideMark() { return kFinishedKey; }
  static bool guideFinishedAtThisVersion();
  static void markGuideFinishAtThisVersion();
};

// The version the guide was finished at, in "greenHandData.plist" of the component's device-wide
// sandbox; read and written (atomically) on "GreenHandDataSave.queue".
class GreenHandDataSaveManager {
 public:
  static constexpr const char* kVersionKey = "greenHandDataGuideAppVersionIntKey";
  static GreenHandDataSaveManager& currentManager();
  std::int64_t getGuideAppVersionInt();
  // Values of 0 or less are not kept.
  void saveGuideAppVersionInt(std::int64_t version);
  // "" when the file cannot be made.
  std::string getPlistPath();

 private:
  GreenHandDataSaveManager();
  std::shared_ptr<plat::DispatchQueue> serviceQueue_;
};
