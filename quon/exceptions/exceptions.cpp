// Constructors, copies and descriptions of the framework exceptions.
#include "quon/exceptions/exceptions.h"

#include <cwchar>

#include "quon/result/result_text.h"

namespace quon {

namespace {

// Widens each byte through the C library; stops at the first byte that is not one unit of at most 0xffff.
void AppendNarrowText(types::string16_t& target, const char* text) {
  for (; *text; ++text) {
    std::mbstate_t state{};
    wchar_t wide = 0;
    if (std::mbrtowc(&wide, text, 1, &state) != 1) return;
    if (static_cast<std::uint32_t>(wide) > 0xffff) return;
    target.push_back(static_cast<char16_t>(wide));
  }
}

}  // namespace

Exception::Exception(const char* sourceFile, std::int32_t line) : sourceFile_(sourceFile), line_(line) {}

Exception::Exception(const char* sourceFile, std::int32_t line, const types::string16_t& message)
    : sourceFile_(sourceFile), line_(line), message_(message) {}

Exception::Exception(const Exception& other)
    : std::exception(other),
      sourceFile_(other.sourceFile_),
      line_(other.line_),
      reserved_(other.reserved_),
      message_(other.message_),
      nested_(other.nested_ ? other.nested_->Clone() : nullptr) {}

Exception::~Exception() = default;

types::string16_t Exception::GetDescription() const { return message_; }

ResultCodeException::ResultCodeException(const char* sourceFile, std::int32_t line, result_t code,
                                         const types::string16_t& message)
    : ExceptionBase(sourceFile, line, message), code_(code) {}

ResultCodeException::ResultCodeException(const char* sourceFile, std::int32_t line, result_t code)
    : ExceptionBase(sourceFile, line), code_(code) {}

const char* ResultCodeException::what() const noexcept { return "ResultCodeException"; }

types::string16_t ResultCodeException::GetDescription() const {
  return ResultCodeDescription(Message(), code_);
}

CheckResultFailedException::CheckResultFailedException(const char* sourceFile, std::int32_t line,
                                                       result_t code)
    : ExceptionBase(sourceFile, line, code) {}

const char* CheckResultFailedException::what() const noexcept { return "CheckResultFailedException"; }

GetInterfaceException::GetInterfaceException(iid_t interfaceId, const char* sourceFile, std::int32_t line,
                                             result_t code)
    : ExceptionBase(sourceFile, line, code), interfaceId_(interfaceId) {}

const char* GetInterfaceException::what() const noexcept { return "GetInterfaceException"; }

types::string16_t GetInterfaceException::GetDescription() const {
  types::string16_t description = ResultCodeDescription(Message(), Code());
  description.append(u": ");
  AppendNarrowText(description, "iid:");
  AppendNarrowText(description, "0x");
  AppendFormattedUnsigned(description, IntegerFormat{8, 16, 1, u'0', false}, interfaceId_, 16);
  return description;
}

SystemException::SystemException(const char* sourceFile, std::int32_t line, result_t code,
                                 const types::string16_t& message)
    : ExceptionBase(sourceFile, line, code, message) {}

const char* SystemException::what() const noexcept { return "SystemException"; }

InvalidArgumentException::InvalidArgumentException(const char* sourceFile, std::int32_t line, result_t code,
                                                   const types::string16_t& message)
    : ExceptionBase(sourceFile, line, code, message) {}

const char* InvalidArgumentException::what() const noexcept { return "InvalidArgumentException"; }

InvalidResultException::InvalidResultException(const char* sourceFile, std::int32_t line, result_t code,
                                               const types::string16_t& message)
    : ExceptionBase(sourceFile, line, code, message) {}

const char* InvalidResultException::what() const noexcept { return "InvalidResultException"; }

CheckFailedException::CheckFailedException(const char* sourceFile, std::int32_t line,
                                           const types::string16_t& message)
    : ExceptionBase(sourceFile, line, message) {}

const char* CheckFailedException::what() const noexcept { return "CheckFailedException"; }

namespace datetime {

TimeSystemError::TimeSystemError(const char* sourceFile, std::int32_t line, result_t code,
                                 const types::string16_t& message)
    : SystemException(sourceFile, line, code, message) {}

const char* TimeSystemError::what() const noexcept { return "TimeSystemError"; }

}  // namespace datetime

}  // namespace quon
