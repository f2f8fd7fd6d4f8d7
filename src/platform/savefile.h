#pragma once

#include <QByteArray>
#include <QString>

namespace zol {

// Writes Bytes as the whole content of FileName: into a temporary file beside it, which replaces
// the old file only when every byte was written and closed. On failure the old file (or no
// file) stays exactly as it was and the answer is false. Every file the program writes as a
// whole goes through here.
bool WriteFileAtomically(const QString& FileName, const QByteArray& Bytes);

}  // namespace zol
