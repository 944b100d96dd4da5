// The binary value encoding of the transport: little-endian fixed-width integers, length-prefixed
// strings, count-prefixed vectors, a presence byte for optional values and structures member by member.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/remoting/frame.h"
#include "platform/remoting/limits.h"
#include "quon/base/interfaces.h"
#include "quon/containers/guid.h"
#include "quon/containers/optional.h"
#include "quon/containers/vector.h"
#include "quon/datetime/datetime.h"
#include "quon/strings/string.h"

namespace remoting {

// A payload that does not decode: the call fails, the connection stays.
class WireError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class WireWriter;
class WireReader;

// How object references cross the connection; the endpoint implements it.
class ObjectMarshaller {
 public:
  // Writes a reference to `object`, which is used exactly as given (never queried for another interface).
  virtual void WriteObject(WireWriter& writer, quon::IObject* object, quon::iid_t iid) = 0;
  // Returns a new reference of interface `iid`, or null for a null reference.
  virtual void* ReadObject(WireReader& reader, quon::iid_t iid) = 0;
  // Where the receiving side finds type records and allocators for held structures.
  virtual quon::IServiceLocator* TypeLocator() = 0;

 protected:
  ~ObjectMarshaller() = default;
};

class WireWriter {
 public:
  // The frame header's room comes first, so the finished buffer is sent in one piece; most frames fit
  // in the first allocation.
  explicit WireWriter(ObjectMarshaller* objects = nullptr) : objects_(objects) {
    bytes_.reserve(kInitialCapacity);
    bytes_.resize(kFrameHeaderSize);
  }

  template <class Unsigned>
  void PutUnsigned(Unsigned value) {
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
      bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  void PutBytes(const void* data, std::size_t size) {
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), first, first + size);
  }
  void PutCount(std::size_t count) {
    if (count > UINT32_MAX) throw WireError("count too large");
    PutUnsigned(static_cast<std::uint32_t>(count));
  }

  ObjectMarshaller* Objects() const { return objects_; }
  std::vector<std::uint8_t>& Buffer() { return bytes_; }
  std::size_t PayloadSize() const { return bytes_.size() - kFrameHeaderSize; }

 private:
  static constexpr std::size_t kInitialCapacity = 128;

  std::vector<std::uint8_t> bytes_;
  ObjectMarshaller* objects_;
};

class WireReader {
 public:
  WireReader(const std::uint8_t* data, std::size_t size, ObjectMarshaller* objects = nullptr)
      : next_(data), end_(data + size), objects_(objects) {}

  template <class Unsigned>
  Unsigned GetUnsigned() {
    const std::uint8_t* at = Take(sizeof(Unsigned));
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
      value |= static_cast<Unsigned>(Unsigned(at[i]) << (8 * i));
    return value;
  }
  const std::uint8_t* Take(std::size_t size) {
    if (static_cast<std::size_t>(end_ - next_) < size) throw WireError("payload too short");
    const std::uint8_t* at = next_;
    next_ += size;
    return at;
  }
  // A count of elements that each take at least `elementSize` bytes on the wire cannot exceed what is
  // left, so a count is refused before anything is allocated for it.
  std::size_t GetCount(std::size_t elementSize = 1) {
    const std::uint32_t count = GetUnsigned<std::uint32_t>();
    if (count > Remaining() / std::max<std::size_t>(elementSize, 1)) throw WireError("count beyond payload");
    return count;
  }
  std::size_t Remaining() const { return static_cast<std::size_t>(end_ - next_); }
  ObjectMarshaller* Objects() const { return objects_; }

  // Held while a value that may hold others is read: values nested deeper than the limit are invalid.
  class Nesting {
   public:
    explicit Nesting(WireReader& reader) : reader_(reader) {
      if (++reader_.depth_ > limits::kMaxNestingDepth) {
        --reader_.depth_;
        throw WireError("values nested too deep");
      }
    }
    ~Nesting() { --reader_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    WireReader& reader_;
  };

