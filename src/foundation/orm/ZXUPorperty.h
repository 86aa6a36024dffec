#pragma once
// Classifies a property's attribute text ("T" followed by the type code, as the platform writes
// it: "Ti", "Tq", "Td", "TB", "T@\"NSString\"") into the kind codes the mapper stores by.

#include <optional>
#include <string>
#include <string_view>

// Kind codes of a declared property.
enum ZXUPropertyKind : int {
  ZXUPropertyKindInt32 = 0,
  ZXUPropertyKindInt16 = 2,
  ZXUPropertyKindInt64 = 3,
  ZXUPropertyKindFloat = 5,
  ZXUPropertyKindDouble = 6,
  ZXUPropertyKindString = 7,
  ZXUPropertyKindDate = 10,
  ZXUPropertyKindNumber = 11,
  ZXUPropertyKindObject = 12,
  ZXUPropertyKindArray = 13,
  ZXUPropertyKindDictionary = 14,
  ZXUPropertyKindReal = 15,     // mapped: float and double
  ZXUPropertyKindInteger = 16,  // mapped: every integer width
  ZXUPropertyKindText = 17,     // mapped: string
  ZXUPropertyKindUnsupported = 18,
};

class ZXUPorperty {
 public:
  // The kind code of the attribute text; ZXUPropertyKindUnsupported for booleans, characters,
  // untyped objects, pointers, structures and text that does not begin with "T".
  static int typeOfProperty(std::string_view attributes);
  // The class named between the double quotes after "T@", or nothing.
  static std::optional<std::string> classNameOfProperty(std::string_view attributes);
};
