/*
 * Hands a page's event to the container singleton and reports true whatever happens there.
 */
#include "web/kit/KQPComponentDispatcher.h"

#include "container/KQPWendel.h"

bool KQPComponentDispatcher::triggerEvent(const std::string& eventName, const plat::Value& param) {
  KQPWendel::instance()->triggerOutsideEvent(plat::Value(), eventName, param);
  return true;
}
