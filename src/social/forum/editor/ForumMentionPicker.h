#pragma once
// Opening the page on which the user picks a person to mention, for both input components:
// the IM contact picker when the forum is set so ("ForumAtListIsIMStyle"), else the section's
// member list in mention mode. The page is pushed, animated, with the bottom bar hidden, on the
// host page's navigation controller; nothing is pushed (and a line is logged) when no page can
// be had.

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"
#include "social/forum/common/ForumSelectAtPersonMethods.h"
#include "social/forum/editor/SelectAtMemberDelegate.h"

class ForumMentionPicker {
 public:
  void open(const plat::ViewControllerPtr& page, const std::string& sectionId,
            const std::shared_ptr<ForumSelectAtPersonDelegate>& imDelegate,
            const std::shared_ptr<SelectAtMemberDelegate>& memberDelegate);
  const std::shared_ptr<ForumSelectAtPersonMethods>& seletedMethods() const { return seletedMethods_; }

 private:
  std::shared_ptr<ForumSelectAtPersonMethods> seletedMethods_;
};
