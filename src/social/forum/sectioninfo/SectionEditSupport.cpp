#include "social/forum/sectioninfo/SectionEditSupport.h"

#include "platform/ui/NavigationController.h"
#include "social/forum/common/ForumComponentSettings.h"

namespace section_edit {

ForumSectionInfo requestRecord() {
  ForumSectionInfo record;
  record.check = ForumComponentSettings::current().ForumApprovalJoinSection ? 1 : 0;
  return record;
}

void popIfShown(plat::ViewController& page) {
  const auto navigation = page.navigationController();
  if (navigation && navigation->topViewController().get() == &page) navigation->popViewController(true);
}

}  // namespace section_edit
