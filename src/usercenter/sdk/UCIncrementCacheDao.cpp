#include "usercenter/sdk/UCIncrementCacheDao.h"

#include "usercenter/sdk/UCCachedDao.h"

plat::Value UCIncrementCacheDao::listDataSourceDefine() const {
  return UCCachedDao::definitionNamed(listDefinition_);
}
