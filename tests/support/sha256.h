// SHA-256 of a block of bytes, as lowercase hex: the fingerprint the data
// tests record for each generated file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

std::string sha256Hex(std::span<const std::uint8_t> bytes);
