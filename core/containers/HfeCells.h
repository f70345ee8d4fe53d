// The flux cells of one side of a track from the bytes an HFE file records
// for it. Version 1: each byte's bit 0 is its earliest cell. Version 3: the
// same, but a byte that reads 0xF0 to 0xFF with its bits reversed is an
// opcode: NOP (F0) and SETINDEX (F1) add no cells, SETBITRATE (F2) skips
// its rate byte (the cells are taken as of one length), SKIPBITS (F3 n)
// keeps only the last 8 - n cells of the byte after n, RAND (F4) stands for
// eight weak cells, and F5 to FF are skipped.
#pragma once

#include <cstdint>
#include <span>

#include "containers/CellStream.h"
#include "containers/HfeFile.h"

namespace nelkor {

CellStream HfeCells(std::span<const std::uint8_t> recorded, HfeVersion version);

}  // namespace nelkor
