#pragma once

namespace zol {

// Reads "Default Float Notation", "Default Float Width", "Default Float Precision" and
// "Default Grid Mode" from section "General Settings" of the family key into FamilySettings().
// Missing values keep their defaults. Called once at start-up, before any window exists.
void ReadFamilySettings();

}  // namespace zol
