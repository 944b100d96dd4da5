// Whole-file reading, output files of --file options, and the event text of waiting actions.
#include "remote_actions/action_files.h"

#include <exception>
#include <iterator>

#include "localization/message_format.h"
#include "remote_actions/command_exceptions.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/tools/event_text.h"

namespace vesk::remote_actions {

namespace {

}  // namespace

result_t ReadFileBytes(const char* path, FileBytes& out) noexcept {
    if (path == nullptr) return kFileReadFailed;
    try {
        std::ifstream file;
        file.exceptions(std::ios::badbit | std::ios::failbit);
        file.open(path, std::ios::in);
        out.clear();
        // A read error inside the buffer ends the data as the end of the file would.
        for (std::istreambuf_iterator<char> byte(file), end; byte != end; ++byte)
            out.push_back(static_cast<std::uint8_t>(*byte));
        file.close();
        return quon::sOk;
    } catch (const std::exception&) {
        return kFileReadFailed;
    }
}

std::ofstream OpenOutputFile(const std::string& path) {
    try {
        std::ofstream file;
        file.open(path, std::ios::out | std::ios::trunc);
        file.exceptions(std::ios::badbit | std::ios::failbit);
        return file;
    } catch (...) {
        throw InvalidPathException(FormatMessage(msg::InvalidPath1, 0, path));
    }
}

std::ostream& EventToStream(std::ostream& stream, const Event& event) {
    tools::FormatEvent(event, tools::kEventKeyValueLines, stream);
    return stream;
}

}  // namespace vesk::remote_actions
