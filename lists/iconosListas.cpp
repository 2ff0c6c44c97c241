#include "lists/iconosListas.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace iconosListas {

QIcon documentoPdf()
{
    constexpr int Lado = 32;
    QPixmap dibujo(Lado, Lado);
    dibujo.fill(Qt::transparent);
    QPainter pintor(&dibujo);
    pintor.setRenderHint(QPainter::Antialiasing);
    // The sheet with its corner folded.
    const QPolygonF hoja({{7.5, 2.5}, {20.5, 2.5}, {26.5, 8.5}, {26.5, 29.5}, {7.5, 29.5}});
    pintor.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    pintor.setBrush(Qt::white);
    pintor.drawPolygon(hoja);
    pintor.drawPolyline(QPolygonF({{20.5, 2.5}, {20.5, 8.5}, {26.5, 8.5}}));
    // The band that names the kind, overhanging the sheet on the left.
    const QRectF banda(2, 15, 22, 10);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(0xC6, 0x28, 0x28));
    pintor.drawRoundedRect(banda, 1.5, 1.5);
    QFont letra(QStringLiteral("Liberation Sans"));
    letra.setPixelSize(8);
    letra.setBold(true);
    pintor.setFont(letra);
    pintor.setPen(Qt::white);
    pintor.drawText(banda, Qt::AlignCenter, QStringLiteral("PDF"));
    pintor.end();
    return QIcon(dibujo);
}

} // namespace iconosListas
