// The fixed texts returned in place of a message that cannot be produced.
#pragma once

namespace vesk::localization {

inline constexpr const char* kUnknownMessageMarker = "63fc5ebd-ec5d-4486-91be-7c6efced3a77";
inline constexpr const char* kUnusableFormatMarker = "7b3c8d00-7a6d-4291-bc54-7c8a3bfbdbfe";
inline constexpr const char* kUnusableArgumentMarker = "8ddb986f-2315-4152-a175-28ff415dd839";
inline constexpr const char* kJoinFailedMarker = "d5a4a825-b86a-48f0-b275-9c21d312294f";

}  // namespace vesk::localization
