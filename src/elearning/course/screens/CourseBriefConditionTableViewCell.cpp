/*
 * Builds the information row in code and registers that builder under the nib name, so
 * cellWithReuseIdentifier makes a new row through the registry. registerNib therefore has to run
 * before the first row is asked for.
 */
#include "elearning/course/screens/CourseBriefConditionTableViewCell.h"

#include "appframework/NibRegistry.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/ui/Font.h"

std::shared_ptr<CourseBriefConditionTableViewCell> CourseBriefConditionTableViewCell::cellWithReuseIdentifier(
    const std::string& /*identifier*/) {
  return appfw::NibRegistry::shared().lastObject<CourseBriefConditionTableViewCell>(kNibName);
}

void CourseBriefConditionTableViewCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<CourseBriefConditionTableViewCell>();
    cell->setFrame({{0, 0}, {320, 88}});
    auto title = std::make_shared<plat::Label>(plat::Rect{{15, 15}, {290, 20}});
    title->setFont(plat::Font::systemFont(15));
    auto info = std::make_shared<plat::Label>(plat::Rect{{15, 48}, {290, 20}});
    info->setFont(plat::Font::systemFont(13));
    cell->contentView()->addSubview(title);
    cell->contentView()->addSubview(info);
    // The cell keeps these labels only weakly; the content view they were added to is what keeps
    // them alive once the builder returns.
    cell->courseBriefTitle_ = title;
    cell->courseBriefInfo_ = info;
    // Called after both outlets are set, since awakeFromNib skips any label it can't find and the
    // row would stay unstyled and untitled.
    cell->awakeFromNib();
    return appfw::NibRegistry::Objects{cell};
  });
}

void CourseBriefConditionTableViewCell::awakeFromNib() {
  const auto& scheme = SkinManage::shareInstance()->colorScheme();
  if (const auto title = courseBriefTitle()) {
    title->setTextColor(scheme.elearningTableCellTitleColor);
    title->setText(localStringByKey("ls_course_infomation"));
  }
  if (const auto info = courseBriefInfo()) info->setTextColor(scheme.elearningTableCellSubTitleColor);
}