 private:
  const std::uint8_t* next_;
  const std::uint8_t* end_;
  ObjectMarshaller* objects_;
  int depth_ = 0;
};

// Wire<T>::Write(writer, value) and Wire<T>::Read(reader, value) for every type that travels.
template <class T, class Enable = void>
struct Wire;

// The fewest bytes a value of T takes on the wire, which bounds how many of them a payload can hold.
// Types without their own bound take at least one byte.
template <class T, class Enable = void>
struct WireMinSize {
  static std::size_t Get(ObjectMarshaller*) { return 1; }
};
template <class T>
std::size_t MinWireSize(ObjectMarshaller* objects) {
  return WireMinSize<T>::Get(objects);
}

template <class T>
void WriteValue(WireWriter& writer, const T& value) {
  Wire<T>::Write(writer, value);
}
template <class T>
void ReadValue(WireReader& reader, T& value) {
  Wire<T>::Read(reader, value);
}

namespace wire_detail {
template <class T>
struct WireInteger {
  using type = std::make_unsigned_t<T>;
};
template <>
struct WireInteger<bool> {
  using type = std::uint8_t;
};
template <class T>
requires std::is_enum_v<T>
struct WireInteger<T> {
  using type = std::make_unsigned_t<std::underlying_type_t<T>>;
};
}  // namespace wire_detail

template <class T>
struct WireMinSize<T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>> {
  static std::size_t Get(ObjectMarshaller*) { return sizeof(typename wire_detail::WireInteger<T>::type); }
};

template <class T>
struct Wire<T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>> {
  using Unsigned = typename wire_detail::WireInteger<T>::type;
  static void Write(WireWriter& writer, T value) { writer.PutUnsigned(static_cast<Unsigned>(value)); }
  static void Read(WireReader& reader, T& value) {
    const Unsigned raw = reader.GetUnsigned<Unsigned>();
    if constexpr (std::is_same_v<T, bool>) {
      if (raw > 1) throw WireError("bad flag");
    }
    value = static_cast<T>(raw);
  }
};

// Framework strings keep the receiving string's allocator; the characters are replaced.
template <class Char>
struct Wire<quon::types::basic_string_t<Char>> {
  using String = quon::types::basic_string_t<Char>;
  using Unit = std::conditional_t<sizeof(Char) == 1, std::uint8_t, std::uint16_t>;
  static void Write(WireWriter& writer, const String& value) {
    writer.PutCount(value.size());
    for (Char c : value) writer.PutUnsigned(static_cast<Unit>(c));
  }
  static void Read(WireReader& reader, String& value) {
    const std::uint32_t count = reader.GetUnsigned<std::uint32_t>();
    if (count > reader.Remaining() / sizeof(Char)) throw WireError("string beyond payload");
    value.clear();
    value.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) value[i] = static_cast<Char>(reader.GetUnsigned<Unit>());
  }
};

template <>
struct Wire<std::string> {
  static void Write(WireWriter& writer, const std::string& value) {
    writer.PutCount(value.size());
    writer.PutBytes(value.data(), value.size());
  }
  static void Read(WireReader& reader, std::string& value) {
    const std::size_t count = reader.GetCount();
    value.assign(reinterpret_cast<const char*>(reader.Take(count)), count);
  }
};

template <class T, class Allocator>
struct Wire<quon::types::vector_t<T, Allocator>> {
  using Vector = quon::types::vector_t<T, Allocator>;
  static void Write(WireWriter& writer, const Vector& value) {
    writer.PutCount(value.size());
    for (const T& element : value) WriteValue(writer, element);
  }
  // The vector grows as elements are read, so a count the bytes do not back allocates no more than
  // the bytes themselves hold.
  static void Read(WireReader& reader, Vector& value) {
    const WireReader::Nesting nesting(reader);
    const std::size_t count = reader.GetCount(MinWireSize<T>(reader.Objects()));
    value.clear();
    for (std::size_t i = 0; i < count; ++i) ReadValue(reader, value.emplace_back());
  }
};

