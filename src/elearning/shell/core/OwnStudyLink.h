#pragma once
// The way on from a page that tells a learner he is in no training while the deployment names no
// web site to enrol at: his own learning (我的学习), where the open courses he enrolled in, began
// and finished are listed. A tip shows it as a link; the page that shows the tip opens it here.

#include <string>

#include "platform/ui/ViewController.h"

class OwnStudyLink {
 public:
  static constexpr const char* kAddress = "cmp://com.jw.zuq.elearning/myStudy";
  static constexpr const char* kWords = "我的学习";
  // The tip's second line, the link in it (the label and the bar's page read the same markup).
  static std::string markup();

  // Opens his own learning over the screen the tip is on when the address is this link's: pushed
  // on that screen's navigation, or, for a screen presented on its own, on its presenter's once it
  // has closed. False for any other address, which is left to its handler.
  static bool open(const std::string& url, const plat::ViewControllerPtr& from);
};
