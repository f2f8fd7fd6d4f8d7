#pragma once

#include <QString>

namespace zol {

// A string grid as elements see it: the configuration dialog's element and property grids
// implement this, tests use TMemoryGrid.
class TGridAccess {
 public:
  virtual ~TGridAccess() = default;
  virtual QString Cell(int Col, int Row) const = 0;
  virtual void SetCell(int Col, int Row, const QString& Text) = 0;
  virtual int RowCount() const = 0;
  virtual void SetRowCount(int Rows) = 0;
};

}  // namespace zol
