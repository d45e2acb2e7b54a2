// The result of anything that can fail at run time: reading or writing a file, decoding an asset,
// opening a device. Ok, or a code with a message fit for a log or an error box.
#pragma once

#include <string>
#include <utility>

namespace vantora {

class [[nodiscard]] Status {
 public:
  enum class Code { kOk, kNotFound, kCorruption, kUnavailable, kInvalid, kIoError, kBusy };

  Status() = default;
  static Status Ok() { return Status(); }
  // The file or the named thing does not exist.
  static Status NotFound(std::string message) { return {Code::kNotFound, std::move(message)}; }
  // The data is there but damaged: wrong size, bad header, too large.
  static Status Corruption(std::string message) {
    return {Code::kCorruption, std::move(message)};
  }
  // A device, a system service or a file could not be opened; the message is the system's.
  static Status Unavailable(std::string message, int error_number = 0) {
    return {Code::kUnavailable, std::move(message), error_number};
  }
  // The caller asked for something that cannot be done (an unknown name, a bad argument).
  static Status Invalid(std::string message) { return {Code::kInvalid, std::move(message)}; }
  // Reading or writing failed part way.
  static Status IoError(std::string message, int error_number = 0) {
    return {Code::kIoError, std::move(message), error_number};
  }

  // Another running game holds what was needed (a folder's lock) past the time the game waits.
  static Status Busy(std::string message) { return {Code::kBusy, std::move(message)}; }

  bool ok() const { return code_ == Code::kOk; }
  bool IsNotFound() const { return code_ == Code::kNotFound; }
  bool IsCorruption() const { return code_ == Code::kCorruption; }
  bool IsUnavailable() const { return code_ == Code::kUnavailable; }
  bool IsInvalid() const { return code_ == Code::kInvalid; }
  bool IsIoError() const { return code_ == Code::kIoError; }
  bool IsBusy() const { return code_ == Code::kBusy; }
  Code code() const { return code_; }
  const std::string& message() const { return message_; }
  // The system's errno behind the failure, or 0: lets a player be told the reason in the
  // language in force rather than in the system's words.
  int error_number() const { return error_number_; }

  // For a result that is deliberately dropped (a write error the player is never told of).
  void IgnoreError() const {}

 private:
  Status(Code code, std::string message, int error_number = 0)
      : code_(code), message_(std::move(message)), error_number_(error_number) {}

  Code code_ = Code::kOk;
  std::string message_;
  int error_number_ = 0;
};

}  // namespace vantora
