#include "foundation/orm/ZXUPorperty.h"

int ZXUPorperty::typeOfProperty(std::string_view attributes) {
  if (attributes.size() < 2 || attributes[0] != 'T') return ZXUPropertyKindUnsupported;
  switch (attributes[1]) {
    case 'i':
    case 'I':
      return ZXUPropertyKindInt32;
    case 's':
    case 'S':
      return ZXUPropertyKindInt16;
    case 'l':
    case 'L':
    case 'q':
    case 'Q':
      return ZXUPropertyKindInt64;
    case 'f':
      return ZXUPropertyKindFloat;
    case 'd':
      return ZXUPropertyKindDouble;
    case '@':
      break;
    default:
      return ZXUPropertyKindUnsupported;
  }
  const auto className = classNameOfProperty(attributes);
  if (!className || className->empty()) return ZXUPropertyKindUnsupported;
  if (*className == "NSString") return ZXUPropertyKindString;
  if (*className == "NSDate") return ZXUPropertyKindDate;
  if (*className == "NSNumber") return ZXUPropertyKindNumber;
  if (*className == "NSArray") return ZXUPropertyKindArray;
  if (*className == "NSDictionary") return ZXUPropertyKindDictionary;
  return ZXUPropertyKindObject;
}

std::optional<std::string> ZXUPorperty::classNameOfProperty(std::string_view attributes) {
  if (attributes.size() < 3 || attributes.substr(0, 3) != "T@\"") return std::nullopt;
  const std::string_view rest = attributes.substr(3);
  const auto close = rest.find('"');
  if (close == std::string_view::npos) return std::nullopt;
  return std::string(rest.substr(0, close));
}
