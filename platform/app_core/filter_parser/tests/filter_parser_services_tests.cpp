// The filter parser services as callers see them: creation from a locator, the filled record, refusals.
#include "platform/app_core/filter_parser/filter_parser_services.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "quon/base/objptr.h"
#include "quon/result/codes.h"
#include "test_support/counting_allocator.h"
#include "test_support/fake_service_locator.h"
#include "test_support/recording_tracer.h"
#include "vesk_common/query/filter_parsers.h"

namespace {

using platform::filter_parser::CreateBackupFilterParser;
using platform::filter_parser::CreateEventFilterParser;
using quon::types::string16_t;

std::u16string Text(const string16_t& text) { return std::u16string(text.view()); }

std::u16string ValueText(const quon::Variant& value) {
  const string16_t* text = value.GetIf<quon::variant_kind::String16>();
  EXPECT_NE(text, nullptr);
  return text ? Text(*text) : u"";
}

class FilterParserServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    locator_.Register<quon::IAllocator>(&allocator_);
    locator_.Register<quon::ITracer>(&tracer_);
  }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }

  template <class Service>
  quon::objptr_t<Service> Make(quon::result_t (*create)(quon::IServiceLocator*, quon::IObject**)) {
    quon::objptr_t<quon::IObject> object;
    EXPECT_EQ(create(&locator_, object.Ref()), quon::sOk);
    quon::objptr_t<Service> service;
    if (object) {
      EXPECT_EQ(object->QueryInterface(Service::IID, reinterpret_cast<void**>(service.Ref())), quon::sOk);
    }
    return service;
  }

  test_support::CountingAllocator allocator_;
  test_support::RecordingTracer tracer_;
  test_support::FakeServiceLocator locator_;
};

TEST_F(FilterParserServicesTest, EventParserFillsConditionsGroupsAndOrder) {
  auto parser = Make<vesk::IEventFilterParser>(CreateEventFilterParser);
  ASSERT_TRUE(parser);
  vesk::QueryFilter filter;
  filter.limit = 5;
  std::string error;

  ASSERT_EQ(parser->Parse(R"(eventtype == TaskStateChanged and (TaskName == "Scan é" or TaskName like Up%))"
                          " order by Date desc",
                          &filter, &error),
            quon::sOk);
  EXPECT_EQ(error, "");
  ASSERT_EQ(filter.conditions.size(), 3u);
  const vesk::QueryCondition& type = filter.conditions[0];
  EXPECT_EQ(Text(type.fieldName), u"EventType");
  EXPECT_EQ(Text(type.operation), u"==");
  EXPECT_EQ(ValueText(type.value), u"1");
  EXPECT_EQ(type.extraValue, 0u);
  EXPECT_EQ(Text(type.extraText), u"AND");
  EXPECT_EQ(ValueText(filter.conditions[1].value), u"Scan é");
  EXPECT_EQ(filter.conditions[1].extraValue, 1u);
  EXPECT_EQ(Text(filter.conditions[1].extraText), u"OR");
  EXPECT_EQ(Text(filter.conditions[2].operation), u"like");
  EXPECT_EQ(Text(filter.extraText), u"Date Desc");
  // The numbers belong to the command and the storage, not to the filter text.
  EXPECT_EQ(filter.count, -1);
  EXPECT_EQ(filter.offset, 0);
  EXPECT_EQ(filter.limit, 5u);
}

TEST_F(FilterParserServicesTest, RefusalLeavesReasonAndFilterUntouched) {
  auto parser = Make<vesk::IEventFilterParser>(CreateEventFilterParser);
  ASSERT_TRUE(parser);
  vesk::QueryFilter filter;
  std::string error;

  EXPECT_EQ(parser->Parse("EventType == 1 and Colour == red", &filter, &error), quon::errInvalidArgument);
  EXPECT_EQ(error, "unknown field 'Colour' at position 20");
  EXPECT_TRUE(filter.conditions.empty());

  error.clear();
  EXPECT_EQ(parser->Parse("TaskName == \"\xff\"", &filter, &error), quon::errInvalidArgument);
  EXPECT_EQ(error, "invalid character in the value at position 13");
  EXPECT_TRUE(filter.conditions.empty());

  EXPECT_EQ(parser->Parse("EventType == 1", nullptr, &error), quon::errInvalidArgument);
  EXPECT_EQ(parser->Parse("EventType == 1", &filter, nullptr), quon::errInvalidArgument);
}

TEST_F(FilterParserServicesTest, BackupParserTakesBackupFieldsOnly) {
  auto parser = Make<vesk::IBackupFilterParser>(CreateBackupFilterParser);
  ASSERT_TRUE(parser);
  vesk::QueryFilter filter;
  std::string error;

  ASSERT_EQ(parser->Parse("DangerLevel <= medium", &filter, &error), quon::sOk);
  ASSERT_EQ(filter.conditions.size(), 1u);
  EXPECT_EQ(Text(filter.conditions[0].fieldName), u"DangerLevel");
  EXPECT_EQ(ValueText(filter.conditions[0].value), u"2");
  EXPECT_TRUE(filter.extraText.empty());

  EXPECT_EQ(parser->Parse("EventType == 1", &filter, &error), quon::errInvalidArgument);
  EXPECT_EQ(error, "unknown field 'EventType' at position 1");
}

TEST_F(FilterParserServicesTest, ServicesAnswerOnlyTheirOwnInterface) {
  auto events = Make<vesk::IEventFilterParser>(CreateEventFilterParser);
  ASSERT_TRUE(events);
  void* other = reinterpret_cast<void*>(1);
  EXPECT_EQ(events->QueryInterface(vesk::IBackupFilterParser::IID, &other), quon::errInterfaceNotSupported);
  EXPECT_EQ(other, nullptr);
}

TEST_F(FilterParserServicesTest, CreationWithoutAllocatorFails) {
  test_support::FakeServiceLocator empty;
  quon::IObject* object = reinterpret_cast<quon::IObject*>(1);
  EXPECT_LT(CreateEventFilterParser(&empty, &object), 0);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(CreateBackupFilterParser(&locator_, nullptr), quon::errInvalidArgument);
}

TEST_F(FilterParserServicesTest, ReleasingLastReferenceFreesService) {
  {
    auto parser = Make<vesk::IBackupFilterParser>(CreateBackupFilterParser);
    ASSERT_TRUE(parser);
    EXPECT_GT(allocator_.LiveBlocks(), 0);
  }
  EXPECT_EQ(allocator_.LiveBlocks(), 0);
  EXPECT_EQ(allocator_.References(), 0);
  EXPECT_EQ(tracer_.Records().size(), 0u);
}

}  // namespace
