#pragma once

// Measures shared by the reader and the writer, so that what one writes the other reads back the same.
namespace platform::rtf::detail {

// RTF measures in twips (1/1440 inch); the document in pixels of a 96-dpi screen.
inline constexpr double TwipsPerPixel = 15.0;
// 22 inches, more than any page: the largest indent or position read.
inline constexpr int MaxTwips = 31680;
// How far a bullet stands to the left of its item's text.
inline constexpr int BulletHangTwips = 360;
// Font size, in half points, of text that names none, and the largest size word processors offer.
inline constexpr int DefaultHalfPoints = 24;
inline constexpr int MaxHalfPoints = 3276;
// Levels of a list.
inline constexpr int MaxListLevels = 9;

} // namespace platform::rtf::detail
