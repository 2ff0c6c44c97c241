#pragma once

#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

// Layout aids of the impreso windows, laid out in twips as their designs give them.
namespace disposicion {

// A twip is a fifteenth of a pixel on the usual 96-dpi screen.
constexpr int px(int twips)
{
    return (twips * 2 + 15) / 30;
}

inline QRect enTwips(int x, int y, int ancho, int alto)
{
    return {px(x), px(y), px(ancho), px(alto)};
}

// A frame without caption, and item indice of the label array lbl_Titulo.
QFrame* marco(QWidget* padre, const QString& nombre, const QRect& lugar);
QLabel* etiqueta(QWidget* padre, int indice, const QString& texto, const QRect& lugar);

} // namespace disposicion
