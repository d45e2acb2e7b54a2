// Result of a platform operation that can fail at run time (opening the sound device, decoding a
// sound, starting the video system): ok, or a code with the system's own message.
#pragma once

#include <string>
#include <utility>

namespace vantora::platform {

class Status {
 public:
  enum class Code { kOk, kUnavailable, kNotFound, kInvalid };

  Status() = default;
  static Status Ok() { return Status(); }
  // The device or system service could not be opened; the message is the system's.
  static Status Unavailable(std::string message) {
    return Status(Code::kUnavailable, std::move(message));
  }
  static Status NotFound(std::string message) {
    return Status(Code::kNotFound, std::move(message));
  }
  static Status Invalid(std::string message) { return Status(Code::kInvalid, std::move(message)); }

  bool ok() const { return code_ == Code::kOk; }
  bool IsUnavailable() const { return code_ == Code::kUnavailable; }
  bool IsNotFound() const { return code_ == Code::kNotFound; }
  bool IsInvalid() const { return code_ == Code::kInvalid; }
  Code code() const { return code_; }
  const std::string& message() const { return message_; }

 private:
  Status(Code code, std::string message) : code_(code), message_(std::move(message)) {}

  Code code_ = Code::kOk;
  std::string message_;
};

}  // namespace vantora::platform
