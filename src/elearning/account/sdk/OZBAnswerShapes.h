#pragma once
// The declarations the account service's answers are held to before a flow reads them, checked by
// the request layer's one rule (ModelJSONAdapter::answerOfClass) as the transport receives them.
// Every answer is an envelope object {"Code", "Message", "Data"}: "Code" a whole number when there
// (none is 0), "Message" a text or a number when there. A refusal (a Code other than 0) may carry
// an object as Data or none; an answer of Code 0 carries what its call reads:
//
//   token()          sign-in by password or outside token, token refresh: Data a token whose
//                    access and refresh tokens are texts that are not blank (OZBTokenObject)
//   validation()     token validation: Data null (the token is to be refreshed) or such a token
//   user()           the user query: Data a user record with its "UserId", a whole number above 0
//   serverTime()     the service's clock: Data an object (or none) whose "Now", when there, is a text
//   verifyCode()     the verification code: Data an object whose "SessionId" and "Image", when
//                    there, are texts
//   passwordChange() the password change: the envelope alone (its caller decides from "Code")

#include "net/ModelJSONAdapter.h"

namespace ozb_answer {

const AnswerDeclaration& token();
const AnswerDeclaration& validation();
const AnswerDeclaration& user();
const AnswerDeclaration& serverTime();
const AnswerDeclaration& verifyCode();
const AnswerDeclaration& passwordChange();

}  // namespace ozb_answer
