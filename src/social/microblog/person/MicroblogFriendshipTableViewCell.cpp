/*
 * Builds and fills a row for one person in a following or fan list. The views are created once
 * with sizes that grow with the font step, and each draw sets the texts and then moves the name
 * and the relation mark. The order inside a draw matters: the mark's text fixes its width, its
 * width fixes its left edge, and that edge limits the name.
 */
#include "social/microblog/person/MicroblogFriendshipTableViewCell.h"

#include "platform/base/TextFormat.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "social/me/sdk/MeUserInterface.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "usercenter/sdk/UCECircleAvatarView.h"

namespace {

std::shared_ptr<plat::Label> skinnedLabel(plat::Rect frame, const char* font, const char* colour) {
  auto label = std::make_shared<plat::Label>();
  label->setFrame(frame);
  label->setBackgroundColor(plat::Color::clearColor());
  // A skin without this font falls back to the 14 point system font, so the label has a font to
  // measure with.
  label->setFont(MicroBlogComponentHelper::fontWithKey(font).value_or(plat::Font::systemFont(14)));
  if (const auto c = MicroBlogComponentHelper::colorWithKey(colour)) label->setTextColor(*c);
  return label;
}

double fontStep() {
  return static_cast<double>(MicroBlogComponentHelper::getFontIndex());
}

}  // namespace

std::shared_ptr<MicroblogFriendshipTableViewCell> MicroblogFriendshipTableViewCell::create() {
  auto cell = std::make_shared<MicroblogFriendshipTableViewCell>();
  // The views are built after construction because drawCellWithInfo uses them without a null test.
  cell->initSubView();
  return cell;
}

double MicroblogFriendshipTableViewCell::getCellHeight() {
  // With a font step of 2 the row is 68 points high. Building and drawing take the step from the
  // same helper, so the labels grow along with the row.
  return 2 * fontStep() + 64;
}

void MicroblogFriendshipTableViewCell::initSubView() {
  MicroBlogBaseTableViewCell::initSubView();
  const double F = fontStep();
  const double h = getCellHeight();
  // A cell that has no width yet is laid out at the screen's width.
  const double width =
      bounds().size.width > 0 ? bounds().size.width : plat::Screen::main().bounds().size.width;
  const auto content = contentView();

  avatarBgImageView_ = std::make_shared<plat::ImageView>();
  avatarBgImageView_->setFrame({4, 0, h, h});
  addSubview(avatarBgImageView_);
  // The picture is inset 9 points on each side of its square holder: at font step 0 the row is 64
  // high and the picture 46 by 46.
  avatarImageView_ = std::make_shared<UCECircleAvatarView>(plat::Rect{9, 9, h - 18, h - 18});
  avatarImageView_->setBackgroundColor(plat::Color::clearColor());
  avatarImageView_->setBorderColor(plat::Color::whiteColor());
  avatarImageView_->setBorderWidth(0);
  avatarBgImageView_->addSubview(avatarImageView_);

  const double holderRight = 4 + h;
  // The avatar's own top (its holder's top plus its inset): the name lines up with the picture,
  // not with the row's top edge.
  const double avatarTop = avatarBgImageView_->frame().origin.y + avatarImageView_->frame().origin.y;
  userNameLabel_ = skinnedLabel({holderRight + 5, avatarTop + 5, 150, F + 17}, "character_14",
                                "microblog_relationship_cell_name");
  content->addSubview(userNameLabel_);
  relationLabel_ = skinnedLabel({holderRight + 5 + 150 + 10, avatarTop + 5, 60, F + 13}, "character_7",
                                "microblog_relationship_cell_relation_title");
  content->addSubview(relationLabel_);
  // The two counts share what is left beside the avatar. On a cell 375 wide at font step 0,
  // holderRight is 68 and each half is (375 - 68 - 5) * 0.5 = 151.
  const double half = (width - holderRight - 5) * 0.5;
  // At font step 0 and avatarTop 9 the name ends at 31, so the counts start at 38 and end at 53,
  // inside the 64 point row.
  const double nameBottom = avatarTop + 5 + F + 17;
  fansNumLabel_ = skinnedLabel({holderRight + 5, nameBottom + 7, half, F + 15}, "character_6",
                               "microblog_relationship_celll_follower_title");
  content->addSubview(fansNumLabel_);
  followersNumLabel_ = skinnedLabel({holderRight + 5 + half, nameBottom + 7, half, F + 15}, "character_6",
                                    "microblog_relationship_celll_follow_title");
  content->addSubview(followersNumLabel_);

  auto line =
      std::make_shared<plat::View>(plat::Rect{10, h - 1, plat::Screen::main().bounds().size.width - 10, 1});
  if (const auto c = MicroBlogComponentHelper::colorWithKey("microblog_relationship_cell_line_color"))
    line->setBackgroundColor(*c);
  content->addSubview(line);
}

void MicroblogFriendshipTableViewCell::drawCellWithInfo(const MicroblogFriendshipUserInfo& info) {
  const double F = fontStep();
  const double holderRight = avatarBgImageView_->frame().origin.x + avatarBgImageView_->frame().size.width;
  const double avatarTop = avatarBgImageView_->frame().origin.y + avatarImageView_->frame().origin.y;
  // A reused cell may still show the mark of its previous person. Since the text is set below only
  // for a mutual follow, it has to be cleared first.
  relationLabel_->setText("");
  avatarImageView_->setAvatarWithUid(info.userID, MicroBlogComponentHelper::imageNamed(kAvatarPlaceholder));
  MeUserInterface::me_setTextWithUid(userNameLabel_, info.userID);
  fansNumLabel_->setText(plat::formatText(MicroBlogComponentHelper::localizedString(kFansKey),
                                          {std::to_string(info.fansNumber)}));
  followersNumLabel_->setText(plat::formatText(MicroBlogComponentHelper::localizedString(kFollowersKey),
                                               {std::to_string(info.idolsNumber)}));
  if (info.isFollowed && info.isFollowedMe)
    relationLabel_->setText(MicroBlogComponentHelper::localizedString(kRelationKey));
  // Measured after the text is final, because the frames below depend on this width.
  const double E = plat::TextMetrics::width(relationLabel_->text(), relationLabel_->font());
  const double screen = plat::Screen::main().bounds().size.width;
  // With a screen of 375 and a mark 40 wide, the mark starts at 315 and ends at 355, which keeps
  // the 20 point margin.
  relationLabel_->setFrame({screen - E - 20, avatarTop + 5, E, F + 13});
  // Takes the mark's new left edge, so it must follow the line above. In the same example at font
  // step 0, the name starts at 73 and is 315 - 68 - 10 = 237 wide, ending 5 points before the
  // mark.
  userNameLabel_->setFrame(
      {holderRight + 5, avatarTop + 5, relationLabel_->frame().origin.x - holderRight - 10, F + 13});
}
