#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace errors {

/// A failure with a readable message. Every failure is of one of the three kinds below.
class Error : public std::exception {
 public:
  const std::optional<std::string>& message() const noexcept { return message_; }
  std::exception_ptr cause() const noexcept { return cause_; }
  const char* what() const noexcept override { return message_ ? message_->c_str() : "null"; }

 protected:
  Error(std::optional<std::string> message, std::exception_ptr cause)
      : message_(std::move(message)), cause_(std::move(cause)) {}

 private:
  std::optional<std::string> message_;
  std::exception_ptr cause_;
};

/// An argument or a configuration was rejected.
class InvalidArgumentError : public Error {
 public:
  explicit InvalidArgumentError(std::optional<std::string> message, std::exception_ptr cause = {})
      : Error(std::move(message), std::move(cause)) {}
};

/// Reading failed, or a text is not valid in its format.
class IoError : public Error {
 public:
  explicit IoError(std::optional<std::string> message, std::exception_ptr cause = {})
      : Error(std::move(message), std::move(cause)) {}
};

/// Any other failure.
class RuntimeError : public Error {
 public:
  explicit RuntimeError(std::optional<std::string> message, std::exception_ptr cause = {})
      : Error(std::move(message), std::move(cause)) {}
};

/// What to tell the user about any failure, the standard library's included.
std::string describe(const std::exception& failure);

}  // namespace errors
