// A small settings structure with every member kind the serializer supports, and its records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quon/containers/vector.h"
#include "quon/serialization/type_info.h"
#include "quon/storage/field_codes.h"
#include "quon/strings/string.h"

namespace platform::settings::testing {

struct Common {
  static constexpr quon::types::serid_t SERID = 0x5A3E0001;
  static const quon::SerObjTypeInfo* const typeInfo;
  friend bool operator==(const Common&, const Common&) = default;

  bool Enabled = false;
  quon::types::string16_t Note;
};

struct Limits {
  static constexpr quon::types::serid_t SERID = 0x5A3E0002;
  static const quon::SerObjTypeInfo* const typeInfo;
  friend bool operator==(const Limits&, const Limits&) = default;

  std::uint32_t Lower = 0;
  std::uint64_t Upper = 0;
};

// `common` is described as a base structure: its members sit in Sample's own node.
struct Sample {
  static constexpr quon::types::serid_t SERID = 0x5A3E0003;
  static const quon::SerObjTypeInfo* const typeInfo;
  friend bool operator==(const Sample&, const Sample&) = default;

  Common common;
  std::int32_t HeuristicLevel = 0;
  std::uint32_t FirstAction = 0;
  std::int64_t Offset = 0;
  quon::types::string8_t Tag;
  quon::types::string16_t Title;
  Limits limits;
  quon::types::vector_t<Limits, quon::abi_v1_allocator> ranges;
  quon::types::vector_t<std::uint32_t, quon::abi_v1_allocator> ports;
  quon::types::vector_t<quon::types::string16_t, quon::abi_v1_allocator> names;
};

// Members whose names are those of the tree's own bookkeeping.
struct Tagged {
  static constexpr quon::types::serid_t SERID = 0x5A3E0004;
  static const quon::SerObjTypeInfo* const typeInfo;
  friend bool operator==(const Tagged&, const Tagged&) = default;

  quon::types::string16_t unique_id;
  std::uint32_t nodisplay_unique_id = 0;
  quon::types::string16_t Name;
};

namespace detail {

template <class Member>
constexpr quon::SerFieldInfo Field(std::uint32_t type, const char* name, std::uint32_t flags,
                                   std::size_t offset, const quon::SerVectorHelper* helper = nullptr) {
  return {type,  name, flags, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(sizeof(Member)),
          helper};
}

inline constexpr quon::SerObjDescriptorImpl<Common> CommonDescriptor{};
inline constexpr quon::SerObjDescriptorImpl<Limits> LimitsDescriptor{};
inline constexpr quon::SerObjDescriptorImpl<Sample> SampleDescriptor{};
inline constexpr quon::SerObjDescriptorImpl<Tagged> TaggedDescriptor{};
inline constexpr quon::SerVectorHelperImpl<decltype(Sample::ranges)> RangesHelper{};
inline constexpr quon::SerSimpleVectorHelper<std::uint32_t> PortsHelper{};
inline constexpr quon::SerSimpleVectorHelper<quon::types::string16_t> NamesHelper{};

inline constexpr quon::SerFieldInfo CommonFields[] = {
    Field<bool>(quon::kSerTypeBool, "Enabled", 0, offsetof(Common, Enabled)),
    Field<quon::types::string16_t>(quon::kSerTypeString16, "Note", 0, offsetof(Common, Note)),
    quon::kSerFieldTableEnd,
};

inline constexpr quon::SerFieldInfo LimitsFields[] = {
    Field<std::uint32_t>(quon::kSerTypeUInt32, "Lower", 0, offsetof(Limits, Lower)),
    Field<std::uint64_t>(quon::kSerTypeUInt64, "Upper", 0, offsetof(Limits, Upper)),
    quon::kSerFieldTableEnd,
};

inline constexpr quon::SerFieldInfo SampleFields[] = {
    Field<Common>(Common::SERID, "common", quon::kSerFieldBase, offsetof(Sample, common)),
    Field<std::int32_t>(quon::kSerTypeInt32, "HeuristicLevel", 0, offsetof(Sample, HeuristicLevel)),
    Field<std::uint32_t>(quon::kSerTypeUInt32, "FirstAction", 0, offsetof(Sample, FirstAction)),
    Field<std::int64_t>(quon::kSerTypeInt64, "Offset", 0, offsetof(Sample, Offset)),
    Field<quon::types::string8_t>(quon::kSerTypeString8, "Tag", 0, offsetof(Sample, Tag)),
    Field<quon::types::string16_t>(quon::kSerTypeString16, "Title", 0, offsetof(Sample, Title)),
    Field<Limits>(Limits::SERID, "limits", quon::kSerFieldStruct, offsetof(Sample, limits)),
    Field<decltype(Sample::ranges)>(Limits::SERID, "ranges", quon::kSerFieldStructVector,
                                    offsetof(Sample, ranges), &RangesHelper),
    Field<decltype(Sample::ports)>(quon::kSerTypeUInt32, "ports", quon::kSerFieldSimpleVector,
                                   offsetof(Sample, ports), &PortsHelper),
    Field<decltype(Sample::names)>(quon::kSerTypeString16, "names", quon::kSerFieldSimpleVector,
                                   offsetof(Sample, names), &NamesHelper),
    quon::kSerFieldTableEnd,
};

inline constexpr quon::SerFieldInfo TaggedFields[] = {
    Field<quon::types::string16_t>(quon::kSerTypeString16, "unique_id", 0, offsetof(Tagged, unique_id)),
    Field<std::uint32_t>(quon::kSerTypeUInt32, "nodisplay_unique_id", 0,
                         offsetof(Tagged, nodisplay_unique_id)),
    Field<quon::types::string16_t>(quon::kSerTypeString16, "Name", 0, offsetof(Tagged, Name)),
    quon::kSerFieldTableEnd,
};

}  // namespace detail

inline constexpr quon::SerObjTypeInfo CommonTypeInfo{Common::SERID, "Common", sizeof(Common),
                                                     detail::CommonFields, &detail::CommonDescriptor};
inline constexpr quon::SerObjTypeInfo LimitsTypeInfo{Limits::SERID, "Limits", sizeof(Limits),
                                                     detail::LimitsFields, &detail::LimitsDescriptor};
inline constexpr quon::SerObjTypeInfo SampleTypeInfo{Sample::SERID, "Sample", sizeof(Sample),
                                                     detail::SampleFields, &detail::SampleDescriptor};

inline constexpr quon::SerObjTypeInfo TaggedTypeInfo{Tagged::SERID, "Tagged", sizeof(Tagged),
                                                     detail::TaggedFields, &detail::TaggedDescriptor};

inline const quon::SerObjTypeInfo* const Common::typeInfo = &CommonTypeInfo;
inline const quon::SerObjTypeInfo* const Limits::typeInfo = &LimitsTypeInfo;
inline const quon::SerObjTypeInfo* const Sample::typeInfo = &SampleTypeInfo;
inline const quon::SerObjTypeInfo* const Tagged::typeInfo = &TaggedTypeInfo;

}  // namespace platform::settings::testing
