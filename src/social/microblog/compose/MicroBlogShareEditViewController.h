#pragma once
// The composer of a share: a card pointing at a web page or a component page (picture, title,
// source line) under a short text of the user's own. It keeps the composer's text rules, counter,
// tools, circle and location buttons and leaving; it has no pictures, recordings, vote or drafts,
// and its send button is enabled also with an empty text.
//
//   auto page = MicroBlogShareEditViewController::initWithSource(source, title, imageId, webUrl, cmpUrl);
//
// Screen "MicroBlogShareEditViewController" (after registerScreens()):
//   {"source", "title", "imageId", "webUrl", "cmpUrl"} with optional "orgId" and "vOrgId".

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/microblog/compose/MicroBlogEditViewController.h"

class MicroBlogShareEditViewController : public MicroBlogEditViewController {
 public:
  static constexpr const char* kShareScreenName = "MicroBlogShareEditViewController";
  static constexpr const char* kTitleKey = "MicroBlogShareEditViewController.title";
  static constexpr const char* kCardColorKey = "microblog_shareContentBgColor";
  static constexpr const char* kPlaceholderImage = "weibo_ic_share";
  static constexpr const char* kSourceFontKey = "character_8";
  static constexpr const char* kSourceColorKey = "microblog_cell_glanceNum_color";
  static constexpr double kMinimumTextHeight = 33;
  static constexpr double kCardHeight = 85;
  static constexpr double kCardGap = 10;
  static constexpr int kPictureSize = 160;

  static std::shared_ptr<MicroBlogShareEditViewController> initWithSource(const std::string& source,
                                                                          const std::string& title,
                                                                          const std::string& imageId,
                                                                          const std::string& webUrl,
                                                                          const std::string& cmpUrl);
  static void registerScreens();

  MicroBlogShareEditViewController() = default;
  std::string className() const override { return "MicroBlogShareEditViewController"; }

  void viewDidLoad() override;
  void resetSubViewsFrame() override;

  const std::string& shareSource() const { return shareSource_; }
  void setShareSource(std::string value) { shareSource_ = std::move(value); }
  const std::string& shareTitle() const { return shareTitle_; }
  void setShareTitle(std::string value) { shareTitle_ = std::move(value); }
  const std::string& shareImageId() const { return shareImageId_; }
  void setShareImageId(std::string value) { shareImageId_ = std::move(value); }
  const std::string& shareWebUrl() const { return shareWebUrl_; }
  void setShareWebUrl(std::string value) { shareWebUrl_ = std::move(value); }
  const std::string& shareCmpUrl() const { return shareCmpUrl_; }
  void setShareCmpUrl(std::string value) { shareCmpUrl_ = std::move(value); }
  const plat::ViewPtr& shareContentView() const { return shareContentView_; }
  const std::shared_ptr<plat::ImageView>& sharePictureView() const { return pictureView_; }
  const std::shared_ptr<plat::Label>& shareTitleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::Label>& shareSourceLabel() const { return sourceLabel_; }

 protected:
  void sendMicroBlog(const std::string& content) override;

 private:
  void createShareContentView();

  std::string shareSource_;
  std::string shareTitle_;
  std::string shareImageId_;
  std::string shareWebUrl_;
  std::string shareCmpUrl_;
  plat::ViewPtr shareContentView_;
  std::shared_ptr<plat::ImageView> pictureView_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::Label> sourceLabel_;
};
