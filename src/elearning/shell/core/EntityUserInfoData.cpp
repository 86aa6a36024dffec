/*
 * Builds the property tables of the user-information answer: the response's Data is one CUser.
 * Each table is made on the first call and then shared by all objects of its class.
 */
#include "elearning/shell/core/EntityUserInfoData.h"

// The names are case-sensitive texts shared with the accessors in the header; renaming one means
// changing both places.
const appfw::ActiveClass& CUser::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CUser>("CUser", &ActiveObject::activeClass(),
                                    {{"UserId", appfw::PropertyKind::Number},
                                     {"UserLogo", appfw::PropertyKind::Text},
                                     {"RealName", appfw::PropertyKind::Text},
                                     {"Email", appfw::PropertyKind::Text},
                                     {"IdCard", appfw::PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& EntityUserInfoData::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityUserInfoData>("EntityUserInfoData", &ResponeActiveObject::activeClass(),
                                                 {{"Data", appfw::PropertyKind::Object, "CUser"}});
  return cls;
}
