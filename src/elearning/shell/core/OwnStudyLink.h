#pragma once
// The way on from a page that tells a learner he is in no training while the deployment names no
// web site to enrol at: his own learning (the study home's 我的学习), where the open courses he
// enrolled in, began and finished are listed, and the open courses one tap away. A tip shows it
// as a link; the page that shows the tip opens it here.

#include <string>
#include <string_view>

#include "platform/ui/ViewController.h"

class OwnStudyLink {
 public:
  // The study home, which the link opens on its 我的学习 side.
  static constexpr const char* kAddress = "cmp://com.jw.zuq.elearning/main";
  static constexpr const char* kShowOwnStudy = "showMystudy";
  // The tip's second line, the link in it (the label and the bar's page read the same markup):
  // `around` is its words from the strings table, "%@" where the link goes, and `words` the link's
  // own, the study home's name for that side (its table's "lk_my_study").
  static std::string markup(std::string_view around, std::string_view words);

  // Opens his own learning over the screen the tip is on when the address is this link's: the
  // study home on its 我的学习 side (under the bar that leads back), pushed on that screen's
  // navigation, or, for a screen presented on its own, on its presenter's once it has closed.
  // False for any other address, which is left to its handler.
  static bool open(const std::string& url, const plat::ViewControllerPtr& from);
};
