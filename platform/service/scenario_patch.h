// The scenario statements of the downloaded application update that the service offers:
//
//   patch=NAME [offer=N] [version=TEXT] [outcome=reboot|restart|error]
//                                 a patch of the patch list, in file order; offer state N (default 0,
//                                 offered); its installation ends in a restart of the operating system
//                                 (default), of the application, or in an error
//   patch-first-text=TEXT...      the text shown before the agreements
//   patch-second-text=TEXT...     the text shown before the final question
//   patch-eula=GUID file=PATH     the end-user agreement and privacy policy to accept, by agreement id
//   patch-eula-text=TEXT...       the agreement's text
//   patch-statement=GUID location=TEXT
//                                 the cloud network statement offered, by agreement id
//   patch-restart-command=TEXT... the command that restarts the application (outcome=restart)
//
// The patch-* statements describe the patch above them. A TEXT is the rest of the line, its words
// joined by one blank; "\n" in it stands for a line break. The update state is the information
// statement update-state (scenario_info.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "quon/containers/guid.h"

namespace service {

enum class PatchOutcome { Reboot, Restart, Error };

struct ScenarioAgreement {
  quon::guid_t id;
  std::string text;
  std::string place;  // the EULA's file path, the statement's location
};

struct ScenarioPatch {
  std::string name;
  std::int32_t offerState = 0;
  std::string version;
  PatchOutcome outcome = PatchOutcome::Reboot;
  std::string firstText;
  std::string secondText;
  std::optional<ScenarioAgreement> eula;
  std::optional<ScenarioAgreement> statement;
  std::string restartCommand;
};

// False when `key` is none of these statements; a malformed one throws ScenarioError naming `line`.
bool ParsePatchStatement(int line, const std::string& key, const std::string& value,
                         const std::vector<std::string>& rest, std::vector<ScenarioPatch>& patches);

}  // namespace service
