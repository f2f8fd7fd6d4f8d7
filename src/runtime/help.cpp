// The window's help menu entry: which file its help setting names and how it is opened.
#include <optional>

#include "elements/fileaccess.h"
#include "platform/dialogs.h"
#include "platform/launchers.h"
#include "runtime/animationwindow.h"
#include "runtime/designhost.h"
#include "runtime/form1.h"

namespace zol {

namespace {

constexpr int MaxTopicLength = 100;

// A topic as the desktop's integer conversion reads it: optional blanks and sign, then digits.
bool ParseTopic(const QString& Text, int& Topic) {
  bool Ok = false;
  Topic = Text.trimmed().toInt(&Ok, 10);
  return Ok && !Text.endsWith(QLatin1Char(' '));
}

}  // namespace

void TForm1::Hilfe1Click() {
  const QString Setting = DesignMode && ConfigDialog ? ConfigDialog->HelpFileFieldText() : HelpFile;
  QString FileName = Setting;
  std::optional<int> Topic;
  if (const qsizetype Hash = Setting.indexOf(QLatin1Char('#')); Hash >= 0) {
    const QString TopicText = Setting.mid(Hash + 1, MaxTopicLength);
    int Number = 0;
    if (!ParseTopic(TopicText, Number)) {
      MessageBox(QStringLiteral("'") + TopicText + QStringLiteral("' ist kein gültiger Integerwert"),
                 QStringLiteral("Fehler"), MB_OK | MB_ICONERROR, Form.get());
      return;
    }
    Topic = Number;
    FileName = Setting.left(Hash);
  }
  FileName = ResolvedFileName(FileName);

  const QString Lower = FileName.toLower();
  if (Lower.contains(QLatin1String(".hlp"))) {
    OpenHlpFile(Form.get(), FileName, Topic ? QString::number(*Topic) : QStringLiteral("HAUPT_INDEX"));
  } else if (Lower.contains(QLatin1String(".htm"))) {
    OpenHtmlFile(Form.get(), FileName);
  } else if (Lower.contains(QLatin1String(".chm"))) {
    OpenChmFile(Form.get(), FileName, Topic);
  } else {
    OpenWithTextProgram(FileName);
  }
}

}  // namespace zol
