// The stored byte forms, in one place: little-endian integers and floats,
// UTF-16 code units as bytes, counted 8-bit and UTF-16 strings, and
// zero-terminated texts. Every reader and writer of stored bytes in the
// libraries goes through these.
//
// Two families:
//   - in memory: Put* appends to a std::string, Decode* reads from at least
//     the given number of bytes; nothing is checked, nothing throws;
//   - on a TStream: Read*/Write* throw (EReadError at the end of the stream,
//     EWriteError when the stream takes fewer bytes); TryRead* report a short
//     read by returning false, leaving the value as it was.
//
// Every counted reader checks the count against its limit and against the
// bytes the stream still holds before it allocates anything, and never
// returns a partly filled string; its errors are EReadError
// "file read error : <what>", what naming the caller's routine. A stream
// that cannot tell its size is read in bounded steps instead, so that a
// count it does not hold fails before much is allocated.
//
// Plain functions over their arguments; thread-safe as far as the streams
// and buffers given are not shared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace qm7::platform {

class TStream;

// ---- in memory ----

QM7_EXPORT void PutU16(std::string& out, uint16_t v);
QM7_EXPORT void PutU32(std::string& out, uint32_t v);
QM7_EXPORT void PutU64(std::string& out, uint64_t v);
QM7_EXPORT void PutF32(std::string& out, float v);
QM7_EXPORT void PutF64(std::string& out, double v);

// p holds at least 2, 4 or 8 bytes.
QM7_EXPORT uint16_t DecodeU16(const void* p);
QM7_EXPORT uint32_t DecodeU32(const void* p);
QM7_EXPORT uint64_t DecodeU64(const void* p);

// UTF-16 code units as bytes, low byte first unless big_endian.
QM7_EXPORT void PutUtf16(std::string& out, std::u16string_view text, bool big_endian = false);
QM7_EXPORT std::string Utf16Bytes(std::u16string_view text, bool big_endian = false);
// bytes.size() / 2 code units; an odd last byte is left out.
QM7_EXPORT std::u16string DecodeUtf16(std::string_view bytes, bool big_endian = false);

// Counted strings: a signed 32-bit count, then the count's 8-bit characters
// or UTF-16 code units; no terminator.
QM7_EXPORT void PutCounted8(std::string& out, std::string_view text);
QM7_EXPORT void PutCountedUtf16(std::string& out, std::u16string_view text);

// ---- zero-terminated texts ----

// The code units before the first zero; 0 for a missing text.
QM7_EXPORT size_t ZeroTerminatedLength(const char16_t* p);
QM7_EXPORT size_t ZeroTerminatedLength(const char* p);
// A fixed array holding a zero-terminated text: the units before the first
// zero, or the whole array when it holds none.
QM7_EXPORT std::u16string FixedArrayText(std::span<const char16_t> array);
// Fills the array with text, cut to leave room for the terminator, and
// zeros after it. An empty array is left alone.
QM7_EXPORT void SetFixedArrayText(std::span<char16_t> array, std::u16string_view text);

// ---- on a stream ----

QM7_EXPORT uint8_t ReadU8(TStream& s);
QM7_EXPORT int8_t ReadI8(TStream& s);
QM7_EXPORT uint16_t ReadU16(TStream& s);
QM7_EXPORT int16_t ReadI16(TStream& s);
QM7_EXPORT uint32_t ReadU32(TStream& s);
QM7_EXPORT int32_t ReadI32(TStream& s);
QM7_EXPORT uint64_t ReadU64(TStream& s);
QM7_EXPORT int64_t ReadI64(TStream& s);
QM7_EXPORT float ReadF32(TStream& s);
QM7_EXPORT double ReadF64(TStream& s);

QM7_EXPORT void WriteU8(TStream& s, uint8_t v);
QM7_EXPORT void WriteI8(TStream& s, int8_t v);
QM7_EXPORT void WriteU16(TStream& s, uint16_t v);
QM7_EXPORT void WriteI16(TStream& s, int16_t v);
QM7_EXPORT void WriteU32(TStream& s, uint32_t v);
QM7_EXPORT void WriteI32(TStream& s, int32_t v);
QM7_EXPORT void WriteU64(TStream& s, uint64_t v);
QM7_EXPORT void WriteI64(TStream& s, int64_t v);
QM7_EXPORT void WriteF32(TStream& s, float v);
QM7_EXPORT void WriteF64(TStream& s, double v);

QM7_EXPORT bool TryReadU16(TStream& s, uint16_t& v);
QM7_EXPORT bool TryReadU32(TStream& s, uint32_t& v);
QM7_EXPORT bool TryReadI32(TStream& s, int32_t& v);
QM7_EXPORT bool TryReadI64(TStream& s, int64_t& v);
QM7_EXPORT bool TryReadF32(TStream& s, float& v);
// True when the stream took every byte.
QM7_EXPORT bool TryWriteBytes(TStream& s, std::string_view bytes);

// The bytes between the position and the end, or -1 when the stream cannot
// tell.
QM7_EXPORT int64_t BytesLeft(TStream& s);

// Throws EReadError "file read error : <what>".
[[noreturn]] QM7_EXPORT void ThrowReadError(const char* what);
// A little-endian count of width 1, 2 or 4 bytes (the 4-byte count signed).
QM7_EXPORT int64_t ReadCount(TStream& s, int width, const char* what);
// Exactly n bytes, or n UTF-16 code units (2n bytes).
QM7_EXPORT std::string ReadExactBytes(TStream& s, int64_t n, const char* what);
QM7_EXPORT std::u16string ReadExactUtf16(TStream& s, int64_t n, const char* what);
// A counted string whose count lies between 0 and limit.
QM7_EXPORT std::string ReadCounted8(TStream& s, int64_t limit, const char* what);
QM7_EXPORT std::u16string ReadCountedUtf16(TStream& s, int64_t limit, const char* what);

} // namespace qm7::platform
