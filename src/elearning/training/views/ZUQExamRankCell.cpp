/*
 * Supplies the ranking row's layout in code and refits its text columns to the real row size.
 * registerNib stores the builder, and fromNib gets a row through the registry, so registration
 * comes first. The builder's frames assume a row of 320 by 56; layoutSubviews then moves the name,
 * score and time, while badge, rank number and avatar keep the frames they were built with.
 */
#include "elearning/training/views/ZUQExamRankCell.h"

#include <algorithm>

#include "appframework/NibRegistry.h"
#include "platform/ui/Layer.h"

namespace {

std::shared_ptr<plat::Label> label(plat::Rect frame, double size, unsigned rgb,
                                   plat::TextAlignment alignment = plat::TextAlignment::Left) {
  auto view = std::make_shared<plat::Label>(frame);
  view->setFont(plat::Font::systemFont(size));
  // Red is taken without a mask, so rgb must not exceed 0xFFFFFF. 0x666666 gives 102 for all three
  // parts.
  view->setTextColor(plat::Color::rgb255(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                                         static_cast<int>(rgb & 0xFF)));
  view->setTextAlignment(alignment);
  view->setBackgroundColor(plat::Color::clearColor());
  return view;
}

}  // namespace

std::shared_ptr<ZUQExamRankCell> ZUQExamRankCell::fromNib() {
  return appfw::NibRegistry::shared().lastObject<ZUQExamRankCell>(kNibName);
}

void ZUQExamRankCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<ZUQExamRankCell>();
    cell->setFrame({{0, 0}, {320, 56}});
    const auto content = cell->contentView();

    auto badge = std::make_shared<plat::ImageView>(plat::Rect{{15, 16}, {24, 24}});
    // Same frame as the badge and added after it, so the number is drawn on top.
    auto rank = label({{15, 16}, {24, 24}}, 13, 0xFFFFFF, plat::TextAlignment::Center);
    auto avatar = std::make_shared<plat::ImageView>(plat::Rect{{50, 8}, {40, 40}});
    // Half of the 40 point side, which together with clipping makes the avatar a circle.
    avatar->layer().setCornerRadius(20);
    avatar->setClipsToBounds(true);
    auto name = label({{100, 18}, {80, 20}}, 15, 0x333333);
    auto score = label({{180, 18}, {50, 20}}, 14, 0x333333, plat::TextAlignment::Right);
    auto spent = label({{260, 18}, {50, 20}}, 14, 0x666666, plat::TextAlignment::Center);
    for (const plat::ViewPtr& view : {plat::ViewPtr(badge), plat::ViewPtr(rank), plat::ViewPtr(avatar),
                                      plat::ViewPtr(name), plat::ViewPtr(score), plat::ViewPtr(spent)})
      content->addSubview(view);

    cell->rankBackView_ = badge;
    cell->rankLabel_ = rank;
    cell->userImage_ = avatar;
    cell->nameLabel_ = name;
    cell->infoLabel_ = score;
    cell->detailLabel_ = spent;
    return appfw::NibRegistry::Objects{cell};
  });
}

// The score and the time stand in the columns of the list's header, which places them from the
// right edge; the name takes what lies between the avatar and the score.
void ZUQExamRankCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const double width = contentView()->bounds().size.width;
  const double height = contentView()->bounds().size.height;
  // At a width of 320 the time starts at 259 and ends 11 short of the edge, the score starts at
  // 259 - 31 - 50 = 178, and the name gets 178 - 100 - 5 = 73.
  const double timeX = width - 61;
  const double scoreX = timeX - 31 - 50;
  const double top = (height - 20) / 2;
  if (const auto spent = detailLabel()) spent->setFrame({{timeX, top}, {50, 20}});
  if (const auto score = infoLabel()) score->setFrame({{scoreX, top}, {50, 20}});
  // At widths of 247 and below nothing is left for the name; the lower bound keeps its width from
  // going negative.
  if (const auto name = nameLabel()) name->setFrame({{100, top}, {std::max(0.0, scoreX - 100 - 5), 20}});
}
