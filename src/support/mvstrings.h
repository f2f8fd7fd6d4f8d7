#pragma once

#include <QString>

class QWidget;

namespace zol {

// The numbered-string container beside the programs: a Qt binary resource bundle (rcc -binary)
// holding one UTF-8 entry per number. It keeps the name it has always had.
inline constexpr const char* StringLibraryName = "MVSTRING5.DLL";

// Numbers of the strings the support library uses.
enum TStringNumber : int {
  StrErrorCaption = 1002,    // "Fehler"
  StrRangeTitle = 1011,      // "Zulässiger Wertebereich"
  StrRangeFrom = 1316,       // "von: "
  StrRangeTo = 1317,         // "bis: "
  StrNoRange = 1551,         // "keine Einschränkungen"
  StrZeroNote = 1552,        // "(Wert 0 nicht erlaubt)"
  StrWrongFormat = 1553,     // "Falsches Zahlenformat"
  StrTooLarge = 1554,        // "Zahlenwert zu groß"
  StrTooSmall = 1555,        // "Zahlenwert zu klein"
  StrZeroNotAllowed = 1556,  // "Zahlenwert 0 nicht erlaubt"
};

// Whether the container could be opened. It is opened on the first call of any function here
// and stays open until ReleaseStringLibrary.
bool StringLibraryLoaded();

// The string with that number; empty when it is missing or the container is absent.
QString LoadStr(int Number);

// Shows a message box with string TextNumber and caption string CaptionNumber. When either is
// missing, shows "String-Resource nicht gefunden!" with the caption "Fehler" instead.
// Returns the button pressed.
int ShowMessage(int TextNumber, int CaptionNumber, unsigned Flags, QWidget* Parent = nullptr);

// Closes the container; the next use opens it again.
void ReleaseStringLibrary();

// Where the container is looked for: empty (default) means StringLibraryName in the program
// folder. Closes an open container so that the next use opens the new file (tests, hosts).
void SetStringLibraryFile(const QString& Path);

}  // namespace zol
