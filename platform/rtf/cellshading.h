#pragma once

#include <QColor>
#include <QString>
#include <QTextFormat>

#include <functional>

// A table cell's shading as the editor shows it: a percentage (\clshdng) or a pattern (\clbgdkcross…)
// of the pattern's colour (\clcfpat) over the background (\clcbpat), shown as the tint the two make.
// The words themselves are kept with the cell as read.
namespace platform::rtf::detail {

// The tint of the shading the cell's kept words state over `background` (invalid: white), each
// colour looked up by its number in the colour table; invalid when they state no shading.
QColor shadingTint(const QString& keptWords, const QColor& background, const std::function<QColor(int)>& colorAt);

// On a shaded cell whose background shows its tint: the tint shown, and the background as read (a
// colour; not there when none was). The writer writes the background as read while the cell still
// shows that tint. Two colours, not a list: the document's table of formats tells lists apart by
// their length only.
inline constexpr int CellShadingProperty = QTextFormat::UserProperty + 0x52D8;
inline constexpr int CellShadingBackgroundProperty = QTextFormat::UserProperty + 0x52DB;

} // namespace platform::rtf::detail
