#include "elearning/training/views/ZUQExamRankCell.h"

#include "appframework/NibRegistry.h"
#include "platform/ui/Layer.h"

namespace {

std::shared_ptr<plat::Label> label(plat::Rect frame, double size, unsigned rgb,
                                   plat::TextAlignment alignment = plat::TextAlignment::Left) {
  auto view = std::make_shared<plat::Label>(frame);
  view->setFont(plat::Font::systemFont(size));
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
    cell->setFrame({{0, 0}, {320, 60}});
    const auto content = cell->contentView();

    auto badge = std::make_shared<plat::ImageView>(plat::Rect{{15, 18}, {24, 24}});
    auto rank = label({{15, 18}, {24, 24}}, 13, 0xFFFFFF, plat::TextAlignment::Center);
    auto avatar = std::make_shared<plat::ImageView>(plat::Rect{{50, 10}, {40, 40}});
    avatar->layer().setCornerRadius(20);
    avatar->setClipsToBounds(true);
    auto name = label({{100, 10}, {140, 20}}, 15, 0x333333);
    auto score = label({{100, 32}, {140, 18}}, 13, 0x999999);
    auto spent = label({{240, 20}, {65, 20}}, 13, 0x999999, plat::TextAlignment::Right);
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
