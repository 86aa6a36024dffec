/*
 * Supplies the author and body parts of a post cell to MicroblogPostCellPartMakers. install()
 * registers factories and height measurers; a part made by them wraps a detail view and owns a
 * CellListener that passes the view's taps on to the cell's handler. The listener locks its
 * reference to the cell for each tap, so taps that arrive after the cell is gone are dropped.
 */
#include "social/microblog/detail/MicroblogPostCellInstaller.h"

#include "social/microblog/common/MicroBlogBaseCellHandler.h"
#include "social/microblog/common/MicroblogPostCellParts.h"
#include "social/microblog/detail/MicroblogPersonInfoView.h"
#include "social/microblog/postview/MicroblogShareContentButton.h"
#include "social/microblog/postview/MicroblogVoteView.h"
#include "social/microblog/postview/MicroblogWeiboContentView.h"
#include "social/microblog/vote/MicroblogVotePartsInstaller.h"
#include "uikit/richtext/QYVElement.h"

namespace {

// Hands what the parts report to the cell's handler.
class CellListener : public MicroblogPersonInfoViewDelegate,
                     public MicroblogWeiboContentViewDelegate,
                     public MicroblogWeiboTextViewDelegate,
                     public MicroblogShareContentButtonDelegate,
                     public MicroblogVoteViewDelegate {
 public:
  explicit CellListener(MicroblogPostCellPartMakers::Listener cell) : cell_(std::move(cell)) {}

  void onClickAvatarView(std::uint64_t uid) override {
    if (const auto h = handler()) h->userAvatarDidClick(uid);
  }
  void resendMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) override {
    if (const auto h = handler()) h->resendMicroblog(post);
  }
  void deleteMicroblog(const MicroblogPersonContent& content) override {
    // Content that is not a post, such as a comment, is dropped, because the handler's call takes
    // a post.
    const auto* post = std::get_if<std::shared_ptr<UIMicroblogInfo>>(&content);
    if (const auto h = handler(); h && post && *post) h->deleteMicroblog(*post);
  }
  void lookBigImageWithImageArray(const std::vector<MicroBlogImage>& images, long showIndex,
                                  const std::vector<std::shared_ptr<plat::ImageView>>& views) override {
    if (const auto h = handler())
      h->lookBigImageWithImageArray(images, showIndex, {views.begin(), views.end()});
  }
  void clickVideo(const std::shared_ptr<MicroblogVideo>& video) override {
    if (const auto h = handler()) h->clickVideo(video);
  }
  void onClickTopicLink(const std::shared_ptr<QYVTopicElement>& element) override {
    // A null element is ignored rather than read through, as in the two link handlers below.
    if (const auto h = handler(); h && element)
      h->topicDidClick(element->topic, element->GUID, element->linkString);
  }
  void onClickAtFriendLink(const std::shared_ptr<QYVAtFriendElement>& element) override {
    if (const auto h = handler(); h && element) h->atFriendDidClick(element->friendId);
  }
  void onClickUrlLink(const std::shared_ptr<QYVLinkElement>& element) override {
    if (const auto h = handler(); h && element) h->urlLinkDidClick(element->linkText);
  }
  void onClickShareButtonView(const std::shared_ptr<UIMicroblogInfo>& post) override {
    if (const auto h = handler()) h->onClickShareButtonView(post);
  }
  void onClickVoteView(const std::shared_ptr<UIMicroblogInfo>& post) override {
    if (const auto h = handler()) h->onClickVoteView(post);
  }
  void onClickBottomBtn(const std::shared_ptr<UIMicroblogInfo>& post,
                        const std::vector<std::string>& ids) override {
    if (const auto h = handler()) h->onClickBottomBtn(post, ids);
  }

 private:
  // Null when the cell is gone or is not a MicroBlogBaseCellHandler, and the calls above then do
  // nothing. The returned shared_ptr keeps the cell alive while its handler runs.
  std::shared_ptr<MicroBlogBaseCellHandler> handler() const {
    return std::dynamic_pointer_cast<MicroBlogBaseCellHandler>(cell_.lock());
  }
  // Not an owning pointer: if the cell holds the part, and the part this listener, owning the cell
  // in return would close a cycle.
  MicroblogPostCellPartMakers::Listener cell_;
};

class AuthorPart : public MicroblogCellAuthorPart {
 public:
  explicit AuthorPart(MicroblogPostCellPartMakers::Listener cell)
      : listener_(std::make_shared<CellListener>(std::move(cell))),
        row_(std::make_shared<MicroblogPersonInfoView>(plat::Rect{}, listener_)) {
    row_->setBackgroundColor(plat::Color::clearColor());
  }
  plat::ViewPtr view() override { return row_; }
  void draw(const std::shared_ptr<UIMicroblogInfo>& post, std::uint64_t pageType) override {
    row_->drawPersonInfoWithContentInfo(post, pageType);
    // The draw only marks the layout as needed; laying out at once gives the labels and buttons
    // their frames before this returns.
    row_->layoutIfNeeded();
  }
  std::string userName() const override { return row_->nameLabel()->text(); }

 private:
  // Declared before row_ because members are initialised in this order and row_ is built from it.
  // The row keeps only a weak pointer, so without this member the listener would die and taps
  // would go nowhere.
  std::shared_ptr<CellListener> listener_;
  std::shared_ptr<MicroblogPersonInfoView> row_;
};

class BodyPart : public MicroblogCellBodyPart {
 public:
  explicit BodyPart(MicroblogPostCellPartMakers::Listener cell)
      : listener_(std::make_shared<CellListener>(std::move(cell))),
        body_(MicroblogWeiboContentView::initWithDelegate(listener_)) {}
  plat::ViewPtr view() override { return body_; }
  double draw(const std::shared_ptr<UIMicroblogInfo>& post, std::uint64_t pageType) override {
    return body_->drawWeiboContentViewWithUIMicroblogInfo(post, pageType);
  }

 private:
  // Must stay ahead of body_, whose initialiser reads it.
  std::shared_ptr<CellListener> listener_;
  std::shared_ptr<MicroblogWeiboContentView> body_;
};

}  // namespace

void MicroblogPostCellInstaller::install() {
  MicroblogVotePartsInstaller::install();
  MicroblogPostCellPartMakers makers;
  makers.makeAuthor = [](MicroblogPostCellPartMakers::Listener cell) {
    return std::static_pointer_cast<MicroblogCellAuthorPart>(std::make_shared<AuthorPart>(std::move(cell)));
  };
  makers.authorHeight = [] {
    // A throwaway row without a listener is built on each call, so the height follows the fonts of
    // the moment; with fallback fonts 15 and 12 and a font step of 0 it is 41.
    return std::make_shared<MicroblogPersonInfoView>(plat::Rect{},
                                                     std::weak_ptr<MicroblogPersonInfoViewDelegate>())
        ->getPersonInfoViewHeight();
  };
  makers.makeBody = [](MicroblogPostCellPartMakers::Listener cell) {
    return std::static_pointer_cast<MicroblogCellBodyPart>(std::make_shared<BodyPart>(std::move(cell)));
  };
  makers.bodyHeight = [](const std::shared_ptr<UIMicroblogInfo>& post, std::uint64_t pageType) {
    // Measured by a body of its own, laid out like the drawn one.
    return MicroblogWeiboContentView::initWithDelegate(nullptr)->getWeiboContentViewHeightWithUIMicroblogInfo(
        post, pageType);
  };
  // Handed over in one move once all four makers are set, so nothing may be added to makers after
  // it.
  MicroblogPostCellPartMakers::install(std::move(makers));
}
