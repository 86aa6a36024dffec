#pragma once
// The topic picker's answer to the composer, and the seam through which the composer makes the
// picker page: the page itself lives with the microblog's personal pages, which install a maker
// at start (tests install their own). Without a maker the topic button opens nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

class MicroblogThemeSelectViewControllerDelegate {
 public:
  virtual ~MicroblogThemeSelectViewControllerDelegate() = default;
  // The chosen topic framed by number signs ("#%@#").
  virtual void didSelectTheTheme(const std::string& theme) = 0;
};

// Makes a topic picker for the organisation scope that answers the delegate.
using MicroblogThemeSelectMaker =
    std::function<plat::ViewControllerPtr(std::weak_ptr<MicroblogThemeSelectViewControllerDelegate> delegate,
                                          std::uint64_t orgId, std::uint64_t vOrgId)>;
