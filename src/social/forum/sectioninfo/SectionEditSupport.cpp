/*
 * Small helpers for the section editing code: one starts a request, one leaves a page after a late
 * answer and one dresses the submit button.
 */
#include "social/forum/sectioninfo/SectionEditSupport.h"

#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumComponentSettings.h"

namespace section_edit {

ForumSectionInfo requestRecord() {
  ForumSectionInfo record;
  // The approval setting is read anew for each request and sent as 1 or 0, so every edit carries
  // it whatever field it changes.
  record.check = ForumComponentSettings::current().ForumApprovalJoinSection ? 1 : 0;
  return record;
}

void popIfShown(plat::ViewController& page) {
  const auto navigation = page.navigationController();
  if (navigation && navigation->topViewController().get() == &page) navigation->popViewController(true);
}

void styleCommitButton(plat::Button& button) {
  button.setBackgroundImage(ForumComponentHelper::imageNamed(kCommitImage));
  button.setTitle(ForumComponentHelper::localizedString(kCommitTitleKey));
  // Without a configured colour the button keeps the title colour it had.
  if (const auto color = ForumComponentHelper::colorWithKey(kCommitTitleColorKey))
    button.setTitleColor(*color);
  button.titleLabel()->setFont(plat::Font::systemFont(15));
}

}  // namespace section_edit
