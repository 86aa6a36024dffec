#pragma once
// Shares a course or a training project. The screen hands over the texts and addresses of the
// item; the manager looks up the item's picture as an IM image, offers the share targets in the
// bottom sheet and then either forwards a link message through the IM component (index 0) or
// opens the microblog composer (any other index). One share runs at a time: starting a share
// ends the one before it (its pending picture lookup is cancelled, so it shows no sheet). The
// screen is held until the share is cancelled or the next one starts; no sheet shows without it.
//
// The project whose "web_domain" and "domain" build the IM share's web link comes from the
// project model through ZUQShareProjectHook. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appframework/Message.h"

class ProjectVo;
class ZUQGetImImageId;
namespace plat {
class ViewController;
}

class ZUQShareManager : public appfw::MessageResponder, public std::enable_shared_from_this<ZUQShareManager> {
 public:
  static constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
  static constexpr const char* kForwardEvent = "event_ims_message_forward";
  static constexpr const char* kCallerControllerKey = "KEY_CMP_SRC_CONTROLLER";
  // The picture of a microblog share whose item has no IM image.
  static constexpr const char* kDefaultPictureId = "fb7c1331-bd2c-4437-974f-3919b79cbc11";
  // The web address every item's share hands to web targets: without a web address the microblog
  // composer takes the texts as a plain post and leaves the card out.
  static constexpr const char* kShareWebUrl = "http://www.vesku.com";
  static constexpr const char* kComposePage =
      "cmp://rar.od.irodov.weibo/weiboCompose?web_url=%@&source=%@&image=%@&title=%@&component_url=%@";
  // What is shared; other values share without analytics.
  static constexpr std::int32_t kParentOpenCourse = 1;
  static constexpr std::int32_t kParentTrain = 2;

  static std::shared_ptr<ZUQShareManager> getInstance();

  // Starts a share. An absent title counts as empty; an absent or empty picture address shows
  // the sheet at once, any other first looks the picture up and shows the sheet when the lookup
  // has ended (not when it was cancelled).
  void showCommonShare(const std::shared_ptr<plat::ViewController>& screen,
                       const std::vector<std::string>& titles, const std::vector<std::string>& titleImages,
                       const std::string& shareWebUrl, const std::string& source,
                       const std::optional<std::string>& shareImageUrl,
                       const std::optional<std::string>& shareTitle, const std::string& shareSummary,
                       const std::string& shareCmp, const std::string& shareIMUrl);
  // The target sheet; nothing without a kept screen. A tap runs its target on the next turn of
  // the main queue.
  void showHLActionSheet();
  void reallyShareToVESKUWeibo();
  void reallyShareToVESKUFriend();
  // Ends the share: analytics for an open course, the picture lookup cancelled, the screen let go.
  void cancel();

  // The end of the picture lookup.
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<ProjectVo>& projectObj() const { return projectObj_; }
  void setProjectObj(std::shared_ptr<ProjectVo> project) { projectObj_ = std::move(project); }
  std::int32_t parentType() const { return parentType_; }
  void setParentType(std::int32_t type) { parentType_ = type; }
  const std::shared_ptr<ZUQGetImImageId>& getImModel() const { return getImModel_; }

  const std::vector<std::string>& titles_b() const { return titles_b_; }
  void setTitles_b(std::vector<std::string> titles) { titles_b_ = std::move(titles); }
  const std::vector<std::string>& titleImages_b() const { return titleImages_b_; }
  void setTitleImages_b(std::vector<std::string> images) { titleImages_b_ = std::move(images); }
  const std::string& webShareUrl_b() const { return webShareUrl_b_; }
  void setWebShareUrl_b(std::string url) { webShareUrl_b_ = std::move(url); }
  const std::string& sourceName_b() const { return sourceName_b_; }
  void setSourceName_b(std::string name) { sourceName_b_ = std::move(name); }
  const std::string& shareTitle_b() const { return shareTitle_b_; }
  void setShareTitle_b(std::string title) { shareTitle_b_ = std::move(title); }
  const std::string& shareSummary_b() const { return shareSummary_b_; }
  void setShareSummary_b(std::string summary) { shareSummary_b_ = std::move(summary); }
  const std::string& shareCmp_b() const { return shareCmp_b_; }
  void setShareCmp_b(std::string cmp) { shareCmp_b_ = std::move(cmp); }
  const std::string& shareIMUrl_b() const { return shareIMUrl_b_; }
  void setShareIMUrl_b(std::string query) { shareIMUrl_b_ = std::move(query); }
  const std::shared_ptr<plat::ViewController>& shareContext_b() const { return shareContext_b_; }
  void setShareContext_b(std::shared_ptr<plat::ViewController> screen) {
    shareContext_b_ = std::move(screen);
  }

  // The web link of an IM share ("http://<web_domain>/<domain>/share?<IM query>"); empty while no
  // project with a usable host is known.
  std::string imWebLink() const;

  ZUQShareManager();
  ~ZUQShareManager() override;

 private:
  static void resetShared();
  void sendAnalytics(const char* param) const;

  std::shared_ptr<ProjectVo> projectObj_;
  std::int32_t parentType_ = 0;
  std::shared_ptr<ZUQGetImImageId> getImModel_;
  std::vector<std::string> titles_b_;
  std::vector<std::string> titleImages_b_;
  std::string webShareUrl_b_;
  std::string sourceName_b_;
  std::string shareTitle_b_;
  std::string shareSummary_b_;
  std::string shareCmp_b_;
  std::string shareIMUrl_b_;
  std::shared_ptr<plat::ViewController> shareContext_b_;
};
