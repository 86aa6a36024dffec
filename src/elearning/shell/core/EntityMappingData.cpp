/*
 * Gives the framework the property tables of the account-mapping answer and of the record nested
 * in it.
 */
#include "elearning/shell/core/EntityMappingData.h"

const appfw::ActiveClass& MappingDataInfo::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<MappingDataInfo>("MappingDataInfo", &ActiveObject::activeClass(),
                                              {{"PassportPemraUserName", appfw::PropertyKind::Text}});
  return cls;
}

// The nested record is named by text, so "MappingDataInfo" here must stay equal to the name that
// class gives itself above.
const appfw::ActiveClass& EntityMappingData::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityMappingData>("EntityMappingData", &ResponeActiveObject::activeClass(),
                                                {{"Data", appfw::PropertyKind::Object, "MappingDataInfo"}});
  return cls;
}
