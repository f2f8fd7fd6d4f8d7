/*
 * Serves numbered UTF-8 strings from a Qt binary resource file, which is registered under the
 * resource root MapRoot on demand. One mutex-guarded state holds the path override, the registered
 * file and a Tried flag. The first public call attempts registration once, and later calls reuse
 * the outcome. ReleaseStringLibrary and SetStringLibraryFile unregister the file and clear Tried,
 * so the next call tries again. LoadStr reads an entry by its decimal number, and ShowMessage
 * falls back to fixed texts when either string is missing.
 */
#include "support/mvstrings.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <mutex>

#include "platform/dialogs.h"
#include "platform/paths.h"

namespace zol {
namespace {

// Resource root under which the container's entries appear while it is registered.
const QString MapRoot = QStringLiteral("/mvstring5");

struct TStringLibraryState {
  std::mutex Lock;
  QString FileOverride;
  QString RegisteredFile;  // the file registered with QResource; empty when none
  bool Tried = false;      // opening was attempted since the last release
};

// Created on first call, so it exists before any function takes its lock.
TStringLibraryState& State() {
  static TStringLibraryState S;
  return S;
}

QString LibraryFile(const TStringLibraryState& S) {
  if (!S.FileOverride.isEmpty()) return S.FileOverride;
  return ProgramFolder() + QLatin1Char('/') + QLatin1String(StringLibraryName);
}

// Opens the container on first use; a missing or unreadable file leaves it closed.
bool EnsureLoaded(TStringLibraryState& S) {
  // A failed registration is not retried on each call; only a release clears Tried.
  if (!S.Tried) {
    S.Tried = true;
    const QString File = LibraryFile(S);
    if (QFileInfo(File).isFile() && QResource::registerResource(File, MapRoot)) S.RegisteredFile = File;
  }
  return !S.RegisteredFile.isEmpty();
}

void ReleaseLocked(TStringLibraryState& S) {
  if (!S.RegisteredFile.isEmpty()) QResource::unregisterResource(S.RegisteredFile, MapRoot);
  S.RegisteredFile.clear();
  S.Tried = false;
}

}  // namespace

bool StringLibraryLoaded() {
  auto& S = State();
  const std::lock_guard<std::mutex> Guard(S.Lock);
  return EnsureLoaded(S);
}

QString LoadStr(int Number) {
  auto& S = State();
  const std::lock_guard<std::mutex> Guard(S.Lock);
  // Negative numbers always yield an empty string.
  if (!EnsureLoaded(S) || Number < 0) return QString();
  // Example: number 1553 reads the entry ":/mvstring5/1553".
  QFile Entry(QLatin1Char(':') + MapRoot + QLatin1Char('/') + QString::number(Number));
  if (!Entry.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(Entry.readAll());
}

int ShowMessage(int TextNumber, int CaptionNumber, unsigned Flags, QWidget* Parent) {
  // Each LoadStr takes and drops the lock, so the lock is not held while the message box is open.
  const QString Text = LoadStr(TextNumber);
  const QString Caption = LoadStr(CaptionNumber);
  if (Text.isEmpty() || Caption.isEmpty()) {
    return MessageBox(QStringLiteral("String-Resource nicht gefunden!"), QStringLiteral("Fehler"), Flags, Parent);
  }
  return MessageBox(Text, Caption, Flags, Parent);
}

void ReleaseStringLibrary() {
  auto& S = State();
  const std::lock_guard<std::mutex> Guard(S.Lock);
  ReleaseLocked(S);
}

void SetStringLibraryFile(const QString& Path) {
  auto& S = State();
  const std::lock_guard<std::mutex> Guard(S.Lock);
  // The old file is unregistered before the path changes, so unregistering uses the path it was
  // registered with.
  ReleaseLocked(S);
  S.FileOverride = Path;
}

}  // namespace zol
