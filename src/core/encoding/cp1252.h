#pragma once

#include <QByteArray>
#include <QString>

namespace zol {

// Windows-1252, the encoding of configuration files, host files and every string that
// crosses the plug-in interface. The five codes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control characters of the same number, so all 256 bytes
// survive a round trip.
QString FromCp1252(const QByteArray& Bytes);
QString FromCp1252(const char* Data, qsizetype Size);

// Characters without a Windows-1252 code become "?".
QByteArray ToCp1252(const QString& Text);

}  // namespace zol
