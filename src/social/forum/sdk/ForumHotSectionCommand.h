#pragma once
// The retrieval command of the cached hot sections: it hands the retrieval to its
// ForumHotSectionDao (made on first use, with an empty object id) and keeps it while it lives.

#include <memory>

#include "rest/VXRCommand.h"
#include "social/forum/sdk/ForumHotSectionDao.h"

class ForumHotSectionCommand : public VXRRetrieveDataCommand {
 public:
  std::string className() const override { return "ForumHotSectionCommand"; }
  std::shared_ptr<ForumHotSectionDao> dao();

  void retrieveDataWithListener(const VXRListDataRetrieveListenerPtr& listener, const plat::Value& params,
                                bool isForced) override;
  // No screen pages through the command; offered for completeness.
  void nextPageWithListener(const VXRListDataRetrieveListenerPtr& listener) override;

 private:
  std::shared_ptr<ForumHotSectionDao> dao_;
};
