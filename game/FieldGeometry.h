#pragma once

// The play field's geometry: cells of CellPixels square; rooms of
// InnerColumns x InnerRows cells inside the wall lines that neighbouring
// rooms share, so that a room's wall line comes every RoomColumns columns
// and RoomRows rows.
namespace FieldGeometry {
inline constexpr int CellPixels = 48;
inline constexpr int InnerColumns = 14;
inline constexpr int InnerRows = 10;
inline constexpr int RoomColumns = InnerColumns + 1;
inline constexpr int RoomRows = InnerRows + 1;
}  // namespace FieldGeometry
