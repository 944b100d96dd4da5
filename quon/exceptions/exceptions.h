// The framework's exception hierarchy: every kind records its throw site, a UTF-16 message and an
// optional nested exception; the result-carrying kinds add a result_t.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>

#include "quon/base/interfaces.h"
#include "quon/base/result.h"
#include "quon/strings/string.h"

namespace quon {

class Exception : public std::exception {
 public:
  // `sourceFile` is kept as a pointer: it must outlive the exception (a string literal).
  Exception(const char* sourceFile, std::int32_t line);
  Exception(const char* sourceFile, std::int32_t line, const types::string16_t& message);
  // The nested exception is cloned, so each copy owns its own.
  Exception(const Exception& other);
  Exception& operator=(const Exception&) = delete;
  ~Exception() override;

  virtual types::string16_t GetDescription() const;
  [[noreturn]] virtual void Rethrow() const = 0;
  // A heap copy under the kind that the ExceptionBase level names; the caller deletes it.
  virtual Exception* Clone() const = 0;

  const char* SourceFile() const { return sourceFile_; }
  std::int32_t Line() const { return line_; }
  const types::string16_t& Message() const { return message_; }
  types::string16_t& Message() { return message_; }
  const Exception* NestedException() const { return nested_.get(); }
  // Takes ownership of `nested` and deletes any nested exception held before.
  void SetNestedException(std::unique_ptr<Exception> nested) { nested_ = std::move(nested); }

 private:
  const char* sourceFile_;
  std::int32_t line_;
  std::uint32_t reserved_ = 0;
  types::string16_t message_;
  std::unique_ptr<Exception> nested_;
};

// Implements the two copying operations by building a `Copy`; subclasses without a level of their own
// (TimeSystemError) are therefore copied as the nearest class that has one.
template <class Copy, class Base>
class ExceptionBase : public Base {
 public:
  using Base::Base;

  [[noreturn]] void Rethrow() const override { throw Copy(static_cast<const Copy&>(*this)); }
  Exception* Clone() const override { return new Copy(static_cast<const Copy&>(*this)); }
};

class ResultCodeException : public ExceptionBase<ResultCodeException, Exception> {
 public:
  ResultCodeException(const char* sourceFile, std::int32_t line, result_t code,
                      const types::string16_t& message);

  const char* what() const noexcept override;
  types::string16_t GetDescription() const override;

  result_t Code() const { return code_; }

 protected:
  ResultCodeException(const char* sourceFile, std::int32_t line, result_t code);

 private:
  result_t code_;
};

class CheckResultFailedException : public ExceptionBase<CheckResultFailedException, ResultCodeException> {
 public:
  // The message starts empty; throw sites append their fixed text (AppendExceptionText).
  CheckResultFailedException(const char* sourceFile, std::int32_t line, result_t code);

  const char* what() const noexcept override;
};

class GetInterfaceException : public ExceptionBase<GetInterfaceException, ResultCodeException> {
 public:
  GetInterfaceException(iid_t interfaceId, const char* sourceFile, std::int32_t line, result_t code);

  const char* what() const noexcept override;
  types::string16_t GetDescription() const override;

  iid_t InterfaceId() const { return interfaceId_; }

 private:
  iid_t interfaceId_;
};

class SystemException : public ExceptionBase<SystemException, ResultCodeException> {
 public:
  SystemException(const char* sourceFile, std::int32_t line, result_t code, const types::string16_t& message);

  const char* what() const noexcept override;
};

class InvalidArgumentException : public ExceptionBase<InvalidArgumentException, ResultCodeException> {
 public:
  InvalidArgumentException(const char* sourceFile, std::int32_t line, result_t code,
                           const types::string16_t& message);

  const char* what() const noexcept override;
};

class InvalidResultException : public ExceptionBase<InvalidResultException, ResultCodeException> {
 public:
  InvalidResultException(const char* sourceFile, std::int32_t line, result_t code,
                         const types::string16_t& message);

  const char* what() const noexcept override;
};

// A failed condition that has no result code: described by its message alone.
class CheckFailedException : public ExceptionBase<CheckFailedException, Exception> {
 public:
  CheckFailedException(const char* sourceFile, std::int32_t line, const types::string16_t& message);

  const char* what() const noexcept override;
};

namespace datetime {

// Date and time conversion failures; copies of it are SystemException objects.
class TimeSystemError : public SystemException {
 public:
  TimeSystemError(const char* sourceFile, std::int32_t line, result_t code, const types::string16_t& message);

  const char* what() const noexcept override;
};

}  // namespace datetime

}  // namespace quon

// Throws `Type` constructed with the throw site's file and line followed by the remaining arguments,
// e.g. QUON_THROW(quon::SystemException, quon::errInvalidArgument, message).
#define QUON_THROW(Type, ...) throw Type(__FILE__, __LINE__, __VA_ARGS__)
