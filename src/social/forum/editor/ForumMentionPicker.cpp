/*
 * Chooses between two person pickers by a forum setting, connects the chosen one to its delegate
 * and pushes it on the host page's navigation controller.
 */
#include "social/forum/editor/ForumMentionPicker.h"

#include "foundation/ZXULog.h"
#include "platform/ui/NavigationController.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/editor/ForumInputPictures.h"

void ForumMentionPicker::open(const plat::ViewControllerPtr& page, const std::string& sectionId,
                              const std::shared_ptr<ForumSelectAtPersonDelegate>& imDelegate,
                              const std::shared_ptr<SelectAtMemberDelegate>& memberDelegate) {
  auto navigation = page ? page->navigationController() : nullptr;
  // A missing page, or one outside a navigation controller, ends the call without a log line.
  if (!navigation) return;
  plat::ViewControllerPtr picker;
  if (ForumComponentSettings::current().ForumAtListIsIMStyle) {
    // Made on first use and kept for later calls; the delegate is set only then, so the one from
    // the first call stays.
    if (!seletedMethods_) {
      seletedMethods_ = ForumSelectAtPersonMethods::create();
      seletedMethods_->setDelegate(imDelegate);
    }
    picker = seletedMethods_->getViewController();
  } else {
    picker =
        ForumScreenFactory::create(SelectAtMemberPage::kClassName,
                                   plat::Value::dictionary({{"sectionId", sectionId}, {"isNeedAt", true}}));
    // A page of another class is still pushed, just without the delegate.
    if (auto members = std::dynamic_pointer_cast<SelectAtMemberPage>(picker))
      members->setSelectAtMemberDelegate(memberDelegate);
    if (auto hosting = std::dynamic_pointer_cast<ForumNavHiddenPage>(page))
      hosting->setIsNextNavHidden(false);
  }
  if (!picker) {
    ZXU_LOG_WARN("论坛-没有可用的@人选择页面");
    return;
  }
  picker->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(picker, true);
}
