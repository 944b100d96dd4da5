// Marks the operations that the shared library `localization` exports; everything else stays hidden.
#pragma once

#define VESK_LOCALIZATION_API __attribute__((visibility("default")))
