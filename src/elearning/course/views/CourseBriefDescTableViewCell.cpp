#include "elearning/course/views/CourseBriefDescTableViewCell.h"

#include "appframework/NibRegistry.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/SkinManage.h"

std::shared_ptr<CourseBriefDescTableViewCell> CourseBriefDescTableViewCell::cellWithReuseIdentifier(
    const std::string& /*identifier*/) {
  return appfw::NibRegistry::shared().lastObject<CourseBriefDescTableViewCell>(kNibName);
}

void CourseBriefDescTableViewCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<CourseBriefDescTableViewCell>();
    cell->setFrame({{0, 0}, {320, 80}});
    auto title = std::make_shared<plat::Label>(plat::Rect{{15, 10}, {290, 20}});
    title->setFont(plat::Font::systemFont(15));
    auto text = std::make_shared<plat::Label>(plat::Rect{{15, 36}, {290, 36}});
    text->setFont(plat::Font::systemFont(13));
    text->setNumberOfLines(0);
    cell->contentView()->addSubview(title);
    cell->contentView()->addSubview(text);
    cell->descTitle_ = title;
    cell->descLabel_ = text;
    cell->awakeFromNib();
    return appfw::NibRegistry::Objects{cell};
  });
}

void CourseBriefDescTableViewCell::awakeFromNib() {
  const auto& scheme = SkinManage::shareInstance()->colorScheme();
  if (auto title = descTitle()) {
    title->setTextColor(scheme.elearningTableCellTitleColor);
    title->setText(localStringByKey("lk_details"));
  }
  if (auto text = descLabel()) text->setTextColor(scheme.elearningTableCellSubTitleColor);
}
