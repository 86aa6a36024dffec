#pragma once
// The parts a post cell stacks on its card: the author row, a post body and the action bar. Each
// part measures itself without being laid out, so a sizing cell gives the same heights a drawn
// cell takes.
//
//   MicroblogCellPersonRow::getPersonInfoViewHeight();
//   MicroblogCellContentView::getWeiboContentViewHeightWithUIMicroblogInfo(post, pageType);
//
// The real author row and post body live in modules above this one; they install themselves
// through MicroblogPostCellPartMakers, and the row and body views here then host them (taps go to
// the cell's delegate). Until then a plain stand-in draws: the author's name, the post's text.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class MicroblogBaseWeiboCellDelegate;
class UIMicroblogInfo;

// An installed author row.
class MicroblogCellAuthorPart {
 public:
  virtual ~MicroblogCellAuthorPart() = default;
  virtual plat::ViewPtr view() = 0;
  virtual void draw(const std::shared_ptr<UIMicroblogInfo>& post, std::uint64_t pageType) = 0;
  virtual std::string userName() const = 0;
};

// An installed post body; draw answers the height it used.
class MicroblogCellBodyPart {
 public:
  virtual ~MicroblogCellBodyPart() = default;
  virtual plat::ViewPtr view() = 0;
  virtual double draw(const std::shared_ptr<UIMicroblogInfo>& post, std::uint64_t pageType) = 0;
};

struct MicroblogPostCellPartMakers {
  using Listener = std::weak_ptr<MicroblogBaseWeiboCellDelegate>;
  std::function<std::shared_ptr<MicroblogCellAuthorPart>(Listener listener)> makeAuthor;
  std::function<double()> authorHeight;
  std::function<std::shared_ptr<MicroblogCellBodyPart>(Listener listener)> makeBody;
  std::function<double(const std::shared_ptr<UIMicroblogInfo>& post, std::uint64_t pageType)> bodyHeight;

  static MicroblogPostCellPartMakers current();
  // An author needs all of makeAuthor and authorHeight, a body both of its members; a part given
  // only in half keeps the stand-in.
  static void install(MicroblogPostCellPartMakers makers);
  static void reset();
};

// The author row: an installed one, else the author's name.
class MicroblogCellPersonRow : public plat::View {
 public:
  explicit MicroblogCellPersonRow(MicroblogPostCellPartMakers::Listener listener = {});
  std::string className() const override { return "MicroblogCellPersonRow"; }

  static double getPersonInfoViewHeight();
  void drawPersonInfoWithContentInfo(const UIMicroblogInfo& post, std::uint64_t pageType);
  // The name shown: the installed row's, else the post's user name or the author's uid.
  std::string userName() const;
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<MicroblogCellAuthorPart>& part() const { return part_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::Label> nameLabel_;
  std::string userName_;
  std::shared_ptr<MicroblogCellAuthorPart> part_;
};

// A post body: an installed one, else the text to show (a share post's own words, else the
// content).
class MicroblogCellContentView : public plat::View {
 public:
  explicit MicroblogCellContentView(MicroblogPostCellPartMakers::Listener listener = {});
  std::string className() const override { return "MicroblogCellContentView"; }

  static std::string textOf(const UIMicroblogInfo& post);
  static double getWeiboContentViewHeightWithUIMicroblogInfo(const UIMicroblogInfo& post,
                                                             std::uint64_t pageType);
  void drawWeiboContentViewWithUIMicroblogInfo(const UIMicroblogInfo& post, std::uint64_t pageType);
  const std::shared_ptr<plat::Label>& textLabel() const { return textLabel_; }
  const std::shared_ptr<MicroblogCellBodyPart>& part() const { return part_; }

 private:
  std::shared_ptr<plat::Label> textLabel_;
  std::shared_ptr<MicroblogCellBodyPart> part_;
};

// The action bar: forward, comment, praise and favourite buttons with their counts. Each button
// calls its action; the cell decides what a tap does.
class MicroblogCellBottomBar : public plat::View {
 public:
  static constexpr double kHeight = 36;
  struct Actions {
    std::function<void()> forward, comment, praise, favorite;
  };

  explicit MicroblogCellBottomBar(Actions actions);
  std::string className() const override { return "MicroblogCellBottomBar"; }

  void drawBottomView(const UIMicroblogInfo& post);
  void changePraiseImage(bool praised, std::uint32_t praiseNum);
  void changeFavoriteImage(bool favorited, std::uint64_t favoriteNum);

  const std::shared_ptr<plat::Button>& forwardButton() const { return forward_; }
  const std::shared_ptr<plat::Button>& commentButton() const { return comment_; }
  const std::shared_ptr<plat::Button>& praiseButton() const { return praise_; }
  const std::shared_ptr<plat::Button>& favoriteButton() const { return favorite_; }
  bool praised() const { return praised_; }
  bool favorited() const { return favorited_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::Button> forward_, comment_, praise_, favorite_;
  bool praised_ = false;
  bool favorited_ = false;
};
