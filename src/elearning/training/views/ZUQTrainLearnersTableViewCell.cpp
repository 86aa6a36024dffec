/*
 * Supplies the learner row's layout in code: registerNib stores the builder, and fromNib later
 * gets a row through the registry, so registration comes first.
 */
#include "elearning/training/views/ZUQTrainLearnersTableViewCell.h"

#include "appframework/NibRegistry.h"
#include "platform/ui/Layer.h"

std::shared_ptr<ZUQTrainLearnersTableViewCell> ZUQTrainLearnersTableViewCell::fromNib() {
  return appfw::NibRegistry::shared().lastObject<ZUQTrainLearnersTableViewCell>(kNibName);
}

void ZUQTrainLearnersTableViewCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<ZUQTrainLearnersTableViewCell>();
    // The frames below are fixed for this size: the avatar spans 15 to 55, the text 65 to 305,
    // leaving 15 at the right.
    cell->setFrame({{0, 0}, {320, 60}});
    auto avatar = std::make_shared<plat::ImageView>(plat::Rect{{15, 10}, {40, 40}});
    avatar->layer().setCornerRadius(20);
    avatar->setClipsToBounds(true);
    auto info = std::make_shared<plat::Label>(plat::Rect{{65, 10}, {240, 40}});
    info->setFont(plat::Font::systemFont(15));
    info->setTextColor(plat::Color::rgb255(51, 51, 51));
    info->setBackgroundColor(plat::Color::clearColor());
    cell->contentView()->addSubview(avatar);
    cell->contentView()->addSubview(info);
    // Connected weakly; the content view keeps both views alive after the builder returns.
    cell->logoImageView_ = avatar;
    cell->infoLabel_ = info;
    return appfw::NibRegistry::Objects{cell};
  });
}
