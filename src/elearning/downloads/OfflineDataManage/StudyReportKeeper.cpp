#include "elearning/downloads/OfflineDataManage/StudyReportKeeper.h"

#include <utility>
#include <vector>

#include "platform/base/NoDestructor.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

struct Kept {
  std::shared_ptr<appfw::Model> model;
  std::weak_ptr<appfw::Message> call;
};

std::vector<Kept>& kept() {
  // Never destroyed: releasing a model cancels its requests, which must not run among the
  // process's static destructors.
  static plat::NoDestructor<std::vector<Kept>> list;
  return *list;
}

}  // namespace

void StudyReportKeeper::keep(std::shared_ptr<appfw::Model> model,
                             const std::shared_ptr<appfw::Message>& call) {
  if (!model || !call) return;
  plat::ResetRegistry::addOnce<&StudyReportKeeper::reset>();
  kept().push_back({std::move(model), call});
  // Also lets go of a model whose call was cancelled before it was sent (nobody is told then).
  releaseFinishedLater();
}

void StudyReportKeeper::releaseFinishedLater() {
  plat::DispatchQueue::main()->async([] { releaseFinished(); });
}

std::size_t StudyReportKeeper::count() {
  return kept().size();
}

void StudyReportKeeper::releaseFinished() {
  std::vector<Kept> done;
  auto& list = kept();
  for (auto it = list.begin(); it != list.end();) {
    const auto call = it->call.lock();
    if (call && call->isQueued()) {
      ++it;
    } else {
      done.push_back(std::move(*it));
      it = list.erase(it);
    }
  }
  // `done` lets go here, after the list no longer holds the models.
}

void StudyReportKeeper::reset() {
  std::vector<Kept> all;
  all.swap(kept());
}
