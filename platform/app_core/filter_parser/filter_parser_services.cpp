// The two services differ only in the fields they accept; a refused text leaves its reason in the
// caller's error text and gives errInvalidArgument.
#include "platform/app_core/filter_parser/filter_parser_services.h"

#include <exception>
#include <string>

#include "platform/app_core/filter_parser/field_vocabulary.h"
#include "platform/app_core/filter_parser/filter_syntax.h"
#include "platform/app_core/filter_parser/query_filling.h"
#include "quon/exceptions/boundaries.h"
#include "quon/object/object.h"
#include "quon/result/codes.h"
#include "vesk_common/query/filter_parsers.h"

namespace platform::filter_parser {

namespace {

// Offers the filter grammar as two locator services that share one parsing routine and differ in
// the vocabulary they pass to it. Parse goes to ParseInto, which reads the text into a
// ParsedFilter and then fills the caller's filter from it. Because the grammar finishes first, a
// text it refuses leaves the filter untouched. ParseInto is noexcept and turns exceptions into
// result codes; the error text is written for a syntax error only, so after success it keeps what
// it held before. The services keep no parsing state between calls.
quon::result_t ParseInto(const std::string& text, const FieldVocabulary& fields, vesk::QueryFilter* filter,
                         std::string* errorText) noexcept {
  if (filter == nullptr || errorText == nullptr) return quon::errInvalidArgument;
  try {
    FillQueryFilter(ParseFilterText(text, fields), *filter);
    return quon::sOk;
  } catch (const FilterSyntaxError& error) {
    *errorText = error.what();
    return quon::errInvalidArgument;
  } catch (...) {
    return quon::CurrentExceptionToResult();
  }
}

class EventFilterParser : public vesk::IEventFilterParser, public quon::LocatorObjectRoot {
 public:
  using Interfaces = quon::InterfaceList<vesk::IEventFilterParser>;

  explicit EventFilterParser(quon::IServiceLocator* locator) : quon::LocatorObjectRoot(locator) {}

  quon::result_t Parse(const std::string& text, vesk::QueryFilter* filter, std::string* errorText) override {
    return ParseInto(text, EventFields(), filter, errorText);
  }
};

class BackupFilterParser : public vesk::IBackupFilterParser, public quon::LocatorObjectRoot {
 public:
  using Interfaces = quon::InterfaceList<vesk::IBackupFilterParser>;

  explicit BackupFilterParser(quon::IServiceLocator* locator) : quon::LocatorObjectRoot(locator) {}

  quon::result_t Parse(std::string text, vesk::QueryFilter* filter, std::string* errorText) override {
    return ParseInto(text, BackupFields(), filter, errorText);
  }
};

// Service must be constructible from a locator and list its interfaces, as both parser classes do.
template <class Service>
quon::result_t Create(quon::IServiceLocator* locator, quon::IObject** object) {
  if (object == nullptr) return quon::errInvalidArgument;
  using ServiceObject = quon::Object<Service, quon::LocatorObjectFactory>;
  // Starts as null so that the caller's pointer is null, not indeterminate, if CreateInstance
  // fails without setting it.
  ServiceObject* created = nullptr;
  // The result goes into a pointer of the concrete type first; the assignment below converts it to
  // the IObject base, which a cast of the output address would not do correctly.
  const quon::result_t result = ServiceObject::CreateInstance(locator, &created);
  *object = created;
  return result;
}

}  // namespace

quon::result_t CreateEventFilterParser(quon::IServiceLocator* locator, quon::IObject** object) {
  return Create<EventFilterParser>(locator, object);
}

quon::result_t CreateBackupFilterParser(quon::IServiceLocator* locator, quon::IObject** object) {
  return Create<BackupFilterParser>(locator, object);
}

}  // namespace platform::filter_parser
