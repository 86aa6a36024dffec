/*
 * Joins the conference host of the current environment and the fixed resource path into the
 * request address.
 */
#include "im/ui/groups/conference/ConferenceConvertDao.h"

#include "container/KQPComponentBase.h"
#include "im/ui/component/IMSUIHelpers.h"

std::string ConferenceConvertDao::resourceURI() const {
  return ConferenceSessionDao::conferenceHost(KQPComponentBase::getEnvironmnent()) + kResource;
}
