/*
 * Makes the activity detail page by class name and gives back null, before any selector is sent,
 * when nothing is registered or the object made is no view controller.
 */
#include "social/activity/ui/ActivityDetailPageSeam.h"

#include "platform/base/ClassFactory.h"
#include "platform/ui/ViewController.h"

std::shared_ptr<plat::ViewController> makeActivityDetailPage(std::int64_t activityId) {
  auto page = std::dynamic_pointer_cast<plat::ViewController>(
      plat::ClassFactory::shared().create(kActivityDetailClassName));
  if (!page) return nullptr;
  page->performSelector(kActivityDetailInitSelector, plat::Value(),
                        plat::Value(static_cast<long long>(activityId)));
  return page;
}
