// Bytes looked up in a table of 256: out[k] = table[in[k]] for every k of
// `in` (out at least as long). Where the CPU permutes bytes across a whole
// vector register (AVX-512 VBMI), 64 bytes take four permutations and a
// blend; elsewhere each byte is looked up on its own.
#pragma once

#include <cstdint>
#include <span>

using ByteTable = std::span<const std::uint8_t, 256>;

void lookUpBytes(ByteTable table, std::span<const std::uint8_t> in, std::span<std::uint8_t> out);

// The way every CPU has, one byte at a time.
void lookUpBytesOneByOne(ByteTable table, std::span<const std::uint8_t> in, std::span<std::uint8_t> out);
