#pragma once
// The screen on which the signed-in user writes a new post for one forum section: a text with
// smileys and mentions, measured against 5000 length units, and up to 9 pictures. The input
// component handles the tool bar, pictures and smileys; the screen owns the text rules, the
// mention table, the posting interval and the sending procedure (picture upload, then the
// synchronous creation, off the main thread). The result reaches the rest of the application only
// through the notifications below; the screen leaves as soon as a post is handed over.
//
// Notifications (default centre, main thread), the object being:
//   "SendPostStart"     the UIForumSendingPostInfo;
//   "CreatePostSuccess" {"sending": the record, "result": the created post's JSON dictionary};
//   "CreatePostFailed"  {"sending", "errorMsg"} (no network, picture upload), or
//                       {"sending", "result": the request's JSON dictionary, "errorMsg"} (creation).
// "SendPostStart" of a record is always delivered before its outcome.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "social/forum/common/ForumPostResending.h"
#include "social/forum/common/UIForumSendingPostInfo.h"
#include "social/forum/editor/ForumInputPictures.h"
#include "social/forum/editor/PostEditorComponent.h"
#include "social/forum/sdk/ForumPostModels.h"
#include "social/forum/sdk/ForumSectionModels.h"

class PostEditorViewController : public plat::ViewController,
                                 public PostEditorComponentDelegate,
                                 public ForumNavHiddenPage,
                                 public ForumPostResending {
 public:
  static constexpr std::size_t kMaxLength = 5000;
  static constexpr std::size_t kTitleWidth = 20;
  static constexpr const char* kSendPostStart = "SendPostStart";
  static constexpr const char* kCreatePostSuccess = "CreatePostSuccess";
  static constexpr const char* kCreatePostFailed = "CreatePostFailed";
  static constexpr const char* kTimingLabel = "论坛UI-创建帖子";
  static constexpr const char* kTimestampKeyFormat = "%llu_timestampkey";
  static constexpr const char* kOnlyImageKey = "ForumCommon.OnlyImagePost.Content";

  PostEditorViewController();
  // initWithSectionId:name:
  PostEditorViewController(const std::string& sectionId, const std::string& sectionName);
  std::string className() const override { return "PostEditorViewController"; }

  ForumSectionInfo sectionInfo;

  const std::shared_ptr<plat::ImageView>& contentView() const { return contentView_; }
  const std::shared_ptr<plat::TextView>& inputAreaView() const { return inputAreaView_; }
  const std::shared_ptr<plat::Label>& maxNumLabel() const { return maxNumLabel_; }
  const std::shared_ptr<plat::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<plat::Button>& editButton() const { return editButton_; }
  const std::vector<plat::Image>& pictureArray() const { return pictureArray_; }
  const std::map<std::string, std::string>& atNamesDictionary() const { return atNamesDictionary_; }
  const std::shared_ptr<PostEditorComponent>& postEditorComponent() const { return postEditorComponent_; }
  bool isNextNavHidden() const { return isNextNavHidden_; }
  void setIsNextNavHidden(bool hidden) override { isNextNavHidden_ = hidden; }

  // Before resend: the text (a plain text view when there is none yet) and the pictures.
  void fillPostContent(const std::vector<plat::Image>& images, const std::string& text);
  // Posts "SendPostStart" and runs the sending procedure for the record off the main thread.
  void resend(const std::shared_ptr<UIForumSendingPostInfo>& record);
  // The same for pages that reach the editor only by its class name (a failed post of the
  // section home): the pictures come as the record holds them.
  void fillPostContentForResend(const std::vector<plat::Value>& imageArr, const std::string& text) override;
  void resendPost(const std::shared_ptr<UIForumSendingPostInfo>& post) override { resend(post); }

  static std::size_t lengthOfContentInPost(const std::string& text);
  // "<uid>_timestampkey".
  static std::string timestampKey(std::uint64_t uid);
  // The mentions' keys turned into their markup, the longest key at each place first; every
  // line feed becomes a carriage return.
  std::string processAtMsg(const std::string& text) const;
  void recordSuccessTimestamp();

  // PostEditorComponentDelegate
  void sendPost(const std::string& text, const std::vector<plat::Image>& images,
                const std::vector<std::uint64_t>& atUids) override;
  void refreshCountLabelAndSendButton(plat::TextView& textView) override;
  void didSelectedAtCompleteWithUserId(std::uint64_t uid, const std::string& userName) override;
  void isHaveImage(const std::vector<plat::Image>& images) override;
  std::string preparePastString(const std::string& text) override;
  void changeViewWithOffset(double /*offset*/) override {}

  void leftHeaderButtonClick();
  void rightHeaderButtonClick();

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  bool shouldAutorotate() const override { return false; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }

 private:
  void initData() {}
  void buildHeader();
  void refreshInputStringCount();
  void setSendButtonCouldBeUse();
  void setSendButtonEnable(bool enabled);
  std::shared_ptr<UIForumSendingPostInfo> createSendingPostInfoWithSendStr(
      const std::string& text, const std::vector<plat::Image>& images);
  void startSending(const std::shared_ptr<UIForumSendingPostInfo>& record);
  void onPostSendWithSending(const std::shared_ptr<UIForumSendingPostInfo>& record);
  void sendNewPost(const std::string& content, const std::string& imageList, const plat::Value& addition,
                   const std::shared_ptr<UIForumSendingPostInfo>& record);
  void showToast(const std::string& text);

  std::shared_ptr<plat::ImageView> contentView_;
  std::shared_ptr<plat::TextView> inputAreaView_;
  std::shared_ptr<plat::Label> maxNumLabel_;
  std::shared_ptr<plat::Label> countLabel_;
  std::shared_ptr<plat::Button> editButton_;
  std::vector<plat::Image> pictureArray_;
  std::string backUpInputStr_;
  std::map<std::string, std::string> atNamesDictionary_;
  std::shared_ptr<PostEditorComponent> postEditorComponent_;
  bool isNextNavHidden_ = false;
};

// Registers "PostEditorViewController" ({"sectionId", "sectionName"}) with the forum screens.
class ForumEditorScreens {
 public:
  static void registerScreens();
};
