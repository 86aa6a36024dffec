#pragma once
// The base of the microblog cell-handler chains. A list page keeps the head of its chain and
// hands it every table callback with the section's data (an array of post models, or for the
// detail page's header section the one post model). The base answers one section, no rows,
// height 0 and no header or footer; for an empty data array its cell is the empty-state cell
// ("MicroblogListBaseEmptyCell" with the no-data text), otherwise a plain "BaseCell".
//
// It is the delegate of everything a post shows and answers every tap: which page opens (pushed
// on the controller's navigation, animated, bottom bar hidden), which service is called, which
// notification is posted and which hint shows in the controller's view. The pages it opens are
// made through MicroblogScreenFactory with these arguments:
//
//   "MicroblogPersonHomeViewController"   {"userId"}
//   "MicroblogThemeViewController"        {"themeName", "circleId", "circleType"}
//   "MicroBlogDetailViewController"       {"microblogId", "uiMicroblog"}
//   "MicroBlogVoteDetailViewController"   {"uiMicroblog", "selectedIds"}
//   "MicroBlogEditViewController"         {"forwardMicroblog", "userId", "userName"} to forward,
//                                         {"commentMicroblog"} to comment
//
// and each gets the controller's organisation pair when it is a microblog page.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"
#include "social/microblog/common/MicroBlogImage.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"

class MicroblogBaseViewController;
class MicroblogVideo;
class UIMicroblogInfo;

// What a post cell tells its handler.
class MicroblogBaseWeiboCellDelegate {
 public:
  virtual ~MicroblogBaseWeiboCellDelegate() = default;
  virtual void origionalInfoClick(const std::shared_ptr<UIMicroblogInfo>& /*root*/) {}
  virtual void forwardMicroblog(const std::shared_ptr<UIMicroblogInfo>& /*post*/,
                                const std::string& /*userName*/) {}
  virtual void commentMicroblog(const std::shared_ptr<UIMicroblogInfo>& /*post*/) {}
  // `countChange` is what the cell did to the shown count with the toggle; a refusal undoes it.
  virtual void favoriteMicroBlog(const std::shared_ptr<UIMicroblogInfo>& /*post*/,
                                 const std::string& /*userName*/, std::int64_t /*countChange*/) {}
  virtual void praiseMicroblog(const std::shared_ptr<UIMicroblogInfo>& /*post*/) {}
  virtual void onClickLBSAddressBtn(const std::shared_ptr<UIMicroblogInfo>& /*post*/) {}
};

