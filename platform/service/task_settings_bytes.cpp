// Stored task settings through the transport's structure encoding.
#include "platform/service/task_settings_bytes.h"

#include <exception>

#include "platform/remoting/wire.h"
#include "platform/remoting/wire_structures.h"

namespace service {
namespace {

// Settings hold no object references; only the type lookup is used.
class TypeLookupOnly final : public remoting::ObjectMarshaller {
public:
    explicit TypeLookupOnly(quon::IServiceLocator* tools) : tools_(tools) {}

    void WriteObject(remoting::WireWriter&, quon::IObject*, quon::iid_t) override {
        throw remoting::WireError("no object references in stored settings");
    }
    void* ReadObject(remoting::WireReader&, quon::iid_t) override {
        throw remoting::WireError("no object references in stored settings");
    }
    quon::IServiceLocator* TypeLocator() override { return tools_; }

private:
    quon::IServiceLocator* tools_;
};

}  // namespace

std::vector<std::uint8_t> EncodeTaskSettings(quon::IServiceLocator* tools, const quon::any_struct_t& settings) {
    TypeLookupOnly objects(tools);
    remoting::WireWriter writer(&objects);
    remoting::WriteValue(writer, settings);
    const std::vector<std::uint8_t>& buffer = writer.Buffer();
    return std::vector<std::uint8_t>(buffer.end() - static_cast<std::ptrdiff_t>(writer.PayloadSize()), buffer.end());
}

bool DecodeTaskSettings(quon::IServiceLocator* tools, const std::vector<std::uint8_t>& bytes,
                        quon::any_struct_t& settings) {
    TypeLookupOnly objects(tools);
    remoting::WireReader reader(bytes.data(), bytes.size(), &objects);
    try {
        remoting::ReadValue(reader, settings);
        if (reader.Remaining() == 0) return true;
    } catch (const std::exception&) {
    }
    settings.reset();
    return false;
}

}  // namespace service
