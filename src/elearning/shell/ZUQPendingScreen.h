#pragma once
// The stand-in for a screen of a module that is not there yet: a drawer-centre screen that shows
// the empty view, titled with nothing but remembering which class it stands for. It answers none
// of the selectors the shell sends its screens, so they are skipped.

#include <memory>
#include <string>

#include "elearning/shell/ui/CenterDrawerViewController.h"
#include "elearning/shell/ui/ElearningResources.h"

class ZUQPendingScreen : public CenterDrawerViewController {
 public:
  static constexpr const char* kEmptyImage = "course_empty";
  static constexpr LocalString kEmptyText{"ls_pending_no_data"};

  static std::shared_ptr<ZUQPendingScreen> make(std::string standsFor);
  std::string className() const override { return "ZUQPendingScreen"; }

  void viewDidLoad() override;

  // The class name of the screen this one stands in for.
  const std::string& standsFor() const { return standsFor_; }

 private:
  std::string standsFor_;
};
