#pragma once

#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// Layout aids of the impreso windows, laid out in twips as their designs give them (convert the
// design's places with platform::ui::twipsRect).
namespace disposicion {

// A frame without caption.
QFrame* marco(QWidget* padre, const QString& nombre, const QRect& lugar);
// Item indice of the window's numbered captions, the label array lbl_Titulo ("lbl_Titulo_<indice>");
// the second places it at lugar.
QLabel* etiqueta(QWidget* padre, int indice, const QString& texto);
QLabel* etiqueta(QWidget* padre, int indice, const QString& texto, const QRect& lugar);
// A box the user cannot type into, in the button-face colour, out of the tab order: the boxes the
// hand-backs fill.
QLineEdit* cajaBloqueada(QWidget* padre, const QString& nombre);
// A box whose text may be longer than the box shows: its tooltip holds the text whole, whatever
// sets it.
void consejoConTextoEntero(QLineEdit* caja);
// A flat image button with its tool tip, out of the tab order: the pick and clear pictures.
QToolButton* imagen(QWidget* padre, const QString& nombre, const QString& icono, const QString& consejo);
// The font every impreso window is designed in (Arial, 8.25 points), set on ventana.
void letraFormulario(QWidget* ventana);

} // namespace disposicion
