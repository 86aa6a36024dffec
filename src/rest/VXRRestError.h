#pragma once
// The error conversion of the data layer's REST manager: an answer outside 200-299 whose body is
// a JSON object becomes an error of kVXRErrorDomain with the same code, carrying the parsed
// body (VXRExtraErrorInfo) under kVXRErrorResponseKey next to the original information.
//
// No error in gives no error out. A body that is not JSON gives the JSON reader's error; an
// empty body or a JSON value other than an object keeps the error as it is; when the object is
// no valid error record the new error carries no information. Every other error passes
// unchanged.

#include "platform/base/Error.h"

class ZXUHTTPRequestOperation;

plat::Error vxr_parseOperationError(const ZXUHTTPRequestOperation& operation, const plat::Error& error);
