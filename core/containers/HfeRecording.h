// An HFE recording of a floppy disc read into the disc's sectors. Every
// track's recording is searched for both FM and MFM sectors, whatever the
// file's header says; the sectors are laid out as SectorAssembly.h says.
// An HFE file is known by its signature (RecognizeHfe, HfeFile.h).
#pragma once

#include "containers/ByteSource.h"
#include "containers/HfeFile.h"
#include "containers/RecordedDisk.h"
#include "model/Result.h"

namespace nelkor {

// Each side's sectors and what did not read cleanly: a format revision
// other than 0 (read as 0), tracks the file ends before or within, and
// every sector missing or unreadable. A Failure, with the reason, only for a
// file that cannot be read at all: no HFE signature, a header or track list
// cut short, or not one track's recording within the file.
Result<RecordedDisk> ReadHfeRecording(const ByteSource& file);

}  // namespace nelkor
