#pragma once
// The two ways building or parsing a schema message fails, as plat::Error domain and codes.

namespace IMSchemaError {

inline constexpr const char* kDomain = "IMSchemaErrorDomain";

enum Code : long long {
  // A required field is absent somewhere in the message (nested messages and list elements
  // included). The description names the missing fields.
  NotInitialized = 1,
  // The bytes are no valid protocol-buffers encoding: truncated, a bad tag or wire type, a length
  // past the end, nesting too deep or input too large.
  InvalidData = 2,
};

}  // namespace IMSchemaError
