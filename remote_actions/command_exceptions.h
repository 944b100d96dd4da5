// The errors that end a command: one class per kind, each reported by the controller with its own
// prefix and result. The message is already translated and formatted when the exception is made.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "quon/base/result.h"

namespace vesk::remote_actions {

// Never thrown itself; only its subclasses are.
class CommandException : public std::exception {
 public:
  explicit CommandException(const char* message) : message_(message ? message : "") {}
  explicit CommandException(const std::string& message) : message_(message) {}
  explicit CommandException(std::string&& message) noexcept : message_(std::move(message)) {}

  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

class InvalidSyntaxException : public CommandException {
 public:
  using CommandException::CommandException;
};

class MissingRequiredParameter : public CommandException {
 public:
  using CommandException::CommandException;
};

class InvalidPathException : public CommandException {
 public:
  using CommandException::CommandException;
};

class InvalidTaskIdentifierException : public CommandException {
 public:
  using CommandException::CommandException;
};

class InvalidTaskStateException : public CommandException {
 public:
  using CommandException::CommandException;
};

class TaskManagementException : public CommandException {
 public:
  using CommandException::CommandException;
};

// Caught as a TaskManagementException by any handler that does not name it first.
class TaskBlockedByPolicyException : public TaskManagementException {
 public:
  using TaskManagementException::TaskManagementException;
};

class InvalidSettingsException : public CommandException {
 public:
  using CommandException::CommandException;
};

class InvalidScheduleException : public CommandException {
 public:
  using CommandException::CommandException;
};

class SettingsBlockedByPolicyException : public CommandException {
 public:
  using CommandException::CommandException;
};

class ExplicitAcceptRequiredException : public CommandException {
 public:
  using CommandException::CommandException;
};

class HvnNotAcceptedException : public CommandException {
 public:
  using CommandException::CommandException;
};

class UnsupportedProductFunctionException : public CommandException {
 public:
  using CommandException::CommandException;
};

// The message is the user name exactly as given.
class UserNotFoundException : public CommandException {
 public:
  using CommandException::CommandException;
};

class RevokeProhibitedException : public CommandException {
 public:
  using CommandException::CommandException;
};

class CommandNotSupportedException : public CommandException {
 public:
  using CommandException::CommandException;
};

class AmbiguousSyntaxException : public CommandException {
 public:
  using CommandException::CommandException;
};

class CommandHelpException : public CommandException {
 public:
  using CommandException::CommandException;
};

// A framework failure inside the control program ("Cannot create instance"), with its result.
class InternalQuonException : public CommandException {
 public:
  template <class Message>
  InternalQuonException(Message&& message, result_t code)
      : CommandException(std::forward<Message>(message)), code_(code) {}

  result_t Code() const noexcept { return code_; }

 private:
  result_t code_;
};

// The service answered with a result that the action has no specific message for; the code is the
// service's result, unchanged.
class ActionInvalidResultException : public CommandException {
 public:
  template <class Message>
  ActionInvalidResultException(Message&& message, result_t code)
      : CommandException(std::forward<Message>(message)), code_(code) {}

  result_t Code() const noexcept { return code_; }

 private:
  result_t code_;
};

}  // namespace vesk::remote_actions