class MicroBlogBaseCellHandler : public MicroblogBaseWeiboCellDelegate,
                                 public QYVMultiPhotoControllerActionDelegate,
                                 public std::enable_shared_from_this<MicroBlogBaseCellHandler> {
 public:
  static constexpr const char* kBaseCellIdentifier = "BaseCell";
  static constexpr const char* kEmptyCellIdentifier = "MicroblogListBaseEmptyCell";
  static constexpr const char* kNoDataKey = "Microblog_Common_No_Data_Now";
  // The page types: 3 is the post detail page, whose section 0 holds one post.
  static constexpr long kDetailPageType = 3;

  static constexpr const char* kPersonHomeScreen = "MicroblogPersonHomeViewController";
  static constexpr const char* kThemeScreen = "MicroblogThemeViewController";
  static constexpr const char* kDetailScreen = "MicroBlogDetailViewController";
  static constexpr const char* kVoteDetailScreen = "MicroBlogVoteDetailViewController";
  static constexpr const char* kEditScreen = "MicroBlogEditViewController";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  static constexpr const char* kLocationPage = "cmp://rar.od.irodov.lbs/LatLngLocation";

  static constexpr const char* kCmpFailedKey = "MicroBlog_CMP_Failse";
  static constexpr const char* kVoteClosedKey = "Microblog_Vote_DeadLineForbid";
  static constexpr const char* kVoteNothingChosenKey =
      "MicroBlogVoteDetailViewController_nonSelectedVoteOption";
  static constexpr const char* kVoteSuccessKey = "MicroBlogVoteDetailViewController_vote_success";
  static constexpr const char* kDeletedKey = "MicroBlogEditDecorator.deleteMicroBlog2";
  static constexpr const char* kPraiseEvent = "microblog_praise_microblog";
  static constexpr const char* kCancelPraiseEvent = "microblog_cancelPraise_microblog";
  static constexpr const char* kCancelPraiseOperation = "microblog_cancel_praise_microblog";

  MicroBlogBaseCellHandler(const std::shared_ptr<plat::ViewController>& controller,
                           std::shared_ptr<MicroBlogBaseCellHandler> nextHandler, long pageType)
      : controller_(controller), next_(std::move(nextHandler)), pageType_(pageType) {}
  MicroBlogBaseCellHandler(const std::shared_ptr<plat::ViewController>& controller,
                           std::shared_ptr<MicroBlogBaseCellHandler> nextHandler)
      : MicroBlogBaseCellHandler(controller, std::move(nextHandler), 0) {}
  virtual ~MicroBlogBaseCellHandler() = default;

  std::shared_ptr<plat::ViewController> controller() const { return controller_.lock(); }
  const std::shared_ptr<MicroBlogBaseCellHandler>& nextHandler() const { return next_; }
  long pageType() const { return pageType_; }

  virtual long numberOfSectionsInTableView(plat::TableView& tableView, const plat::Value& data);
  virtual long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data);
  virtual double heightForHeaderInSection(plat::TableView& tableView, long section, const plat::Value& data);
  virtual double heightForFooterInSection(plat::TableView& tableView, long section, const plat::Value& data);
  virtual double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                         const plat::Value& data);
  virtual plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                       const plat::Value& data);
  virtual void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                       const plat::Value& data);

  // ---- taps on a post's parts
  void onClickAvatarView(std::uint64_t uid) { userAvatarDidClick(uid); }
  virtual void userAvatarDidClick(std::uint64_t uid);
  // A mention's friend id, read as an integer uid.
  virtual void atFriendDidClick(const std::string& friendId);
  // A topic as the text shows it ("#name#"), the scope id and type of the post it is in.
  virtual void topicDidClick(const std::string& topic, const std::string& guid,
                             const std::string& linkString);
  virtual void urlLinkDidClick(const std::string& linkText);
  virtual void onClickShareButtonView(const std::shared_ptr<UIMicroblogInfo>& post);
  virtual void onClickVoteView(const std::shared_ptr<UIMicroblogInfo>& post);
  virtual void onClickBottomBtn(const std::shared_ptr<UIMicroblogInfo>& post,
                                const std::vector<std::string>& selectedOptionIdArray);
  virtual void clickVideo(const std::shared_ptr<MicroblogVideo>& video);
  virtual void resendMicroblog(const std::shared_ptr<UIMicroblogInfo>& post);
  // After the author row's confirmation.
  virtual void deleteMicroblog(const std::shared_ptr<UIMicroblogInfo>& post);
  void deleteSuccessMicroblog(const std::shared_ptr<UIMicroblogInfo>& post, const plat::ViewPtr& view);

  // The photo browser over the post's pictures (full size, with the thumbnails while they load),
  // opened at the tapped one; kept until the next one replaces it.
  void lookBigImageWithImageArray(const std::vector<MicroBlogImage>& images, long showIndex,
                                  const std::vector<plat::ViewPtr>& imageViews) {
    jumpToLookBigImage(images, showIndex, imageViews);
  }
  virtual void jumpToLookBigImage(const std::vector<MicroBlogImage>& images, long showIndex,
                                  const std::vector<plat::ViewPtr>& imageViews);
  const std::shared_ptr<QYVMultiPhotoController>& multiPhotoController() const {
    return multiPhotoController_;
  }
  bool answers(Method method) const override {
    return method == Method::Close || method == Method::SingleClick || method == Method::LongPress;
  }
  void closeQYVMultiPhotoController(QYVMultiPhotoController& browser) override;
  void singleClickForQYVMultiPhotoController(long index) override;
  void longPressForQYVMultiPhotoController(long index) override;

  // ---- the post cell's taps
  void origionalInfoClick(const std::shared_ptr<UIMicroblogInfo>& root) override;
  void forwardMicroblog(const std::shared_ptr<UIMicroblogInfo>& post, const std::string& userName) override;
  void commentMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) override;
  void favoriteMicroBlog(const std::shared_ptr<UIMicroblogInfo>& post, const std::string& userName,
                         std::int64_t countChange) override;
  // The cell has already moved the count; this flips the state and tells the server. A failed
  // request puts the state and the count back and tells the other lists.
  void praiseMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) override;
  void onClickLBSAddressBtn(const std::shared_ptr<UIMicroblogInfo>& post) override;

 protected:
  std::shared_ptr<MicroblogBaseViewController> microblogController() const;
  std::uint64_t orgId() const;
  std::uint64_t vOrgId() const;
  // Pushes the page (with the controller's pair) on the controller's navigation.
  void push(const plat::ViewControllerPtr& page) const;
  void showHint(const std::string& key) const;
  plat::Value sourceContext() const;

 private:
  std::weak_ptr<plat::ViewController> controller_;
  std::shared_ptr<MicroBlogBaseCellHandler> next_;
  long pageType_ = 0;
  std::shared_ptr<QYVMultiPhotoController> multiPhotoController_;
};
