// The filter text of -W, -E and -B queries, for events and for backup objects.
#include <exception>

#include "fuzz/fuzz_input.h"
#include "platform/app_core/filter_parser/field_vocabulary.h"
#include "platform/app_core/filter_parser/filter_syntax.h"
#include "platform/app_core/filter_parser/query_filling.h"
#include "vesk_common/query/query_filter.h"

// Parses the same text once against the event fields and once against the backup fields, and turns
// each parsed result into a QueryFilter.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace parser = platform::filter_parser;
  const std::string text = fuzz::Text(data, size);
  for (const parser::FieldVocabulary* fields : {&parser::EventFields(), &parser::BackupFields()}) {
    // Caught inside the loop, so text refused for events is still tried for backups.
    try {
      const parser::ParsedFilter parsed = parser::ParseFilterText(text, *fields);
      vesk::QueryFilter filter;
      parser::FillQueryFilter(parsed, filter);
    } catch (const std::exception&) {
    }
  }
  return 0;
}
