#pragma once
// The activity detail page is another module's: the list pages and the component make it
// through the class factory, by its class name, and hand it its activity through its selector
// "initWithActivityId:param:" (param: the id). Without a registered class there is no page.

#include <cstdint>
#include <memory>

namespace plat {
class ViewController;
}

constexpr const char* kActivityDetailClassName = "ActivityDetailViewController";
constexpr const char* kActivityDetailInitSelector = "initWithActivityId:param:";

std::shared_ptr<plat::ViewController> makeActivityDetailPage(std::int64_t activityId);
