// Parser objects: one class template for every command's parser, the routine that makes one from a
// service locator, and the creator stored in each row of the command table.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>

#include "control/parser/command_list.h"
#include "control/parser/iparser.h"
#include "control/parser/parser_helpers.h"
#include "quon/base/objptr.h"
#include "quon/object/object.h"
#include "quon/object/services.h"
#include "quon/result/codes.h"
#include "remote_actions/action.h"
#include "remote_actions/command_exceptions.h"

namespace vesk::control {

// The parser of the command whose class identifier is CLSID; each command defines its own Parse.
template <std::uint32_t CLSID>
class ParserT : public remote_actions::IParser, public quon::LocatorObjectRoot {
 public:
  using Interfaces = quon::InterfaceList<remote_actions::IParser>;

  explicit ParserT(quon::IServiceLocator* locator);

  quon::objptr_t<remote_actions::IAction> Parse() const override;

 protected:
  ~ParserT() = default;

  // For the parsers that trace before they count their words.
  void CheckWordCount() const { control::CheckWordCount(WordBoundsOf(CLSID), argc); }
};

namespace detail {

// The constructor's signature with the identifier in decimal, built without allocating.
template <std::uint32_t CLSID>
void TraceConstructorSignature(quon::ITracer* tracer) noexcept {
  static constexpr char kHead[] =
      "vesk::control::ParserT<CLSID>::ParserT(quon::IServiceLocator*) [with unsigned int CLSID = ";
  char text[sizeof(kHead) + 16] = {};
  char* end = std::copy(kHead, kHead + sizeof(kHead) - 1, text);
  end = std::to_chars(end, text + sizeof(text) - 2, CLSID).ptr;
  *end = ']';
  remote_actions::TraceSignature(tracer, text);
}

}  // namespace detail

template <std::uint32_t CLSID>
ParserT<CLSID>::ParserT(quon::IServiceLocator* locator) : quon::LocatorObjectRoot(locator) {
  detail::TraceConstructorSignature<CLSID>(GetTracer());
}

// A new parser object with one reference, argc 0 and argv null. Made like every framework object from
// the locator's allocator; any failure is InternalQuonException "Cannot create instance" with its code.
template <class Parser>
quon::objptr_t<Parser> CreateParserObject(quon::IServiceLocator* locator) {
  quon::objptr_t<Parser> parser;
  remote_actions::CreateActionObject(parser, locator);
  return parser;
}

// Makes a row's parser object for the words after its command word.
using ParserCreator =
    std::function<quon::intrusive_ptr<remote_actions::IParser>(quon::IServiceLocator*, int, const char**)>;

// The creator's parser object, once the lookup has counted the words where the list says it does.
quon::intrusive_ptr<remote_actions::IParser> CreateCommandParser(const ParserCreator& creator,
                                                                 const WordBounds& bounds,
                                                                 quon::IServiceLocator* locator, int argc,
                                                                 const char** argv);

}  // namespace vesk::control

namespace vesk::helper {

template <class Parser>
control::ParserCreator Create() {
  return [](quon::IServiceLocator* locator, int argc, const char** argv) {
    quon::objptr_t<Parser> parser = control::CreateParserObject<Parser>(locator);
    parser->argv = argv;
    parser->argc = argc;
    return quon::intrusive_ptr<remote_actions::IParser>::Attach(parser.Detach());
  };
}

}  // namespace vesk::helper
