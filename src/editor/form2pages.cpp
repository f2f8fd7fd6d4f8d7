// The configuration dialog's tool bar and tabs: their controls, how they are filled from the
// working copy and which of them write to the block at once.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/bmplibdialog.h"
#include "editor/elementpage.h"
#include "editor/form2.h"
#include "editor/toolicons.h"
#include "runtime/form1.h"
#include "support/mvcomps.h"

namespace zol {
namespace {

// The longest name a host's I/O-names slot holds; longer names cannot be typed.
constexpr int MaxSignalNameLength = 40;

// An integer field with up and down arrows. Fields that are not Typeable change only through
// their arrows.
TIntegerSpinEdit* IntegerField(QWidget* Parent, const char* Name, int Min, int Max, const char* Format, bool Typeable) {
  // The object name set here is the one findChild looks for; it does not change how the field is
  // laid out or behaves.
  auto* Edit = new TIntegerSpinEdit(Parent);  // owned by Parent
  Edit->setObjectName(QLatin1String(Name));
  Edit->SetMinValue(Min);
  Edit->SetMaxValue(Max);
  Edit->SetFormat(QLatin1String(Format));
  // With Typeable false only the arrows change the value, within Min and Max. The signal counts,
  // the input and output numbers and the client size are built that way. The refresh step and the
  // input and output numbers on the window page can be typed.
  Edit->SetEditorEnabled(Typeable);
  // Keeps the field at least 64 pixels wide, whatever width the layout would give it.
  Edit->setMinimumWidth(64);
  return Edit;
}

TRealEdit* NumberField(QWidget* Parent, const QString& Name) {
  auto* Edit = new TRealEdit(Parent);  // owned by Parent
  Edit->setObjectName(Name);
  // The format reads as a printf pattern: ten significant digits in a field 16 characters wide, so
  // 1/3 shows as 0.3333333333 and 1e20 shows as 1e+20.
  Edit->SetFormat(QStringLiteral("%16.10g"));
  return Edit;
}

QLineEdit* TextField(QWidget* Parent, const QString& Name) {
  auto* Edit = new QLineEdit(Parent);  // owned by Parent
  Edit->setObjectName(Name);
  return Edit;
}

QCheckBox* CheckBox(QWidget* Parent, const QString& Text, const char* Name) {
  auto* Box = new QCheckBox(Text, Parent);  // owned by Parent
  Box->setObjectName(QLatin1String(Name));
  return Box;
}

// A label whose accelerator moves the focus to Buddy.
QLabel* Caption(QWidget* Parent, const QString& Text, QWidget* Buddy = nullptr) {
  auto* Label = new QLabel(Text, Parent);  // owned by Parent
  // Without a Buddy the label is plain text. With one, the letter after '&' in Text becomes an Alt
  // shortcut that puts the focus on Buddy.
  if (Buddy) Label->setBuddy(Buddy);
  return Label;
}

// A row of widgets, left-aligned.
QHBoxLayout* Row(std::initializer_list<QWidget*> Widgets) {
  auto* Layout = new QHBoxLayout;  // owned by the layout it is added to
  for (QWidget* W : Widgets) Layout->addWidget(W);
  // The trailing stretch takes the spare width, so the widgets keep their natural size and stay at
  // the left.
  Layout->addStretch();
  return Layout;
}

}  // namespace

// MoveRepeat must exist before this runs: the released connections use it as their receiver, and
// the pressed handlers start it. The dialog must also have a layout already, because the last line
// hands the bar to layout().
void TForm2::BuildToolBar() {
  auto* Bar = new QToolBar(this);  // owned by the dialog
  Bar->setObjectName(QStringLiteral("ToolBar"));
  Bar->setIconSize(QSize(20, 20));
  // Each action shows its Hint both as its text and as its tooltip. Only the actions passed
  // Checkable stay down when clicked.
  const auto Add = [&](TToolIcon Icon, const QString& Hint, const char* Name, bool Checkable = false) {
    QAction* Action = Bar->addAction(ToolIcon(Icon), Hint);  // owned by the tool bar
    Action->setObjectName(QLatin1String(Name));
    Action->setToolTip(Hint);
    Action->setCheckable(Checkable);
    return Action;
  };
  AboutAction = Add(TToolIcon::About, QStringLiteral("Info über ZOL"), "AboutAction");
  SaveAction = Add(TToolIcon::Save, QStringLiteral("ZOL-Datei speichern"), "SaveAction");
  OpenAction = Add(TToolIcon::Open, QStringLiteral("ZOL-Datei öffnen"), "OpenAction");
  PreviewAction = Add(TToolIcon::Preview, QStringLiteral("Vorschau"), "PreviewAction");
  // BuildEditActions adds its actions to the same bar at this point, so they follow "Vorschau" and
  // come before the first separator.
  BuildEditActions(Bar);
  Bar->addSeparator();
  IOWindowAction = Add(TToolIcon::IOWindow, QStringLiteral("I/O-Fenster ein-/ausblenden"), "IOWindowAction", true);
  SoundAction = Add(TToolIcon::Sound, QStringLiteral("Sound aktivieren"), "SoundAction", true);
  GridAction = Add(TToolIcon::Grid, QStringLiteral("Entwurfsraster einblenden"), "GridAction", true);
  LockAction = Add(TToolIcon::Lock, QStringLiteral("Elemente verriegeln"), "LockAction", true);
  Bar->addSeparator();
  // The rows follow TMoveDirection from MoveUp (1) to MoveLeft (4), so the entry for a direction
  // sits at Direction - 1.
  const std::pair<TToolIcon, const char*> Moves[] = {{TToolIcon::MoveUp, "Selektion nach oben verschieben"},
                                                     {TToolIcon::MoveRight, "Selektion nach rechts verschieben"},
                                                     {TToolIcon::MoveDown, "Selektion nach unten verschieben"},
                                                     {TToolIcon::MoveLeft, "Selektion nach links verschieben"}};
  const char* const MoveNames[] = {"MoveUpButton", "MoveRightButton", "MoveDownButton", "MoveLeftButton"};
  // Only slots 1 to 4 of MoveButtons are filled; slot 0 stays null, which lets a direction index
  // the array directly.
  for (int Direction = MoveUp; Direction <= MoveLeft; ++Direction) {
    auto* Button = new QToolButton(Bar);  // owned by the tool bar
    Button->setObjectName(QLatin1String(MoveNames[Direction - 1]));
    Button->setIcon(ToolIcon(Moves[Direction - 1].first));
    Button->setToolTip(QString::fromUtf8(Moves[Direction - 1].second));
    Button->setAutoRaise(true);
    Bar->addWidget(Button);
    MoveButtons[static_cast<std::size_t>(Direction)] = Button;
    // Pressing only arms the timer: its first tick comes 500 ms after the press. A short click
    // makes exactly one move, through clicked after the release. A held button gets its extra
    // moves from the ticks and one more from clicked when it is let go.
    connect(Button, &QToolButton::pressed, this, [this, Direction] {
      MoveRepeatDirection = Direction;
      MoveRepeat->start(500);
    });
    // Releasing stops the repeat, including a release made with the pointer off the button.
    connect(Button, &QToolButton::released, MoveRepeat, &QTimer::stop);
    connect(Button, &QToolButton::clicked, this, [this, Direction] { MoveSelection(Direction); });
  }
  Bar->addSeparator();
  HelpAction = Add(TToolIcon::Help, QStringLiteral("Hilfe"), "HelpAction");
  BitmapLibraryAction = Add(TToolIcon::BitmapLibrary, QStringLiteral("Bitmap Library Viewer"), "BitmapLibraryAction");
  Bar->addSeparator();
  OkAction = Add(TToolIcon::Ok, QStringLiteral("OK"), "OkAction");
  CancelAction = Add(TToolIcon::Cancel, QStringLiteral("Abbrechen"), "CancelAction");

  connect(AboutAction, &QAction::triggered, this, &TForm2::ShowAbout);
  connect(SaveAction, &QAction::triggered, this, &TForm2::ChooseFileToSave);
  connect(OpenAction, &QAction::triggered, this, &TForm2::ChooseFileToOpen);
  connect(PreviewAction, &QAction::triggered, this, &TForm2::Preview);
  // This uses triggered, which fires only on user clicks, so setting the action's check state from
  // code does not show or hide the I/O window.
  connect(IOWindowAction, &QAction::triggered, this, [this](bool Down) { SetIOWindowVisible(Down); });
  // Checked means sound on, so the block's flag is stored inverted. Because toggled also fires on
  // setChecked, setting the check from code writes the block too.
  connect(SoundAction, &QAction::toggled, this, [this](bool Down) { Block.SoundMuted = !Down; });
  // The grid change is drawn by Preview. Since toggled also fires when the check is set from code,
  // setting it that way also runs Preview, and the data then count as changed since the last save.
  connect(GridAction, &QAction::toggled, this, [this](bool Down) {
    Block.ShowGrid = Down;
    Preview();
  });
  connect(HelpAction, &QAction::triggered, this, &TForm2::ShowHelp);
  connect(BitmapLibraryAction, &QAction::triggered, this, &TForm2::ShowBitmapLibrary);
  // The result of AcceptDialog is dropped: when a value is rejected, the dialog simply stays open.
  connect(OkAction, &QAction::triggered, this, [this] { AcceptDialog(); });
  connect(CancelAction, &QAction::triggered, this, &TForm2::CancelDialog);
  // As the layout's menu bar, the tool bar sits above every other item of the dialog's layout.
  layout()->setMenuBar(Bar);
}

// The page has no parent until the caller adds it to the tab widget.
QWidget* TForm2::BuildSignalsPage() {
  auto* Page = new QWidget;  // owned by the tab widget it is added to
  Page->setObjectName(QStringLiteral("SignalsPage"));
  auto* Layout = new QVBoxLayout(Page);

  // Both counts go from 0 to MaxSignals and are registered below as options, so they are filled
  // from, and taken back into, the working copy.
  NumInputsEdit = IntegerField(Page, "NumInputsEdit", 0, MaxSignals, "%3d", false);
  NumOutputsEdit = IntegerField(Page, "NumOutputsEdit", 0, MaxSignals, "%3d", false);
  auto* Counts = new QGridLayout;
  Counts->addWidget(Caption(Page, QStringLiteral("&Anzahl der Blockeingänge:"), NumInputsEdit), 0, 0);
  Counts->addWidget(NumInputsEdit, 0, 1);
  Counts->addWidget(Caption(Page, QStringLiteral("Anzahl der Blocka&usgänge:"), NumOutputsEdit), 1, 0);
  Counts->addWidget(NumOutputsEdit, 1, 1);
  Counts->setColumnStretch(2, 1);
  Layout->addLayout(Counts);

  auto* Inputs = new QGroupBox(QStringLiteral("Namen und Skalierungen der Blockeingänge"), Page);
  auto* InputsLayout = new QGridLayout(Inputs);
  // This number only chooses which input's name and scaling the fields below show;
  // ConnectLiveFields hooks it to ShowInput. It is not stored in the options.
  InputNumberEdit = IntegerField(Inputs, "InputNumberEdit", 1, MaxSignals, "%3d", false);
  InputNameEdit = TextField(Inputs, QStringLiteral("InputNameEdit"));
  // A name cannot be typed past MaxSignalNameLength (40) characters.
  InputNameEdit->setMaxLength(MaxSignalNameLength);
  FactorEdit = NumberField(Inputs, QStringLiteral("FactorEdit"));
  OffsetEdit = NumberField(Inputs, QStringLiteral("OffsetEdit"));
  MinValueEdit = NumberField(Inputs, QStringLiteral("MinValueEdit"));
  MaxValueEdit = NumberField(Inputs, QStringLiteral("MaxValueEdit"));
  // Each caption's accelerator targets the field on its own row, for example Alt+F for the factor.
  const std::pair<const char*, QWidget*> InputRows[] = {
      {"&Eingang Nr:", InputNumberEdit}, {"&Name:", InputNameEdit},       {"&Faktor:", FactorEdit},
      {"&Offset:", OffsetEdit},          {"M&inimalwert:", MinValueEdit}, {"Ma&ximalwert:", MaxValueEdit}};
  int R = 0;
  for (const auto& [Text, Field] : InputRows) {
    InputsLayout->addWidget(Caption(Inputs, QString::fromUtf8(Text), Field), R, 0);
    InputsLayout->addWidget(Field, R++, 1);
  }

  auto* Special = new QGroupBox(QStringLiteral("Sondereingänge"), Page);
  auto* SpecialLayout = new QGridLayout(Special);
  // These special inputs are fixed labels with no fields. Counter K appears as I(50+K), matching
  // the counters page.
  const std::pair<const char*, const char*> SpecialRows[] = {
      {"Zähler 1:", "I51"}, {"Zähler 2:", "I52"}, {"Zähler 3:", "I53"}, {"Zeit t:", "I54"}};
  R = 0;
  for (const auto& [Text, Name] : SpecialRows) {
    SpecialLayout->addWidget(new QLabel(QString::fromUtf8(Text), Special), R, 0);
    SpecialLayout->addWidget(new QLabel(QLatin1String(Name), Special), R++, 1);
  }
  // An empty stretching row below the last one keeps the four labels at the top of the group.
  SpecialLayout->setRowStretch(R, 1);

  auto* InputsRow = new QHBoxLayout;
  // The stretch factors share the row's width out 3:1 between the input group and the special
  // inputs.
  InputsRow->addWidget(Inputs, 3);
  InputsRow->addWidget(Special, 1);
  Layout->addLayout(InputsRow);

  auto* Outputs = new QGroupBox(QStringLiteral("Namen der Blockausgänge"), Page);
  auto* OutputsLayout = new QGridLayout(Outputs);
  OutputNumberEdit = IntegerField(Outputs, "OutputNumberEdit", 1, MaxSignals, "%3d", false);
  OutputNameEdit = TextField(Outputs, QStringLiteral("OutputNameEdit"));
  OutputNameEdit->setMaxLength(MaxSignalNameLength);
  OutputsLayout->addWidget(Caption(Outputs, QStringLiteral("Aus&gang Nr:"), OutputNumberEdit), 0, 0);
  OutputsLayout->addWidget(OutputNumberEdit, 0, 1);
  OutputsLayout->addWidget(Caption(Outputs, QStringLiteral("Na&me:"), OutputNameEdit), 1, 0);
  OutputsLayout->addWidget(OutputNameEdit, 1, 1);
  Layout->addWidget(Outputs);
  Layout->addStretch();

  // From this page only the two counts are option numbers. The names and scalings are written live
  // through ConnectLiveFields, and the number fields that choose them are not options.
  OptionNumbers.push_back({NumInputsEdit, &TBlockOptions::NumInputs});
  OptionNumbers.push_back({NumOutputsEdit, &TBlockOptions::NumOutputs});
  return Page;
}

QWidget* TForm2::BuildWindowPage() {
  auto* Page = new QWidget;  // owned by the tab widget it is added to
  Page->setObjectName(QStringLiteral("WindowPage"));
  auto* Columns = new QHBoxLayout(Page);
  auto* Left = new QVBoxLayout;
  auto* Right = new QVBoxLayout;
  Columns->addLayout(Left);
  Columns->addLayout(Right);
  // Option and Number record each control together with the TBlockOptions member it edits, then
  // return the control. This lets FillControls and the taking over on OK handle all such controls
  // in one loop.
  const auto Option = [this](QCheckBox* Box, bool TBlockOptions::*Field) {
    OptionBoxes.push_back({Box, Field});
    return Box;
  };
  const auto Number = [this](TIntegerSpinEdit* Edit, int TBlockOptions::*Field) {
    OptionNumbers.push_back({Edit, Field});
    return Edit;
  };
  // Builds a condition row: a check box, a typeable input number from 1 to MaxSignals, and a "> 0"
  // label. The box's flag and the input number are both registered as options.
  const auto InputCondition = [&](QWidget* Parent, const QString& Text, const char* BoxName, bool TBlockOptions::*Flag,
                                  const char* EditName, int TBlockOptions::*Input, const QString& What) {
    QCheckBox* Box = Option(CheckBox(Parent, Text, BoxName), Flag);
    TIntegerSpinEdit* Edit = Number(IntegerField(Parent, EditName, 1, MaxSignals, "%3d", true), Input);
    return Row({Box, Caption(Parent, What, Edit), Edit, new QLabel(QStringLiteral("> 0"), Parent)});
  };

  auto* Refresh = new QGroupBox(QStringLiteral("Aktualisieren des Fensterinhalts"), Page);
  auto* RefreshLayout = new QVBoxLayout(Refresh);
  // The refresh step can be typed, from 1 to 32000.
  RefreshEveryEdit =
      Number(IntegerField(Refresh, "RefreshEveryEdit", 1, 32000, "%3d", true), &TBlockOptions::RefreshEvery);
  RefreshLayout->addLayout(Row({Caption(Refresh, QStringLiteral("Auff&rischen bei jedem"), RefreshEveryEdit),
                                RefreshEveryEdit, new QLabel(QStringLiteral("-ten Schritt"), Refresh)}));
  RefreshLayout->addWidget(Option(CheckBox(Refresh, QStringLiteral("Fensterinhalt ist statisch"), "StaticContentBox"),
                                  &TBlockOptions::StaticContent));
  RefreshLayout->addLayout(InputCondition(Refresh, QStringLiteral("Fenster nur auffrischen, wenn"), "RefreshByInputBox",
                                          &TBlockOptions::RefreshByInput, "RefreshInputEdit",
                                          &TBlockOptions::RefreshInput, QStringLiteral("Eingang Nr.")));
  Left->addWidget(Refresh);

  auto* Help = new QGroupBox(QStringLiteral("Online-Hilfe"), Page);
  auto* HelpLayout = new QVBoxLayout(Help);
  // The help file field is not in the option lists; FillControls sets it from Options.HelpFile.
  HelpFileEdit = TextField(Help, QStringLiteral("HelpFileEdit"));
  auto* HelpFileButton = new QPushButton(QStringLiteral("..."), Help);
  HelpFileButton->setObjectName(QStringLiteral("HelpFileButton"));
  HelpFileButton->setFixedWidth(28);
  auto* HelpFileRow = new QHBoxLayout;
  HelpFileRow->addWidget(new QLabel(QStringLiteral("Hilfe-Datei:"), Help));
  HelpFileRow->addWidget(HelpFileEdit, 1);
  HelpFileRow->addWidget(HelpFileButton);
  HelpLayout->addLayout(HelpFileRow);
  HelpMenuBox =
      Option(CheckBox(Help, QStringLiteral("Hilfe-Menüpunkt einfügen"), "HelpMenuBox"), &TBlockOptions::HelpMenu);
  HelpLayout->addWidget(HelpMenuBox);
  connect(HelpFileButton, &QPushButton::clicked, this, &TForm2::ChooseHelpFile);
  Left->addWidget(Help);

  auto* Style = new QGroupBox(QStringLiteral("Fensterstil"), Page);
  auto* StyleLayout = new QVBoxLayout(Style);
  // Width and height run from 10 to 2000 with the arrows only. They are filled from the block's
  // current client size rather than from the working copy.
  ClientWidthEdit = IntegerField(Style, "ClientWidthEdit", 10, 2000, "%4d", false);
  ClientHeightEdit = IntegerField(Style, "ClientHeightEdit", 10, 2000, "%4d", false);
  StyleLayout->addLayout(Row({new QLabel(QStringLiteral("Client-Größe:"), Style), ClientWidthEdit,
                              new QLabel(QStringLiteral("x"), Style), ClientHeightEdit}));
  PixelFormatBox = new QComboBox(Style);
  PixelFormatBox->setObjectName(QStringLiteral("PixelFormatBox"));
  // There are eight entries, indices 0 to 7; FillControls clamps the stored pixel format to that
  // range.
  PixelFormatBox->addItems({QStringLiteral("auto"), QStringLiteral("1 Bit"), QStringLiteral("4 Bit"),
                            QStringLiteral("8 Bit"), QStringLiteral("15 Bit"), QStringLiteral("16 Bit"),
                            QStringLiteral("24 Bit"), QStringLiteral("32 Bit")});
  StyleLayout->addLayout(Row({new QLabel(QStringLiteral("Farbtiefe:"), Style), PixelFormatBox}));
  // The group's ids are the border style numbers, so clicking a button reports its style directly.
  auto* Borders = new QButtonGroup(Style);
  const std::pair<const char*, const char*> BorderTexts[] = {{"Feste Größe (ohne Titel/Rahmen)", "BorderNoneButton"},
                                                             {"Fe&ste Größe (mit Titel/Rahmen)", "BorderSingleButton"},
                                                             {"&Variable Größe", "BorderSizeableButton"}};
  // The loop runs 2, 1, 0 so that "Variable Größe" is listed first. Ids, BorderButtons slots and
  // BorderTexts rows all stay indexed by style number.
  for (const int Border : {2, 1, 0}) {
    auto* Button = new QRadioButton(QString::fromUtf8(BorderTexts[Border].first), Style);
    Button->setObjectName(QLatin1String(BorderTexts[Border].second));
    Borders->addButton(Button, Border);
    BorderButtons[static_cast<std::size_t>(Border)] = Button;
    StyleLayout->addWidget(Button);
  }
  StyleLayout->addWidget(Option(CheckBox(Style, QStringLiteral("Fenster auf Bildschirm zentrieren"), "CenterWindowBox"),
                                &TBlockOptions::CenterWindow));
  auto* ColorButton = new QPushButton(QStringLiteral("&Farbe..."), Style);
  ColorButton->setObjectName(QStringLiteral("ColorButton"));
  StyleLayout->addLayout(Row({ColorButton}));
  StyleLayout->addWidget(
      Option(CheckBox(Style, QStringLiteral("Fenster immer oben"), "AlwaysOnTopBox"), &TBlockOptions::AlwaysOnTop));
  StyleLayout->addWidget(Option(CheckBox(Style, QStringLiteral("In ZOL-Fenstermanager übernehmen"), "WindowManagerBox"),
                                &TBlockOptions::UseWindowManager));
  StyleLayout->addWidget(
      Option(CheckBox(Style, QStringLiteral("Fenster immer als Vollbild öffnen"), "AlwaysMaximizedBox"),
             &TBlockOptions::AlwaysMaximized));
  Right->addWidget(Style);
  // idClicked fires only on user clicks, not on setChecked, so FillControls checking a button
  // writes nothing. A click writes the style into the working copy and the block at once.
  connect(Borders, &QButtonGroup::idClicked, this, [this](int Border) {
    Options.BorderStyle = Border;
    Block.SetBorderStyle(Border);
  });
  connect(ColorButton, &QPushButton::clicked, this, &TForm2::ChooseBackColor);

  auto* Visibility = new QGroupBox(QStringLiteral("Eingangsgesteuertes Verbergen/Aktivieren"), Page);
  auto* VisibilityLayout = new QVBoxLayout(Visibility);
  VisibilityLayout->addLayout(InputCondition(Visibility, QStringLiteral("Fenster nur sichtbar, wenn"),
                                             "VisibleByInputBox", &TBlockOptions::VisibleByInput, "VisibleInputEdit",
                                             &TBlockOptions::VisibleInput, QStringLiteral("Eingang Nr.")));
  VisibilityLayout->addWidget(
      Option(CheckBox(Visibility, QStringLiteral("Vor Simulationsbeginn sichtbar"), "VisibleBeforeRunBox"),
             &TBlockOptions::VisibleBeforeRun));
  VisibilityLayout->addWidget(
      Option(CheckBox(Visibility, QStringLiteral("Nach Simulationsende sichtbar"), "VisibleAfterRunBox"),
             &TBlockOptions::VisibleAfterRun));
  VisibilityLayout->addLayout(InputCondition(Visibility, QStringLiteral("Fenster aktivieren, wenn"),
                                             "ActivateByInputBox", &TBlockOptions::ActivateByInput, "ActivateInputEdit",
                                             &TBlockOptions::ActivateInput, QStringLiteral("Eingang Nr.")));
  // The active signal is not an InputCondition: it names an output and has no "> 0" label, but its
  // box and number are still registered as options.
  QCheckBox* ActiveBox =
      Option(CheckBox(Visibility, QStringLiteral("'Fenster aktiv'-Signal legen auf"), "ActiveSignalBox"),
             &TBlockOptions::ActiveSignal);
  TIntegerSpinEdit* ActiveOutput =
      Number(IntegerField(Visibility, "ActiveSignalOutputEdit", 1, MaxSignals, "%3d", true),
             &TBlockOptions::ActiveSignalOutput);
  VisibilityLayout->addLayout(
      Row({ActiveBox, Caption(Visibility, QStringLiteral("Ausgang Nr."), ActiveOutput), ActiveOutput}));
  Left->addWidget(Visibility);

  auto* Title = new QGroupBox(QStringLiteral("Fenstertitel"), Page);
  auto* TitleLayout = new QHBoxLayout(Title);
  TitleEdit = TextField(Title, QStringLiteral("TitleEdit"));
  TitleLayout->addWidget(Caption(Title, QStringLiteral("Fenstert&itel:"), TitleEdit));
  TitleLayout->addWidget(TitleEdit, 1);
  Right->addWidget(Title);

  auto* Keys = new QGroupBox(QStringLiteral("Tastaturbotschaften (KEY-Element)"), Page);
  auto* KeysLayout = new QVBoxLayout(Keys);
  KeysLayout->addWidget(
      Option(CheckBox(Keys, QStringLiteral("Fenster bei Tastaturbotschaft aktivieren"), "KeyActivateBox"),
             &TBlockOptions::KeyActivate));
  Right->addWidget(Keys);
  Left->addStretch();
  Right->addStretch();
  return Page;
}

// The counter arrays are used from index 1 to CounterCount, and slot 0 stays null. Row K - 1 shows
// counter K.
QWidget* TForm2::BuildCountersPage() {
  auto* Page = new QWidget;  // owned by the tab widget it is added to
  Page->setObjectName(QStringLiteral("CountersPage"));
  auto* Layout = new QVBoxLayout(Page);
  auto* Group = new QGroupBox(QStringLiteral("Zähler-Einstellungen"), Page);
  auto* Grid = new QGridLayout(Group);
  // Each row gets different accelerator letters, so Alt+Z, Alt+Y and Alt+K reach the first, second
  // and third cycle fields without clashing.
  const char* const Cycles[] = {"&Zyklus:", "Z&yklus:", "Zy&klus:"};
  const char* const Increments[] = {"&Inkrement:", "I&nkrement:", "Ink&rement:"};
  for (int K = 1; K <= CounterCount; ++K) {
    const auto I = static_cast<std::size_t>(K);
    CounterLimitEdits[I] = NumberField(Group, QStringLiteral("CounterLimitEdit%1").arg(K));
    CounterExprEdits[I] = TextField(Group, QStringLiteral("CounterExprEdit%1").arg(K));
    const int R = K - 1;
    // For example, K = 2 gives the label "Zähler 2 (I52):".
    Grid->addWidget(new QLabel(QStringLiteral("Zähler %1 (I%2):").arg(K).arg(50 + K), Group), R, 0);
    Grid->addWidget(Caption(Group, QString::fromUtf8(Cycles[K - 1]), CounterLimitEdits[I]), R, 1);
    Grid->addWidget(CounterLimitEdits[I], R, 2);
    Grid->addWidget(Caption(Group, QString::fromUtf8(Increments[K - 1]), CounterExprEdits[I]), R, 3);
    Grid->addWidget(CounterExprEdits[I], R, 4);
  }
  // Any spare width goes to the increment expression column.
  Grid->setColumnStretch(4, 1);
  Layout->addWidget(Group);
  Layout->addStretch();
  return Page;
}

// There are ConstantCount rows, so they sit in a scroll area. Row 0 holds the headings, and
// constant K is on grid row K.
QWidget* TForm2::BuildConstantsPage() {
  auto* Page = new QWidget;  // owned by the tab widget it is added to
  Page->setObjectName(QStringLiteral("ConstantsPage"));
  auto* Layout = new QVBoxLayout(Page);
  auto* Scroll = new QScrollArea(Page);
  // A resizable scroll area widens the grid along with the page, so the comment column can
  // stretch.
  Scroll->setWidgetResizable(true);
  Scroll->setFrameShape(QFrame::NoFrame);
  auto* Lines = new QWidget(Scroll);
  auto* Grid = new QGridLayout(Lines);
  Grid->addWidget(new QLabel(QStringLiteral("Wert"), Lines), 0, 1);
  Grid->addWidget(new QLabel(QStringLiteral("Kommentar"), Lines), 0, 2);
  for (int K = 1; K <= ConstantCount; ++K) {
    const auto I = static_cast<std::size_t>(K);
    ConstantEdits[I] = NumberField(Lines, QStringLiteral("ConstantValueEdit%1").arg(K));
    CommentEdits[I] = TextField(Lines, QStringLiteral("ConstantCommentEdit%1").arg(K));
    Grid->addWidget(Caption(Lines, QStringLiteral("C%1:").arg(K), ConstantEdits[I]), K, 0);
    Grid->addWidget(ConstantEdits[I], K, 1);
    Grid->addWidget(CommentEdits[I], K, 2);
  }
  Grid->setColumnStretch(2, 1);
  Scroll->setWidget(Lines);
  Layout->addWidget(Scroll);
  return Page;
}

QWidget* TForm2::BuildExternalPage() {
  auto* Page = new QWidget;  // owned by the tab widget it is added to
  Page->setObjectName(QStringLiteral("ExternalPage"));
  auto* Layout = new QVBoxLayout(Page);
  QCheckBox* Box = CheckBox(Page, QStringLiteral("Externe I/Os abspeichern"), "SaveExternalIOBox");
  OptionBoxes.push_back({Box, &TBlockOptions::SaveExternalIO});
  Layout->addWidget(Box);
  Layout->addStretch();
  return Page;
}

// This must run after every Build function, because it uses the field pointers they set.
// textEdited fires only on typing, not on setText or SetValue, so filling the fields from code
// never writes them back into the block.
void TForm2::ConnectLiveFields() {
  // If SetValue in ShowInput emits ValueChanged again, the value is then already equal, so the
  // check in ShowInput ends the round trip.
  connect(InputNumberEdit, &TIntegerSpinEdit::ValueChanged, this, [this] { ShowInput(InputNumberEdit->Value()); });
  connect(OutputNumberEdit, &TIntegerSpinEdit::ValueChanged, this,
          [this] { ShowOutputName(OutputNumberEdit->Value()); });
  connect(InputNameEdit, &QLineEdit::textEdited, this,
          [this](const QString& Text) { Options.InNames[InputNumber] = Block.InNames[InputNumber] = Text; });
  connect(OutputNameEdit, &QLineEdit::textEdited, this,
          [this](const QString& Text) { Options.OutNames[OutputNumber] = Block.OutNames[OutputNumber] = Text; });
  // A text that is no number leaves the block's value as it was (GetValue keeps the last one).
  const std::pair<TRealEdit*, TSignalArray<long double> TBlockOptions::*> Scalings[] = {
      {FactorEdit, &TBlockOptions::Factor},
      {OffsetEdit, &TBlockOptions::Offset},
      {MinValueEdit, &TBlockOptions::MinValue},
      {MaxValueEdit, &TBlockOptions::MaxValue}};
  for (const auto& [Edit, Field] : Scalings) {
    // For example, typing "2.5" into the factor field while input 3 is shown sets Factor[3] to 2.5
    // in both the working copy and the block.
    connect(Edit, &QLineEdit::textEdited, this, [this, Edit, Field] {
      const long double Value = Edit->GetValue();
      (Options.*Field)[InputNumber] = Value;
      (Block.*Field)[InputNumber] = Value;
    });
  }
  // SpinClick is wired for both fields, and each click sends the width and the height together, so
  // the block always gets a full size.
  for (TIntegerSpinEdit* Edit : {ClientWidthEdit, ClientHeightEdit}) {
    connect(Edit, &TIntegerSpinEdit::SpinClick, this,
            [this] { Block.SetClientSize(ClientWidthEdit->GetValue(), ClientHeightEdit->GetValue()); });
  }
  // The help menu box is also an option taken over on OK; this click shows or hides the menu in
  // the block's window at once.
  connect(HelpMenuBox, &QCheckBox::clicked, this, [this](bool Checked) { Block.SetHelpMenuVisible(Checked); });
  // The title goes only to the window. FillControls reads it back from the window, not from the
  // working copy.
  connect(TitleEdit, &QLineEdit::textEdited, this,
          [this](const QString& Text) { Block.Window()->setWindowTitle(Text); });
  for (int K = 1; K <= ConstantCount; ++K) {
    TRealEdit* Value = ConstantEdits[static_cast<std::size_t>(K)];
    connect(Value, &QLineEdit::textEdited, this,
            [this, K, Value] { Block.Variables[VariableTable::Constant1 + K - 1] = Value->GetValue(); });
    connect(CommentEdits[static_cast<std::size_t>(K)], &QLineEdit::textEdited, this,
            [this, K](const QString& Text) { Options.ConstComment[K] = Block.ConstComment[K] = Text; });
  }
}

// Most values come from the working copy. The client size, the border style, the title and the
// constants are read from the block and its window instead, because those fields write there
// directly.
void TForm2::FillControls() {
  // Member pointers let one loop set every box and number field that the Build functions
  // registered.
  for (const auto& [Box, Field] : OptionBoxes) Box->setChecked(Options.*Field);
  for (const auto& [Edit, Field] : OptionNumbers) Edit->SetValue(Options.*Field);
  HelpFileEdit->setText(Options.HelpFile);
  const QSize Client = Block.ClientSize();
  ClientWidthEdit->SetValue(Client.width());
  ClientHeightEdit->SetValue(Client.height());
  // A stored format outside 0..7 is clamped, so 9 shows "32 Bit" and -1 shows "auto".
  PixelFormatBox->setCurrentIndex(std::clamp(Options.PixelFormat, 0, 7));
  // A border style outside 0..2 leaves the radio buttons as they were.
  if (Block.BorderStyle >= 0 && Block.BorderStyle <= 2) {
    BorderButtons[static_cast<std::size_t>(Block.BorderStyle)]->setChecked(true);
  }
  TitleEdit->setText(Block.Window()->windowTitle());
  for (int K = 1; K <= CounterCount; ++K) {
    CounterLimitEdits[static_cast<std::size_t>(K)]->SetValue(Options.CounterLimit[K]);
    CounterExprEdits[static_cast<std::size_t>(K)]->setText(Options.CounterExpr[K]);
  }
  for (int K = 1; K <= ConstantCount; ++K) {
    ConstantEdits[static_cast<std::size_t>(K)]->SetValue(Block.Variables[VariableTable::Constant1 + K - 1]);
    CommentEdits[static_cast<std::size_t>(K)]->setText(Options.ConstComment[K]);
  }
  // The input and output that were last shown stay selected across refills; a value below 1 falls
  // back to 1.
  ShowInput(InputNumberEdit->Value() >= 1 ? InputNumberEdit->Value() : 1);
  ShowOutputName(OutputNumberEdit->Value() >= 1 ? OutputNumberEdit->Value() : 1);
}

void TForm2::ShowInput(int Number) {
  // The number is clamped, so 0 shows input 1 and MaxSignals + 5 shows input MaxSignals.
  // InputNumber then decides where the live fields write.
  InputNumber = std::clamp(Number, 1, MaxSignals);
  // SetValue is called only when the value differs, which ends the round trip through the
  // ValueChanged connection.
  if (InputNumberEdit->Value() != InputNumber) InputNumberEdit->SetValue(InputNumber);
  InputNameEdit->setText(Options.InNames[InputNumber]);
  FactorEdit->SetValue(Options.Factor[InputNumber]);
  OffsetEdit->SetValue(Options.Offset[InputNumber]);
  MinValueEdit->SetValue(Options.MinValue[InputNumber]);
  MaxValueEdit->SetValue(Options.MaxValue[InputNumber]);
  // Selecting the name lets typing replace it at once.
  InputNameEdit->selectAll();
}

void TForm2::ShowOutputName(int Number) {
  // Clamped the same way as the input number; OutputNumber decides which name the live name field
  // writes.
  OutputNumber = std::clamp(Number, 1, MaxSignals);
  if (OutputNumberEdit->Value() != OutputNumber) OutputNumberEdit->SetValue(OutputNumber);
  OutputNameEdit->setText(Options.OutNames[OutputNumber]);
  OutputNameEdit->selectAll();
}

}  // namespace zol
