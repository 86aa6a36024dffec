#include "elearning/shell/core/GetUserIdFromThirdRespone.h"

const appfw::ActiveClass& GetUserIdFromThirdRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<GetUserIdFromThirdRespone>(
      "GetUserIdFromThirdRespone", &ResponeActiveObject::activeClass(),
      {{"Detail", appfw::PropertyKind::Text}, {"Data", appfw::PropertyKind::Map}});
  return cls;
}

const appfw::ActiveClass& GetThirdUidFromUserIdRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<GetThirdUidFromUserIdRespone>(
      "GetThirdUidFromUserIdRespone", &ResponeActiveObject::activeClass(),
      {{"Detail", appfw::PropertyKind::Text}, {"Data", appfw::PropertyKind::Map}});
  return cls;
}
