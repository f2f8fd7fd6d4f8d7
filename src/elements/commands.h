#pragma once

namespace zol {

class TGraph;

// What command buttons ask of other element families. The button depends only on these
// interfaces, so that the families it reaches need not know each other.

// A recording that a command button saves or prints: y-t plots (commands -10, -11), x-y plots
// (-12, -13) and message lists (-14, -15). The button finds the nearest element of that keyword
// before it in the list; the element's family implements this interface.
class TRecordingCommands {
 public:
  virtual ~TRecordingCommands() = default;
  // The earlier element whose data this one shows, when it shares another element's recording;
  // nullptr when it holds its own.
  virtual TGraph* SharedRecordingSource() { return nullptr; }
  // The save command of the recording (save dialog, file).
  virtual void SaveRecording() = 0;
  // The print command of the recording.
  virtual void PrintRecording() = 0;
};

// An edit field whose entered text a take-over button commits (commands -100 .. -199): every
// EDIT element whose take-over mode equals the command's number without its sign.
class TTakeOverField {
 public:
  virtual ~TTakeOverField() = default;
  virtual int TakeOverMode() const = 0;  // the field's UpdateMode
  virtual void TakeOverEnteredText() = 0;
};

}  // namespace zol
