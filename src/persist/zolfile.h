#pragma once

#include <QByteArray>
#include <QString>

#include "elements/registry.h"
#include "persist/blocksettings.h"
#include "persist/lines.h"

namespace zol {

// The .zol configuration file: CR LF lines in Windows-1252, the writer's build number first.

// Reads a configuration into Settings and appends its elements to List (which the caller has
// cleared). Reading stops at a first line that is not an integer, an element line its element
// rejects, or a counter limit that is not a number: then false, and what was read stays. Lines
// of element types this program does not know are skipped.
bool ReadZolConfiguration(TLineReader& In, TBlockSettings& Settings, TElementList& List, TElementOwner* Owner,
                          VariableTable* Variables);

// Writes a configuration in the current build's format.
void WriteZolConfiguration(TLineWriter& Out, const TBlockSettings& Settings, const TElementList& List);

// The whole text of a configuration as written to a file.
QByteArray ZolConfigurationText(const TBlockSettings& Settings, const TElementList& List);

// Reads a configuration from memory: CR LF or LF line ends.
bool ReadZolConfigurationText(const QByteArray& Text, TBlockSettings& Settings, TElementList& List,
                              TElementOwner* Owner, VariableTable* Variables);

// File access: false when the file cannot be opened (loading also when its text stops the read;
// the caller shows "Fehler beim Öffnen der Datei!" or "Fehler beim Speichern der Datei!").
bool LoadZolFile(const QString& FileName, TBlockSettings& Settings, TElementList& List, TElementOwner* Owner,
                 VariableTable* Variables);
bool SaveZolFile(const QString& FileName, const TBlockSettings& Settings, const TElementList& List);

// Creates the element of one line (keyword, TAB, line form) at the end of List. Unknown
// keywords create nothing; a rejected line form removes the element again and throws.
void CreateElementFromLine(const QString& Line, TElementList& List, TElementOwner* Owner, VariableTable* Variables);

}  // namespace zol
