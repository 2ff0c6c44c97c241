#pragma once

#include <QRect>
#include <QString>

class QFrame;
class QLabel;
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
// The font every impreso window is designed in (Arial, 8.25 points), set on ventana.
void letraFormulario(QWidget* ventana);

} // namespace disposicion
