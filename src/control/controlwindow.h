#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>
#include <array>

#include "zol/plugin.h"

class QLineEdit;
class QPushButton;

namespace zol {

// The round status lamp: dark green when stopped, blinking to light green while running.
class TStatusLamp : public QWidget {
 public:
  explicit TStatusLamp(QWidget* Parent);
  QColor Color() const { return LampColor; }
  void SetColor(const QColor& Color);

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  QColor LampColor;
};

// The sample host: drives one block through the plug-in interface exactly as a simulation host
// does, feeding three inputs ten times a second and showing three outputs.
class TControlWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 403;
  static constexpr int ClientHeight = 205;
  static constexpr int TickMs = 100;
  static constexpr QRgb DarkGreen = 0x008000;
  static constexpr QRgb LightGreen = 0x00FF00;

  TControlWindow();
  ~TControlWindow() override;

  void* Block() { return Memory.Block; }
  QLineEdit* InputEdit(int K) const { return Inputs[static_cast<std::size_t>(K)]; }    // K = 0..2
  QLineEdit* OutputEdit(int K) const { return Outputs[static_cast<std::size_t>(K)]; }  // K = 0..2
  const TStatusLamp* Lamp() const { return StatusLamp; }
  bool IsRunning() const { return Timer.isActive(); }
  // The value currently held for input K (0-based) in the host's input array.
  long double InputValue(int K) const { return ZOLReadExtended(Memory.Inputs, K); }

 public slots:
  void Configure();
  void Start();
  void Stop();
  void Tick();

 private:
  // The host's memory, in this order and without gaps, as a simulation host lays it out.
  struct THostMemory {
    unsigned char Block[ZOL_HOSTBLOCK_SAMPLE_SIZE];
    unsigned char Names[ZOL_IONAMES_SIZE];
    unsigned char Inputs[ZOL_MAX_SIGNALS * ZOL_EXTENDED_SIZE];
    unsigned char Outputs[ZOL_MAX_SIGNALS * ZOL_EXTENDED_SIZE];
  };

  THostMemory Memory{};
  std::array<QLineEdit*, 3> Inputs{};   // owned by this widget
  std::array<QLineEdit*, 3> Outputs{};  // owned by this widget
  TStatusLamp* StatusLamp = nullptr;    // owned by this widget
  QTimer Timer;
};

// Parses a number as typed into an input field: decimal with "." and an optional exponent,
// surrounding blanks allowed. Returns false (Value untouched) for anything else.
bool ParseInputField(const QString& Text, long double& Value);

}  // namespace zol
