#pragma once
// The one page on which a user writes for the microblog: a new post (type 0), a forward (1), a
// comment (2), a reply to a comment (3), a post on a topic or with given text (4), and through
// its subclass MicroBlogShareEditViewController a share (5). The page owns the text: its first
// content, its drafts, the mention name table and the weighted length; the decorator below it
// owns pictures, recordings, the vote and the tools. Posts, topic posts, forwards and shares go
// to the send target of the page's organisation and the page closes at once; comments and
// replies go to the comment service while the page waits.
//
//   auto page = MicroBlogEditViewController::initForCommentMicroblog(post.microblog);
//   page->setOrgId(orgId);
//   page->setVOrgId(vOrgId);
//   navigation->pushViewController(page, true);
//
// While the user writes the text view shows display names ("@name", or "@name(uid)" when two
// people share a name); the stored form puts "<M uid>@name</M>" back in and turns line breaks
// into "\r". Main thread only.
//
// Screens (MicroblogScreenFactory, after registerScreens()) under "MicroBlogEditViewController":
//   {}                                                  a new post
//   {"content"}                                         a post with given text
//   {"topicName"}                                       a post on a topic
//   {"forwardMicroblog", "userId", "userName"}          a forward of a UIMicroblogInfo
//   {"commentMicroblog"}                                a comment on a UIMicroblogInfo
//   {"replyMicroblog", "replyComment", "userId", "userName"}
//                                                       a reply: the post and a UICommentInfo
// each with optional "orgId", "vOrgId" and "circleInfo" (a MicroblogServiceInfo dictionary).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "social/interaction/CmtIrtCommentModels.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/composeinput/MicroBlogEditDecorator.h"
#include "social/microblog/composeinput/MicroblogEditAttachView.h"
#include "social/microblog/publish/MicroblogUserCircleListViewController.h"
#include "social/microblog/service/MicroblogInfo.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/service/MicroblogServiceInfo.h"
#include "social/microblog/vote/MicroblogEditVoteView.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"

// Where the page hands what the send manager publishes in the background. The default is the
// send manager of the page's organisation pair; tests put a recorder in its place.
class MicroBlogEditSendTarget {
 public:
  virtual ~MicroBlogEditSendTarget() = default;
  virtual void sendWeiboWithEditorState(std::uint64_t orgId, std::uint64_t vOrgId, std::uint64_t editorState,
                                        const std::string& content,
                                        const std::optional<MicroblogGeographyInfo>& geoInfo,
                                        const std::vector<MicroblogLocalAttachment>& attaches,
                                        const std::optional<MicroblogVoteInfo>& voteInfo,
                                        const std::string& rootUserName, std::uint64_t rootUserID,
                                        const std::vector<MicroblogServiceInfo>& selectCircleList,
                                        const std::shared_ptr<UIMicroblogInfo>& rootBlog);
  virtual void sendWeiboWithShareType(std::uint64_t orgId, std::uint64_t vOrgId, const std::string& shareType,
                                      const std::string& content, const std::string& imageId,
                                      const std::string& webUrl, const std::string& cmpUrl,
                                      const std::string& inputContent,
                                      const std::vector<MicroblogServiceInfo>& selectCircleList,
                                      const std::optional<MicroblogGeographyInfo>& geoInfo);

  static std::shared_ptr<MicroBlogEditSendTarget> current();
  // nullptr puts the send managers back (also done by the process reset).
  static void setCurrent(std::shared_ptr<MicroBlogEditSendTarget> target);
};