// A byte range (a blob, a file's content): the count, then the bytes, never more than one frame holds.
template <class Allocator>
struct Wire<quon::types::vector_t<std::uint8_t, Allocator>> {
  using Vector = quon::types::vector_t<std::uint8_t, Allocator>;
  static void Write(WireWriter& writer, const Vector& value) {
    if (value.size() > kMaxFramePayload) throw WireError("byte range beyond the payload bound");
    writer.PutCount(value.size());
    writer.PutBytes(value.data(), value.size());
  }
  static void Read(WireReader& reader, Vector& value) {
    const std::size_t count = reader.GetCount();
    const std::uint8_t* bytes = reader.Take(count);
    value.clear();
    value.insert(value.end(), bytes, bytes + count);
  }
};

template <>
struct Wire<quon::guid_t> {
  static void Write(WireWriter& writer, const quon::guid_t& value) {
    writer.PutBytes(value.bytes.data(), value.bytes.size());
  }
  static void Read(WireReader& reader, quon::guid_t& value) {
    std::memcpy(value.bytes.data(), reader.Take(value.bytes.size()), value.bytes.size());
  }
};

template <>
struct Wire<quon::datetime_t> {
  static void Write(WireWriter& writer, const quon::datetime_t& value) { WriteValue(writer, value.count); }
  static void Read(WireReader& reader, quon::datetime_t& value) { ReadValue(reader, value.count); }
};

template <>
struct WireMinSize<quon::guid_t> {
  static std::size_t Get(ObjectMarshaller*) { return sizeof(quon::guid_t::bytes); }
};
template <>
struct WireMinSize<quon::datetime_t> {
  static std::size_t Get(ObjectMarshaller*) { return sizeof(quon::datetime_t::count); }
};

template <class T>
struct Wire<quon::optional<T>> {
  static void Write(WireWriter& writer, const quon::optional<T>& value) {
    writer.PutUnsigned(static_cast<std::uint8_t>(value.has_value()));
    if (value.has_value()) WriteValue(writer, *value);
  }
  static void Read(WireReader& reader, quon::optional<T>& value) {
    const auto present = reader.GetUnsigned<std::uint8_t>();
    if (present > 1) throw WireError("bad presence byte");
    if (!present) {
      value.reset();
      return;
    }
    if (!value.has_value()) value.emplace();
    ReadValue(reader, *value);
  }
};

// A record without a type-information record names its members once, in order, beside its
// declaration: `inline auto WireFields(Record& r) { return std::tie(r.a, r.b); }`.
template <class T>
concept HasWireFields = requires(T& value) {
  WireFields(value);
};

template <HasWireFields T>
struct Wire<T> {
  static void Write(WireWriter& writer, const T& value) {
    std::apply([&](auto&... field) { (WriteValue(writer, field), ...); }, WireFields(const_cast<T&>(value)));
  }
  static void Read(WireReader& reader, T& value) {
    const WireReader::Nesting nesting(reader);
    std::apply([&](auto&... field) { (ReadValue(reader, field), ...); }, WireFields(value));
  }
};

// Strings and vectors carry at least their count; an optional value its presence byte; a record the
// least of each member.
template <class Char>
struct WireMinSize<quon::types::basic_string_t<Char>> {
  static std::size_t Get(ObjectMarshaller*) { return 4; }
};
template <>
struct WireMinSize<std::string> {
  static std::size_t Get(ObjectMarshaller*) { return 4; }
};
template <class T, class Allocator>
struct WireMinSize<quon::types::vector_t<T, Allocator>> {
  static std::size_t Get(ObjectMarshaller*) { return 4; }
};
template <HasWireFields T>
struct WireMinSize<T> {
  using Fields = decltype(WireFields(std::declval<T&>()));
  static std::size_t Get(ObjectMarshaller* objects) {
    return Sum(objects, std::make_index_sequence<std::tuple_size_v<Fields>>{});
  }

 private:
  template <std::size_t... I>
  static std::size_t Sum(ObjectMarshaller* objects, std::index_sequence<I...>) {
    return (std::size_t{0} + ... +
            MinWireSize<std::remove_cvref_t<std::tuple_element_t<I, Fields>>>(objects));
  }
};

}  // namespace remoting
