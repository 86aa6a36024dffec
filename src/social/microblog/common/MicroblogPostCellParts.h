#pragma once
// The parts a post cell stacks on its card until the shared post views take their place: the
// author row, a post body and the action bar. Each part measures itself without being laid out,
// so a sizing cell gives the same heights a drawn cell takes.
//
//   MicroblogCellPersonRow::getPersonInfoViewHeight();
//   MicroblogCellContentView::getWeiboContentViewHeightWithUIMicroblogInfo(post, pageType);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class UIMicroblogInfo;

// The author row: the author's name.
class MicroblogCellPersonRow : public plat::View {
 public:
  MicroblogCellPersonRow();
  std::string className() const override { return "MicroblogCellPersonRow"; }

  static double getPersonInfoViewHeight();
  void drawPersonInfoWithContentInfo(const UIMicroblogInfo& post, std::uint64_t pageType);
  // The name shown: the post's user name, else the author's uid.
  const std::string& userName() const { return userName_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }

 private:
  std::shared_ptr<plat::Label> nameLabel_;
  std::string userName_;
};

// A post body: the text to show (a share post's own words, else the content).
class MicroblogCellContentView : public plat::View {
 public:
  MicroblogCellContentView();
  std::string className() const override { return "MicroblogCellContentView"; }

  static std::string textOf(const UIMicroblogInfo& post);
  static double getWeiboContentViewHeightWithUIMicroblogInfo(const UIMicroblogInfo& post,
                                                             std::uint64_t pageType);
  void drawWeiboContentViewWithUIMicroblogInfo(const UIMicroblogInfo& post, std::uint64_t pageType);
  const std::shared_ptr<plat::Label>& textLabel() const { return textLabel_; }

 private:
  std::shared_ptr<plat::Label> textLabel_;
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
