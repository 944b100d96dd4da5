// Offline event files: one compact JSON document per event, named after the local time of sending.
#include "supervisor/offline_events.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <boost/iostreams/device/file_descriptor.hpp>
#include <boost/iostreams/stream.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "supervisor/commands.h"
#include "supervisor/launcher.h"
#include "supervisor/log.h"
#include "vesk_common/types/enum_name_registry.h"

namespace vesk::supervisor {

namespace {

namespace Field = vesk::types::AdditionalName;
namespace Level = vesk::types::DangerLevel;
using FieldMap = std::map<Field::Type, std::string>;

// Fresh time stamps tried for a name that is taken; the clock moves on within a few.
constexpr int kNameAttempts = 1000;

// The first text of each field wins.
FieldMap FieldsInOrder(AdditionalEventFields fields) {
  FieldMap map;
  for (auto& [field, text] : fields) map.try_emplace(field, std::move(text));
  return map;
}

// The level of the event; events the installation reports carry this product's version whatever the
// caller gave.
Level::Type AdjustForEvent(EventName event, FieldMap& fields) {
  namespace E = vesk::types::EventName;
  switch (event) {
    case E::IntegrityCheckFailed:
    case E::PatchInstallError:
    case E::PatchRollbackError:
    case E::KernelModuleBuildFailed:
      return Level::Error;
    case E::OSRebootRequired:
    case E::ProgramRestartRequired:
    case E::PatchInstalled:
    case E::PatchInstallStarted:
      fields[Field::PatchVersion] = kProductVersion;
      return Level::Informational;
    default:
      return Level::Informational;
  }
}

void AddMember(boost::property_tree::ptree& tree, const std::string& name, const std::string& value) {
  tree.push_back({name, boost::property_tree::ptree(value)});
}

[[noreturn]] void ThrowSystemError(int error, std::string_view format, const Path& path) {
  VELT_LAUNCHER_THROW(
      std::system_error(std::error_code(error, std::system_category()), Format(format, path)));
}

using FileStream = boost::iostreams::stream<boost::iostreams::file_descriptor_sink>;

}  // namespace

std::string OfflineEventFileName(EventName event, const timeval& now) {
  struct tm local {};
  const std::time_t seconds = now.tv_sec;
  if (localtime_r(&seconds, &local) == nullptr)
    VELT_LAUNCHER_THROW(std::runtime_error("could not convert calendar time to local time"));
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
  char fraction[16];
  std::snprintf(fraction, sizeof fraction, ".%06ld.", static_cast<long>(now.tv_usec));
  return stamp + std::string(fraction) + vesk::types::ToString(event);
}

std::string OfflineEventDocument(EventName event, AdditionalEventFields fields, std::time_t now) {
  FieldMap map = FieldsInOrder(std::move(fields));
  const Level::Type level = AdjustForEvent(event, map);
  boost::property_tree::ptree tree;
  AddMember(tree, "EventType", vesk::types::ToString(event));
  AddMember(tree, "DangerLevel", vesk::types::ToString(level));
  AddMember(tree, "Date", std::to_string(static_cast<long>(now)));
  for (const auto& [field, text] : map) AddMember(tree, vesk::types::ToString(field), text);
  std::ostringstream text;
  boost::property_tree::write_json(text, tree, false);
  return text.str();
}

void WriteOfflineEvent(const Path& directory, EventName event, AdditionalEventFields fields) {
  WriteOfflineEvent(directory, event, std::move(fields), [] {
    timeval now{};
    gettimeofday(&now, nullptr);
    return now;
  });
}

void WriteOfflineEvent(const Path& directory, EventName event, AdditionalEventFields fields,
                       const EventClock& clock) {
  const std::string document = OfflineEventDocument(event, std::move(fields), std::time(nullptr));
  Path file;
  int descriptor = -1;
  // O_EXCL: an event sent twice within one microsecond must not write into the first one's file.
  for (int attempt = 0; descriptor < 0 && attempt < kNameAttempts; ++attempt) {
    file = directory / OfflineEventFileName(event, clock());
    descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0200);
    if (descriptor < 0 && errno != EEXIST) break;
  }
  if (descriptor < 0) ThrowSystemError(errno, "Can't create %1%", file);
  FileStream stream(boost::iostreams::file_descriptor_sink(descriptor, boost::iostreams::close_handle));
  stream.exceptions(std::ios_base::failbit | std::ios_base::badbit);
  stream << document;
  stream.flush();
  if (fchmod(descriptor, 0400) != 0) ThrowSystemError(errno, "Can't chmod %1%", file);
  Log("Event %1% has written to %2%", document, file);
  stream.close();
}

void Launcher::SendEvent(const ProductPaths& paths, EventName event, AdditionalEventFields fields) const {
  WriteOfflineEvent(paths.OfflineEventsDir(), event, std::move(fields));
}

// The first product that fails stops the loop: later products get no file.
void Launcher::SendEventToProducts(const std::vector<ProductPaths>& products, EventName event,
                                   AdditionalEventFields fields) const {
  for (const ProductPaths& paths : products) SendEvent(paths, event, fields);
}

}  // namespace vesk::supervisor
