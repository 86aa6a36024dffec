#pragma once
// One fuzz input for the IM wire schema: the bytes go to the envelope (as a request body and as a
// response body) and to the parser of every schema message. Whatever parses must encode, describe,
// hash and parse again to an equal message; a broken promise aborts.

#include <cstddef>
#include <cstdint>

void IMProtocolFuzzOne(const std::uint8_t* data, std::size_t size);
