// Fixed paths of the installed product.
#pragma once

namespace vesk::layout {

// The cloud reputation network statement; "%LANG%" stands for the language code of the user interface.
inline constexpr const char* kHvnStatementPattern = "/opt/quillmark/velt/doc/hvn_license.%LANG%";

}  // namespace vesk::layout
