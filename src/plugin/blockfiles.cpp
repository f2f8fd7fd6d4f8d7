/*
 * Loads a block's configuration from a .zol file, or writes and reads it through the host's own
 * file, then registers the form's window with the window manager. Both loading paths clear the
 * elements, start from the form's current settings (BlockSettingsOf) so values the input lacks
 * stay, and apply the result. They end with UpdateOutputsBeforeRepaint. Writing stores the manager
 * window's frame and state alongside the settings, and reading restores that geometry between
 * InitZOLManager and AddZOLFormMan.
 */
#include "plugin/blockfiles.h"

#include <QFile>
#include <QWidget>

#include "persist/blockio.h"
#include "persist/hostfile.h"
#include "persist/zolfile.h"
#include "platform/dialogs.h"
#include "runtime/form1.h"
#include "zolman/zolman.h"

namespace zol {
namespace {

// AddZOLForm runs for every form; the manager must be initialised before the form is added to it
// and its caption is set.
void RegisterWithWindowManager(TForm1& Form, std::uintptr_t HostWindow) {
  AddZOLForm(Form.Window());
  if (!Form.UseWindowManager) return;
  InitZOLManager(HostWindow);
  AddZOLFormMan(Form.Window());
  SetZOLFormCaption(Form.Window());
}

}  // namespace

bool LoadConfigurationFile(TForm1& Form, const QString& FileName, std::uintptr_t HostWindow) {
  QFile File(FileName);
  bool Ok = File.open(QIODevice::ReadOnly);
  if (Ok) {
    const QByteArray Text = File.readAll();
    // Old elements go first so the parsed ones replace them rather than append.
    Form.Elements.clear();
    TBlockSettings Settings = BlockSettingsOf(Form);
    Ok = ReadZolConfigurationText(Text, Settings, Form.Elements, &Form, &Form.Variables);
    // Runs even when parsing fails, so whatever settings were read before the failure still take
    // effect.
    ApplyBlockSettings(Form, Settings, TSettingsSource::ZolFile);
  }
  if (Ok) {
    RegisterWithWindowManager(Form, HostWindow);
  } else {
    MessageBox(QStringLiteral("Fehler beim Öffnen der Datei!"), QStringLiteral("Fehler"), MB_OK | MB_ICONERROR,
               Form.Window());
  }
  // Reached on success and failure alike, so the block always repaints with current outputs.
  Form.UpdateOutputsBeforeRepaint();
  Form.Repaint();
  return Ok;
}

void WriteBlockToHostFile(TForm1& Form, int Descriptor) {
  TBlockSettings Settings = BlockSettingsOf(Form);
  if (const QWidget* Manager = GetZOLManForm()) {
    const QRect R = Manager->frameGeometry();
    Settings.ManagerExists = true;
    Settings.ManagerLeft = R.left();
    Settings.ManagerTop = R.top();
    // Right and bottom are left plus width and top plus height, just outside the frame; reading
    // resizes by Right − Left and Bottom − Top.
    Settings.ManagerRight = R.left() + R.width();
    Settings.ManagerBottom = R.top() + R.height();
  }
  Settings.ManagerState = GetZOLManFormState();
  TLineWriter Out(HostFileSink(Descriptor));
  WriteHostBlock(Out, Settings, Form.Elements);
}

void ReadBlockFromHostFile(TForm1& Form, int Descriptor, std::uintptr_t HostWindow) {
  TBlockSettings Settings = BlockSettingsOf(Form);
  QStringList ElementLines;
  TLineReader In(HostFileSource(Descriptor));
  ReadHostBlock(In, Settings, ElementLines);

  // The elements come after the background colour (some take it as their fill) and before the
  // later lines, so stored external values win over what the controls write when created.
  Form.BackColor = Settings.BackColor;
  Form.Elements.clear();
  // The version must be set before the element lines are parsed, since they are created under it.
  SetFileVersion(In.Version());
  for (const QString& Line : ElementLines) {
    try {
      CreateElementFromLine(Line, Form.Elements, &Form, &Form.Variables);
      if (!Form.Elements.empty()) Form.Elements.back()->UpdateOutput();
    } catch (const ELineFormError&) {
      // The host cannot be told; an element whose line is damaged is left out.
    }
  }
  ApplyBlockSettings(Form, Settings, TSettingsSource::HostFile);
  SetZOLManFormState(Settings.ManagerState);

  AddZOLForm(Form.Window());
  if (Form.UseWindowManager) {
    InitZOLManager(HostWindow);
    // Equal left and right (for example both 0) means no usable geometry was stored, so the
    // manager keeps its own place and size.
    if (Settings.ManagerRight != Settings.ManagerLeft) {
      if (QWidget* Manager = GetZOLManForm()) {
        Manager->move(Settings.ManagerLeft, Settings.ManagerTop);
        Manager->resize(Settings.ManagerRight - Settings.ManagerLeft, Settings.ManagerBottom - Settings.ManagerTop);
      }
    }
    AddZOLFormMan(Form.Window());
    SetZOLFormCaption(Form.Window());
  }
  // Unlike LoadConfigurationFile, this path does not repaint.
  Form.UpdateOutputsBeforeRepaint();
}

}  // namespace zol