class MicroBlogEditViewController : public MicroblogBaseViewController,
                                    public plat::ScrollViewDelegate,
                                    public plat::AlertViewDelegate,
                                    public MicroBlogEditDecoratorDelegate,
                                    public MicroblogUserCircleListViewControllerDelegate,
                                    public MicroblogEditAttachViewDelegate,
                                    public QYVMultiPhotoControllerActionDelegate,
                                    public MicroblogEditVoteViewDelegate {
 public:
  enum EditType : std::uint64_t {
    kNewPost = 0,
    kForward = 1,
    kComment = 2,
    kReply = 3,
    kTopic = 4,
    kShare = 5
  };

  static constexpr const char* kScreenName = "MicroBlogEditViewController";
  static constexpr std::uint64_t kLongLimit = 2000;
  static constexpr std::uint64_t kShortLimit = 140;
  // Tool panel bits: pictures, smileys, mentions, topics, more functions.
  static constexpr std::uint64_t kFullTools = 54;
  static constexpr std::uint64_t kShortTools = 20;
  static constexpr std::uint64_t kMentionTool = 8;

  static constexpr double kStatusBarHeight = 51;
  static constexpr double kStatusBarWithCircleHeight = 82;
  static constexpr double kBottomBarHeight = 44;
  static constexpr double kNavigationBottom = 64;
  static constexpr double kTextTop = 74;
  static constexpr double kGridGap = 25;
  static constexpr double kVoteGap = 5;
  static constexpr double kQuoteHeight = 56;
  static constexpr double kVoteHeight = 70;
  static constexpr std::size_t kCircleTitleUnits = 8;

  // Title keys.
  static constexpr const char* kNewTitleKey = "MicroBlogEditDecorator.init";
  static constexpr const char* kForwardTitleKey = "MicroBlogEditDecorator.ForForwardMicroblog1";
  static constexpr const char* kCommentTitleKey = "MicroBlogEditDecorator.ForCommentMicroblog1";
  // Status bar.
  static constexpr const char* kLocationTitleKey = "MicroBlogEditDecorator.MicroBlogSendLocation";
  static constexpr const char* kNoLocationKey = "MicroblogEditViewController.NotShowLocation";
  static constexpr const char* kNoCircleKey = "Microblog_Common_Open";
  static constexpr const char* kCircleImage = "social_publish_icon_square";
  static constexpr const char* kLocationImage = "social_publish_icon_position";
  static constexpr const char* kLocationComponent = "rar.od.irodov.lbs";
  static constexpr const char* kLocationPage = "cmp://rar.od.irodov.lbs/SearchLocation";
  static constexpr const char* kLocationNotification = mb_notification::kEditLBSLocation;
  // Sending.
  static constexpr const char* kLoginPage = "cmp://com.jw.vqj.uc_component/login?show_type=1";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  static constexpr const char* kTooLongTitleKey = "MicroBlogEditDecorator.prepareMicroBlogText2";
  static constexpr const char* kTooLongMessageKey = "MicroBlogEditDecorator.prepareMicroBlogText1";
  static constexpr const char* kTooLongButtonKey = "MicroBlogEditDecorator.prepareMicroBlogText3";
  static constexpr const char* kAttachOnlyContentKey = "MicroBlogEditDecorator.onMicroBlogSend";
  static constexpr const char* kEmptyForwardKey = "MicroBlogEditDecorator.ForForwardMicroblogContent";
  static constexpr const char* kCellularTitleKey = "MicroblogEditViewController_SetNet";
  static constexpr const char* kCellularMessageKey = "MicroblogEditViewController_Alert_NoWifi";
  static constexpr const char* kCancelKey = "MicroBlogDetailViewController.onMore1";
  static constexpr const char* kConfirmKey = "MicroBlogEditDecorator.chatInputViewTakePic4";
  static constexpr const char* kGoBackMessageKey = "MicroblogEditViewController_GoBack_Alert";
  static constexpr const char* kCommentedKey = "MicroBlogEditDecorator.commentMicroBlog";
  static constexpr const char* kRepliedKey = "MicroBlogEditDecorator.replyComment";
  static constexpr const char* kReplyPrefixKey = "MicroBlogEditDecorator.showCommentMenu1";
  static constexpr const char* kSendOperation = "microblog_send_microblog";
  static constexpr const char* kForwardOperation = "microblog_forward_microblog";
  static constexpr const char* kCommentOperation = "microblog_comment_microblog";
  static constexpr const char* kForwardRecord = "微博-转发微博";
  static constexpr const char* kCommentRecord = "微博-评论微博";
  static constexpr const char* kReplyRecord = "微博-回复评论";
  static constexpr std::int64_t kRecordThreshold = 2000;
  static constexpr const char* kNewCommentNotification = mb_notification::kAddNewComment;
  static constexpr const char* kBrowserDeleteImage = "social_favorite_icon_delete.png";
  static constexpr const char* kNewPostDraftKey = "0";
  static constexpr const char* kMentionFormat = "<M %llu>@%@</M>";
  // Skin keys.
  static constexpr const char* kBackgroundColorKey = "color_7";
  static constexpr const char* kCounterColorKey = "color_4";
  static constexpr const char* kCounterOverColorKey = "microblog_edit_count_over_color";
  static constexpr const char* kTextColorKey = "microblog_editview_inputview_text_color";
  static constexpr const char* kSmallFontKey = "character_5";
  static constexpr const char* kTextFontKey = "character_13";
  static constexpr double kTextFontFallbackSize = 15;
  static constexpr const char* kStatusButtonColorKey = "color_10";
  static constexpr const char* kStatusButtonBorderKey = "color_9";

  // ---- constructors (each ends with initData)
  static std::shared_ptr<MicroBlogEditViewController> init();
  static std::shared_ptr<MicroBlogEditViewController> initForCreateNewMicroblog() { return init(); }
  // "%@ ", or the text itself when it is blank.
  static std::shared_ptr<MicroBlogEditViewController> initWithContent(const std::string& content);
  // "#%@#".
  static std::shared_ptr<MicroBlogEditViewController> initNewTopicMicroblog(const std::string& topicName);
  static std::shared_ptr<MicroBlogEditViewController> initForForwardMicroblogNew(
      const std::shared_ptr<UIMicroblogInfo>& post, std::uint64_t uid, const std::string& userName);
  static std::shared_ptr<MicroBlogEditViewController> initForCommentMicroblog(const MicroblogInfo& post);
  static std::shared_ptr<MicroBlogEditViewController> initForReplyWithMicroblog(const MicroblogInfo& post,
                                                                                const CmtIrtComment& comment,
                                                                                std::uint64_t uid,
                                                                                const std::string& userName);
  // The screen maker of the table above.
  static void registerScreens();

  MicroBlogEditViewController() = default;
  ~MicroBlogEditViewController() override;
  std::string className() const override { return "MicroBlogEditViewController"; }

  // ---- life cycle
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void initNavgationHeader() override;
  void goBack() override;

  // ---- what the opener sets before the page loads
  const std::optional<MicroblogServiceInfo>& circleInfo() const { return circleInfo_; }
  void setCircleInfo(std::optional<MicroblogServiceInfo> info) { circleInfo_ = std::move(info); }
  const std::string& contentOut() const { return contentOut_; }
  void setContentOut(std::string text) { contentOut_ = std::move(text); }

  // ---- state
  std::uint64_t microBlogEditType() const { return microBlogEditType_; }
  std::uint64_t kMaxCreatePostCount() const { return kMaxCreatePostCount_; }
  std::uint64_t toolMask() const;
  const std::string& titleKey() const { return titleKey_; }
  const std::string& topicName() const { return topicName_; }
  const std::string& forwordString() const { return forwordString_; }
  const std::map<std::string, std::string>& atNamesDictionary() const { return atNamesDictionary_; }
  const std::optional<MicroblogGeographyInfo>& geoInfo() const { return geoInfo_; }
  const std::optional<std::vector<MicroblogServiceInfo>>& selectCircleList() const {
    return selectCircleList_;
  }
  bool isSaveDraftsDidDisappear() const { return isSaveDraftsDidDisappear_; }
  const std::string& backUpInputStr() const { return backUpInputStr_; }
  const std::optional<MicroblogInfo>& microblog() const { return microblog_; }
  const std::optional<CmtIrtComment>& comment() const { return comment_; }
  const std::shared_ptr<UIMicroblogInfo>& uiRootMicroblog() const { return uiRootMicroblog_; }
  std::uint64_t uid() const { return uid_; }
  const std::string& userName() const { return userName_; }

  // ---- views
  const std::shared_ptr<plat::TextView>& inputAreaView() const { return inputAreaView_; }
  const std::shared_ptr<plat::ScrollView>& contentScrollView() const { return contentScrollView_; }
  // A forward's quote of the post it forwards ("@author：its words"), under what is written.
  const std::shared_ptr<plat::Label>& forwardQuoteLabel() const { return forwardQuoteLabel_; }
  static std::string forwardQuoteText(const std::string& author, const std::string& content);
  const plat::ViewPtr& statusButtonView() const { return statusButtonView_; }
  const std::shared_ptr<plat::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<plat::Button>& lbsAddressButton() const { return lbsAddressButton_; }
  const std::shared_ptr<plat::Button>& circleSelectButton() const { return circleSelectButton_; }
  const std::shared_ptr<plat::BarButtonItem>& sendButton() const { return sendButton_; }
  const std::shared_ptr<MicroBlogEditDecorator>& microBlogEditDecorator() const {
    return microBlogEditDecorator_;
  }
  const std::shared_ptr<MicroblogEditAttachView>& attachView() const { return attachView_; }
  const std::shared_ptr<MicroblogEditVoteView>& voteView() const { return voteView_; }
  const std::shared_ptr<QYVMultiPhotoController>& multiPhotoController() const {
    return multiPhotoController_;
  }

  // ---- text rules
  void didSelectedAtComplete(std::uint64_t uid, const std::string& userName) override;
  std::string forwardBlog();
  // The first text of a reply.
  std::string replyComment();
  std::string preparePastString(const std::string& text) override;
  std::string processAtMsg(const std::string& text) const;
  static std::uint64_t lengthOfContentInMicroBlog(const std::string& text);
  static void processDeleteSmilelyToTextView(plat::TextView& textView, const std::string& backupString);
  // Ranges in UTF-16 units.
  static std::vector<plat::Range> rangesOfString(const std::string& needle, const std::string& text);
  static bool isMatchRegex(const std::string& text);
  static plat::Range findChar(char16_t character, const std::string& text, plat::Range range);

  // ---- page actions
  void refreshInputStringCount();
  void setSendButtonCouldBeUse();
  void setSendButtonEnable(bool enable);
  void rightHeaderButtonClick();
  void onMicroBlogSend();
  void saveDrafts();
  // Answers false when the store refused to clear the draft.
  bool clearDrafts();
  void popView();
  void swipeUp();
  void resetInputViewWithOffset(double offset);
  virtual void resetSubViewsFrame();
  void reloadAttachViewData();
  void onClickLBSAddressSelectButton();
  void onClickCircleSelectButton();
  void handleEditLBSAddress(const plat::Value& location);
  void handleAppDidBecomeActive();
  void handleAppDidEnterBackground();
  // The grid's list: audio, video, pictures, then "add" while more pictures fit.
  std::vector<plat::Value> attachmentList() const;
  // The list without its trailing add tile, as the send manager takes it.
  std::vector<MicroblogLocalAttachment> attachmentsToSend() const;
  bool isVoteShown() const;

  // ---- decorator
  void changeViewWithOffset(double offset) override;
  void editComponentDidSendMicroBlog(const std::string& text) override;
  void refreshCountLabelAndSendButton(plat::TextView& textView) override;
  void isHaveImage(const std::vector<plat::Image>& pictures) override;
  void endRecordAudio(const std::shared_ptr<MicroblogAudio>& audio) override;
  void endRecordVideo(const std::shared_ptr<MicroblogVideo>& video) override;
  void endVote(const MicroblogVoteInfo& vote) override;
  // ---- grid
  using MicroBlogEditDecoratorDelegate::answers;
  bool answers(MicroblogEditAttachViewDelegate::Method) const override { return true; }
  void addImage() override;
  void clickImageAtIndex(unsigned long index) override;
  void deleteImageAtIndex(unsigned long index) override;
  void clickAudio() override;
  void deleteAudio() override;
  void clickVideo() override;
  void deleteVideo() override;
  void onChangeHeight() override;
  // ---- vote card
  void clickVoteView() override;
  bool answersOnDeleteVote() const override { return true; }
  void onDeleteVote() override;
  // ---- picture browser
  bool answers(QYVMultiPhotoControllerActionDelegate::Method) const override { return true; }
  void closeQYVMultiPhotoController(QYVMultiPhotoController& controller) override;
  void singleClickForQYVMultiPhotoController(long index) override;
  void removePhotoSyncForQYVMultiPhotoController(long index) override;
  // ---- circle picker
  void selectCircleWithArray(const std::vector<MicroblogServiceInfo>& circles) override;
  // ---- scroll area and alerts
  void scrollViewWillBeginDecelerating(plat::ScrollView& scrollView) override;
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

 protected:
  // The share composer's constructor starts from the plain page.
  void initData();
  void setEditType(std::uint64_t type) { microBlogEditType_ = type; }
  void setLimit(std::uint64_t limit) { kMaxCreatePostCount_ = limit; }
  void setTitleKey(std::string key) { titleKey_ = std::move(key); }
  // Posting of types 0, 4 and 5 once the checks passed.
  virtual void sendMicroBlog(const std::string& content);
  std::shared_ptr<MicroBlogEditViewController> self();

 private:
  static constexpr long kGoBackAlertTag = 1;
  static constexpr long kTooLongAlertTag = 2;

  void initContentView();
  void createStatusView();
  void createInputView();
  std::shared_ptr<plat::Button> statusButton(const std::string& title, const std::string& image);
  std::string initialText();
  std::string draftKey() const;
  bool isLong() const { return microBlogEditType_ == kNewPost || microBlogEditType_ == kTopic; }
  bool hasStatusButtons() const { return microBlogEditType_ != kComment && microBlogEditType_ != kReply; }
  bool hasAttachments() const { return !attachmentsToSend().empty(); }
  std::size_t recordingCount() const;
  void preSendMicroBlog(const std::string& content);
  void sendMicroBlogOrOthersWithState(const std::string& content);
  void forwardMicroBlog(const std::string& content);
  void commentMicroBlog(const std::string& content);
  // Sends a reply under the comment.
  void replyComment(const std::string& content);
  void sendComment(CmtIrtPostComment body, const char* record, const char* successKey,
                   const std::string& postId);
  void showGoBackQuestion();
  void showBrowser(long page);
  // A display name for the person, entered in the name table.
  std::string addMention(std::uint64_t uid, const std::string& name);
  void layoutStatusButtons();

  std::optional<MicroblogServiceInfo> circleInfo_;
  std::uint64_t microBlogEditType_ = kNewPost;
  std::shared_ptr<plat::TextView> inputAreaView_;
  std::shared_ptr<plat::ScrollView> contentScrollView_;
  std::optional<std::vector<MicroblogServiceInfo>> selectCircleList_;
  plat::ViewPtr statusButtonView_;
  std::shared_ptr<MicroBlogEditDecorator> microBlogEditDecorator_;
  std::uint64_t kMaxCreatePostCount_ = kLongLimit;
  std::optional<MicroblogGeographyInfo> geoInfo_;
  std::shared_ptr<plat::Label> countLabel_;
  std::string backUpInputStr_;
  std::map<std::string, std::string> atNamesDictionary_;
  std::optional<MicroblogInfo> microblog_;
  std::uint64_t uid_ = 0;
  std::string userName_;
  std::optional<CmtIrtComment> comment_;
  std::string topicName_;
  std::string forwordString_;
  std::shared_ptr<plat::Button> lbsAddressButton_;
  std::shared_ptr<plat::Button> circleSelectButton_;
  bool isEdit_ = false;
  bool isSaveDraftsDidDisappear_ = true;
  std::shared_ptr<MicroblogEditAttachView> attachView_;
  std::shared_ptr<MicroblogEditVoteView> voteView_;
  std::shared_ptr<QYVMultiPhotoController> multiPhotoController_;
  std::string contentOut_;
  std::shared_ptr<UIMicroblogInfo> uiRootMicroblog_;
  plat::ViewPtr forwardQuoteView_;
  std::shared_ptr<plat::Label> forwardQuoteLabel_;
  std::string titleKey_ = kNewTitleKey;
  std::shared_ptr<plat::BarButtonItem> sendButton_;
  plat::KeyValueObservationController observations_;
};
