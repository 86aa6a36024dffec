/*
 * Both retrieval calls go through dao(), so a first load and the pages after it run on one
 * ForumHotSectionDao, which later calls reuse instead of making anew.
 */
#include "social/forum/sdk/ForumHotSectionCommand.h"

std::shared_ptr<ForumHotSectionDao> ForumHotSectionCommand::dao() {
  if (!dao_) {
    dao_ = std::make_shared<ForumHotSectionDao>();
    dao_->setObjectId("");
  }
  return dao_;
}

void ForumHotSectionCommand::retrieveDataWithListener(const VXRListDataRetrieveListenerPtr& listener,
                                                      const plat::Value& params, bool isForced) {
  dao()->retrieveListDataWithListener(listener, params, isForced);
}

void ForumHotSectionCommand::nextPageWithListener(const VXRListDataRetrieveListenerPtr& listener) {
  dao()->nextPageWithListener(listener);
}
