// The load-mdr-blob action and its builder: the file checked and read whole here, then handed to the
// service's blob manager.
#include "remote_actions/install_mdr_blob.h"

#include <sys/stat.h>

#include <string>

#include "localization/localization.h"
#include "localization/message_format.h"
#include "quon/paths/paths.h"
#include "remote_actions/action_files.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/mdr_blob_manager.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {
namespace {

constexpr const char* kSource = "remote_actions/install_mdr_blob";

// The file itself must be a regular file: a symbolic link is refused, even to a regular file.
struct stat RegularFileStatus(const std::string& path) {
  struct stat status {};
  if (QUON_FAILED(quon::LStatLongPath(path.c_str(), status)) || !S_ISREG(status.st_mode))
    throw InvalidPathException(FormatMessage(msg::InvalidPath1, 0, path));
  return status;
}

// The transport takes no longer request, so such a blob is refused before anything is sent.
void CheckBlobSize(const std::string& path, std::uint64_t size) {
  if (size > kMaxMdrBlobSize)
    throw InvalidPathException(
        FormatMessage(msg::MdrBlobFileTooLarge2, 0, path, std::to_string(kMaxMdrBlobSize)));
}

}  // namespace

InstallMdrBlob::InstallMdrBlob(quon::IServiceLocator* locator)
    : TracedAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::InstallMdrBlob::Exec(quon::IServiceLocator*)") {}

CommandResult InstallMdrBlob::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  // The size is checked before the read as well, so that a huge file is not read only to be refused.
  CheckBlobSize(file_, static_cast<std::uint64_t>(RegularFileStatus(file_).st_size));
  MdrBlobBytes blob;
  if (ReadFileBytes(file_.c_str(), blob) != quon::sOk)
    throw InvalidPathException(FormatMessage(msg::CannotReadFromFile1, 0, file_));
  CheckBlobSize(file_, blob.size());
  const quon::objptr_t<IMdrBlobManager> manager = GetServiceInterface<IMdrBlobManager>(
      remote, {kSource, __LINE__}, "Cannot get IMdrBlobManager interface");
  MdrBlobStatus status;
  if (QUON_FAILED(manager->Install(blob, status)))
    return {TranslationInnards::Tr(msg::MdrBlobLoadFailed, 0), 1};
  return {TranslationInnards::Tr(msg::MdrBlobLoaded, 0), 0};
}

quon::objptr_t<IAction> MakeInstallMdrBlobAction(quon::IServiceLocator* locator, const std::string& path) {
  return MakeConfiguredAction<InstallMdrBlob>(locator,
                                              [&path](InstallMdrBlob& action) { action.SetFile(path); });
}

}  // namespace vesk::remote_actions
