#pragma once

#include <QtGlobal>

class QTextBlock;
class QTextDocument;

// How far the text layout of a document has gone. It lays a document out from its start, a part at
// a time between events; a block the layout has not reached has no lines yet, except one that kept
// the lines of an earlier layout because an edit left it alone (the last block of a document read
// anew keeps those it had when the document was empty).
namespace platform::rtf::detail {

// Whether the layout has reached `block`, so that its place is known without laying out more.
bool isLaidOut(const QTextBlock& block);

// Lays `doc` out down to `y`, unless the layout has gone that far already. Asking the layout for the
// place of a point (hitTest) would do it too, but walks every table of the document each time,
// which a view drawing after each key cannot afford in a long document.
void layOutDownTo(const QTextDocument& doc, qreal y);

} // namespace platform::rtf::detail
