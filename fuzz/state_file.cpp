// velt-starter's saved task states.
#include <fstream>

#include "fuzz/fuzz_input.h"
#include "platform/service/service_tasks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& directory = fuzz::WorkDirectory();
    std::ofstream(directory + "/starter.state", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    (void)service::LoadState(directory);
    return 0;
}
