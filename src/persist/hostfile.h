#pragma once

#include <QByteArray>
#include <QStringList>

#include "elements/registry.h"
#include "persist/blocksettings.h"
#include "persist/lines.h"

namespace zol {

// The block's lines inside the host's system file. The host knows nothing of their content and
// relies on the block reading exactly the lines it wrote.

// Longest line text before its CR LF; longer texts are cut when written.
inline constexpr int HostLineLimit = 1000;

// Writes the block: Settings hold the window placement, input values, constants, the manager
// window and the external I/Os as they are now.
void WriteHostBlock(TLineWriter& Out, const TBlockSettings& Settings, const TElementList& List);

// Reads the block into Settings; the element lines are collected in ElementLines (the caller
// creates the elements after applying the background colour). Reading ends early when the
// build number is not an integer or the input runs out; the lines read so far stay applied.
// Returns false when it ended early.
bool ReadHostBlock(TLineReader& In, TBlockSettings& Settings, QStringList& ElementLines);

// The host's file descriptor as a line source and sink: reads byte by byte up to CR LF (and
// stops at the end of the file), writes each line with one unbuffered call.
TLineSource HostFileSource(int Descriptor);
TLineSink HostFileSink(int Descriptor);

}  // namespace zol
