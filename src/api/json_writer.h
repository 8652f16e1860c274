#pragma once

#include <string>

#include "api/requests.h"

// Compact JSON of the request bodies: no white space, members in order, texts with
// only the escapes JSON requires (quote, backslash, \b \t \n \f \r, other controls as
// \u00xx in lower case), everything else, '/' and DEL included, as its UTF-8 bytes.
namespace inkra::api {

std::string to_json(const LoginRequest& request);
std::string to_json(const RegisterRequest& request);
std::string to_json(const CreateBlogRequest& request);
std::string to_json(const PostRequest& request);

}  // namespace inkra::api
