#pragma once
// The posts that carry one topic ("#name#" in their text) within the scope of the post where
// the topic was tapped: the square (circle id and type "0") or one circle. The title is the
// topic; the compose button opens the composer with the topic in the text, in the topic's
// circle when that is known, and follows the posting right of the last answer.
//
//   auto page = std::make_shared<MicroblogThemeViewController>();
//   page->initWithThemeName("Run club", "c-17", "2");
//
// The composer belongs to another module: it is made through MicroblogScreenFactory under
// kEditScreen with {"newTopic": the topic name} and, for a circle, {"circleInfo": the circle's
// JSON dictionary}.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "social/microblog/service/MicroblogServiceInfo.h"
#include "social/microblog/timeline/MicroblogListBaseViewController.h"

class MicroblogThemeViewController : public MicroblogListBaseViewController {
 public:
  // The screen's class name and the arguments its maker reads.
  static constexpr const char* kScreen =
      "MicroblogThemeViewController";  // {"themeName", "circleId", "circleType", "orgId", "vOrgId"}
  static constexpr const char* kEditScreen = "MicroBlogEditViewController";
  static constexpr const char* kComposeImage = "general_top_icon_Publish_normal";
  static constexpr const char* kComposePressedImage = "general_top_icon_Publish_press";
  static constexpr double kDisabledAlpha = 0.8;

  std::string className() const override { return "MicroblogThemeViewController"; }

  void initWithThemeName(std::string themeName, std::string circleId, std::string circleType);

  void initNavgationHeader() override;
  // Only starts the refresh: no busy HUD, no cached rows.
  void loadDefaultData() override;
  void loadData() override;
  // From the last row the server knows; with none the load-more ends and nothing is asked.
  void loadMoreData() override;
  bool isNeedToHandleAddOrForwardForDraftMircoblog(const Post& post) override;
  void reloadTable(bool isFinished, bool isGetDefaultData) override;
  void loadMicroblogListScopeInfo();
  void getMicroblogScopeNameWithCircleList(const std::vector<MicroblogServiceInfo>& circles);

  // Disabled (alpha 0.8) for rights 0 and 2.
  void setEditButtonEnable(std::int64_t optionRight);
  void editWeibo();

  const std::string& themeName() const { return themeName_; }
  const std::string& circleId() const { return circleId_; }
  const std::string& circleType() const { return circleType_; }
  const std::optional<MicroblogServiceInfo>& circleInfo() const { return circleInfo_; }
  const std::vector<MicroblogServiceInfo>& circleList() const { return circleList_; }
  const std::shared_ptr<plat::Button>& editButton() const { return editButton_; }

  // Registers the screen with MicroblogScreenFactory.
  static void registerScreen();

 private:
  std::shared_ptr<MicroblogThemeViewController> me();
  void request(std::uint64_t maxId, bool more);

  std::string themeName_;
  std::vector<MicroblogServiceInfo> circleList_;
  std::string circleId_ = "0";
  std::string circleType_ = "0";
  std::optional<MicroblogServiceInfo> circleInfo_;
  std::shared_ptr<plat::Button> editButton_;
};
