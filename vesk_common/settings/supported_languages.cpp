// The languages the product supports.
#include "vesk_common/settings/supported_languages.h"

namespace vesk::settings {

const std::set<std::string>& SupportedLanguageCodes() {
    static const std::set<std::string> codes = {"de", "en", "fr", "ja", "ru"};
    return codes;
}

}  // namespace vesk::settings
