/*
 * Builds a row with an avatar and three labels at frames worked out from the screen width, then
 * refits two of the labels for each model. build() sets the fixed anchors, namely the avatar and
 * the content line, and setDataModel() measures the time text and gives the name what is left. The
 * refit starts from those anchors, so a reused cell does not drift from one model to the next.
 */
#include "im/ui/addressbook/AddrBookRecentCell.h"

#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

double lineHeight(double size) {
  return plat::Font::systemFont(size).lineHeight();
}

std::shared_ptr<plat::Label> makeLabel(double size, const char* color, plat::TextAlignment alignment) {
  auto label = std::make_shared<plat::Label>();
  label->setFont(plat::Font::systemFont(size));
  label->setTextColor(IMBundleManager::colorWithKey(color));
  label->setTextAlignment(alignment);
  return label;
}

}  // namespace

// build() must run before setDataModel(), which uses the labels without testing them for null.
std::shared_ptr<AddrBookRecentCell> AddrBookRecentCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<AddrBookRecentCell>(Style::Default, reuseIdentifier);
  cell->build();
  return cell;
}

void AddrBookRecentCell::build() {
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(plat::Color::clearColor());
  contentView()->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  setClipsToBounds(true);
  // Frames rest on the main screen's width at build time, not on the width of the cell.
  const double W = plat::Screen::main().bounds().width();
  headImageView_ = std::make_shared<CircleAvatarView>(plat::Rect{{15, 10}, {40, 40}});
  headImageView_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(headImageView_);
  const plat::Rect avatar = headImageView_->frame();
  nameLable_ = makeLabel(14, "color_1", plat::TextAlignment::Left);
  // The avatar ends at 55, so the name starts at 65 and is W - 75 wide, which leaves 10 points at
  // the right. This width is provisional; setDataModel() narrows it.
  nameLable_->setFrame({{avatar.maxX() + 10, avatar.y()}, {W - avatar.maxX() - 20, lineHeight(14)}});
  contentView()->addSubview(nameLable_);
  const double nameLeft = nameLable_->frame().x();
  contentLable_ = makeLabel(13, "color_4", plat::TextAlignment::Left);
  // Bottom-aligned with the avatar. Its right edge, W - 10, is the anchor from which
  // setDataModel() places the time.
  contentLable_->setFrame({{nameLeft, avatar.maxY() - lineHeight(13)}, {W - nameLeft - 10, lineHeight(13)}});
  contentView()->addSubview(contentLable_);
  timeLable_ = makeLabel(11, "color_4", plat::TextAlignment::Right);
  const double nameCentreY = nameLable_->frame().y() + nameLable_->frame().height() / 2;
  // The smaller time text is centred on the name's line, not aligned with its top. The 80-point
  // width holds until the first model is set.
  timeLable_->setFrame(
      {{contentLable_->frame().maxX() - 80, nameCentreY - lineHeight(11) / 2}, {80, lineHeight(11)}});
  contentView()->addSubview(timeLable_);
}

void AddrBookRecentCell::setDataModel(const AddrBookRecentModel& model) {
  // Keeps its own copy, so the caller's model may go away; the group inside is shared, not copied.
  dataModel_ = model;
  contentLable_->setText(model.contentStr);
  timeLable_->setText(model.timeStr);
  if (model.type == AddrBookRecentModel::kGroup) {
    headImageView_->setGrpAvatarWith(model.group);
    // A null group gives an empty name.
    nameLable_->setText(model.group ? model.group->group().name : "");
  } else if (model.type == AddrBookRecentModel::kPerson) {
    headImageView_->setImageWithUid(model.uid);
    UCUserInterface::setTextWithUid(nameLable_, model.uid);
  }
  // The time text must already be set here, as it is what gets measured. The huge width limit
  // keeps the limit itself from cutting the result.
  const double width = timeLable_->sizeThatFits({1e6, timeLable_->frame().height()}).width;
  const double right = contentLable_->frame().maxX();
  // With W = 375 the right edge is 365, so a 30-point time goes to x 335 and the name gets 335 -
  // 65 - 10 = 260.
  timeLable_->setFrame({{right - width, timeLable_->frame().y()}, {width, timeLable_->frame().height()}});
  const plat::Rect name = nameLable_->frame();
  // The name is resized after the time has moved, because its width is taken from the time's new
  // left edge. It stops at zero when the time leaves no room.
  nameLable_->setFrame(
      {name.origin, {std::max(0.0, timeLable_->frame().x() - name.x() - 10), name.height()}});
}
