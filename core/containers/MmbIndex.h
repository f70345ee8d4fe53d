// The MMB index as read for both the reader and the recognition: every
// block's index the file holds, each slot's entry and place, and what the
// file lacks; the slots' images are left for the reader to attach.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "containers/ByteSource.h"
#include "containers/Mmb.h"

namespace nelkor::mmb {

constexpr std::size_t EntrySize = 16;
constexpr std::size_t TitleSize = 12;
constexpr std::size_t StatusAt = 15;
constexpr std::size_t ChainByte = 8;
constexpr std::uint8_t ChainBase = 0xA0;

// The blocks byte 8 of the first header gives: 1 + n for 0xA0 + n with n
// from 1 to 15, else 1.
std::uint32_t BlocksOf(std::uint8_t chainByte);

// The index of block b, when the file holds it whole.
bool ReadBlockIndex(const ByteSource& file, std::uint32_t block, std::span<std::uint8_t, MmbIndexSize> index);

// The slots and damage of every block the file holds; each slot's Image is
// left empty. The file holds at least one index.
MmbFile ReadIndex(const ByteSource& file);

}  // namespace nelkor::mmb
