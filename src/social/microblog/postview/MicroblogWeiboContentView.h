#pragma once
// The body of a post below its author row: rich text, attachment grid, share card and vote card,
// stacked top to bottom. Hosts measure first and then draw; both passes add up the same offsets.
//
//   auto body = MicroblogWeiboContentView::initWithDelegate(handler);
//   body->setFrame({0, y, screenWidth, body->getWeiboContentViewHeightWithUIMicroblogInfo(post, 0)});
//   body->drawWeiboContentViewWithUIMicroblogInfo(post, 0);
//
// The one listener receives every tap: it answers the body's own operations and, when it also
// derives from them, the text's (MicroblogWeiboTextViewDelegate), the share card's
// (MicroblogShareContentButtonDelegate) and the vote card's (MicroblogVoteViewDelegate).
// Page type 3 (the head of the detail page) shows a single picture large; any other value
// shows the list grid. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/postview/MicroblogMultiAttachView.h"
#include "social/microblog/postview/MicroblogShareContentButton.h"
#include "social/microblog/postview/MicroblogVoteView.h"
#include "social/microblog/postview/MicroblogWeiboTextView.h"

class MicroblogWeiboContentViewDelegate {
 public:
  virtual ~MicroblogWeiboContentViewDelegate() = default;
  // A picture of a server post was tapped: the post's pictures, the tapped one's index among
  // them and the grid's picture views in the same order.
  virtual void lookBigImageWithImageArray(const std::vector<MicroBlogImage>& /*images*/, long /*showIndex*/,
                                          const std::vector<std::shared_ptr<plat::ImageView>>& /*views*/) {}
  virtual void clickVideo(const std::shared_ptr<MicroblogVideo>& /*video*/) {}
};

class MicroblogWeiboContentView : public plat::View, public MicroblogMultiAttachViewDelegate {
 public:
  static constexpr double kGap = 15;
  static constexpr double kInset = 10;
  static constexpr std::uint64_t kDetailHeadPage = 3;
  static constexpr long long kSmallPictureSize = 160;
  static constexpr long long kBigPictureSize = 960;

  static std::shared_ptr<MicroblogWeiboContentView> initWithDelegate(
      const std::shared_ptr<MicroblogWeiboContentViewDelegate>& listener);
  explicit MicroblogWeiboContentView(const std::shared_ptr<MicroblogWeiboContentViewDelegate>& listener);
  std::string className() const override { return "MicroblogWeiboContentView"; }

  double getWeiboContentViewHeightWithUIMicroblogInfo(const std::shared_ptr<UIMicroblogInfo>& post,
                                                      std::uint64_t pageType);
  double drawWeiboContentViewWithUIMicroblogInfo(const std::shared_ptr<UIMicroblogInfo>& post,
                                                 std::uint64_t pageType);
  // A host that widens the body after drawing (or draws before giving it a width) gets the post
  // drawn again at the new width, so no card keeps the width of an earlier frame.
  void layoutSubviews() override;

  // ---- the steps of both passes
  double getWeiboDocumentViewHeightWithUIMicroblogInfo(const UIMicroblogInfo& post);
  double calculateMultiAttachViewHeightWithUIMicroblog(UIMicroblogInfo& post, std::uint64_t pageType);
  double drawDocument(double top, const UIMicroblogInfo& post);
  double drawMultiView(double y, UIMicroblogInfo& post, std::uint64_t pageType);
  double drawShareContentView(double y, const std::shared_ptr<UIMicroblogInfo>& post);
  double drawVoteView(double y, const std::shared_ptr<UIMicroblogInfo>& post);
  MicroblogAttachList attatches(UIMicroblogInfo& post);
  // Voice and video entries are kept; each picture entry id becomes a MicroBlogImage with its
  // download addresses, its extension and its recorded size from the addition.
  using PostAttachment =
      std::variant<std::shared_ptr<MicroblogAudio>, std::shared_ptr<MicroblogVideo>, std::string>;
  static MicroblogAttachList getAttachArray(const std::vector<PostAttachment>& entries,
                                            const std::string& addition);
  static plat::Size imageSize();
  static std::vector<MicroBlogImage> imageArrayWithAttatches(const MicroblogAttachList& list);

  void multiAttachViewClickImageAtIndex(MicroblogMultiAttachView& view, long index) override;
  void multiAttachViewClickVideo(MicroblogMultiAttachView& view,
                                 const std::shared_ptr<MicroblogVideo>& video) override;

  std::shared_ptr<MicroblogWeiboContentViewDelegate> contentViewDelegate() const {
    return contentViewDelegate_.lock();
  }
  const std::shared_ptr<MicroblogWeiboTextView>& weiboTextView() const { return weiboTextView_; }
  const std::shared_ptr<MicroblogMultiAttachView>& attachView() const { return attachView_; }
  const std::shared_ptr<MicroblogShareContentButton>& shareView() const { return shareView_; }
  const std::shared_ptr<MicroblogVoteView>& voteView() const { return voteView_; }
  const MicroblogAttachList& attachArray() const { return attachArray_; }
  const std::shared_ptr<UIMicroblogInfo>& uiMicroblog() const { return uiMicroblog_; }

 private:
  static bool hasVote(const UIMicroblogInfo& post);

  std::weak_ptr<MicroblogWeiboContentViewDelegate> contentViewDelegate_;
  std::shared_ptr<MicroblogWeiboTextView> weiboTextView_;
  std::shared_ptr<MicroblogMultiAttachView> attachView_;
  std::shared_ptr<MicroblogShareContentButton> shareView_;
  std::shared_ptr<MicroblogVoteView> voteView_;
  MicroblogAttachList attachArray_;
  std::shared_ptr<UIMicroblogInfo> uiMicroblog_;
  std::uint64_t drawnPageType_ = 0;
  double drawnWidth_ = 0;
};
