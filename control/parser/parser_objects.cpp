// The creation of a command's parser object with the word count that its row checks.
#include "control/parser/parser_objects.h"

namespace vesk::control {

quon::intrusive_ptr<remote_actions::IParser> CreateCommandParser(const ParserCreator& creator,
                                                                 const WordBounds& bounds,
                                                                 quon::IServiceLocator* locator, int argc,
                                                                 const char** argv) {
  // The parser object exists first: its constructor's trace comes before a refused count.
  quon::intrusive_ptr<remote_actions::IParser> parser = creator(locator, argc, argv);
  if (bounds.counter == WordCounter::Lookup) CheckWordCount(bounds, argc);
  return parser;
}

}  // namespace vesk::control
