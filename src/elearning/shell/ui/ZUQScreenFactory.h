#pragma once
// Screens of other modules that a screen opens by class name: the class factory makes them (a
// class that was never registered gives nothing), and their properties are set by key, as the
// opener names them (a key the screen does not declare is skipped and logged).

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/ViewController.h"

class ZUQScreenFactory {
 public:
  using Properties = std::vector<std::pair<std::string, plat::Value>>;

  static std::shared_ptr<plat::ViewController> screenNamed(std::string_view className,
                                                           const Properties& properties);
};
