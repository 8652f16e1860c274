#pragma once

#include <optional>
#include <string>
#include <vector>

// The JSON bodies the program sends. Members are written in declaration order;
// an absent optional member is left out, never written as null.
namespace inkra::api {

struct LoginRequest {
  std::string email;
  std::string password;
  std::string device_name;
  std::optional<std::string> totp_code;
};

struct RegisterRequest {
  std::string name;
  std::string email;
  std::string password;
  std::string password_confirmation;
  std::string device_name;
};

struct CreateBlogRequest {
  std::string name;
  std::string slug;
  std::optional<std::string> description;
};

struct PostRequest {
  std::optional<std::string> title;
  std::optional<std::string> slug;
  std::optional<std::string> excerpt;
  std::optional<std::string> content;  // HTML
  std::optional<std::string> status;
  std::optional<std::vector<std::string>> tags;
};

}  // namespace inkra::api
