#pragma once

#include <QColor>
#include <QMdiArea>
#include <QObject>
#include <QPalette>
#include <QPixmap>
#include <QPointer>

#include <array>

class QPainter;

// Paints the main window's client area: a solid colour or a vertical two-colour gradient in 64
// bands, with an optional picture centred, tiled or stretched on it. The image is composed once
// per change or resize into an off-screen pixmap that the client shows as its background, so
// repainting the screen draws nothing anew.
class CMdiBackground : public QObject
{
    Q_OBJECT

public:
    // A colour reference: red in the low byte, then green, then blue; with the top bit set, the
    // index of a system colour (12 is the application workspace).
    using ColorRef = quint32;
    static constexpr ColorRef ColorSistema = 0x80000000u;
    static constexpr int Bandas = 64;

    CMdiBackground();
    ~CMdiBackground() override;

    void AutoRefresh(bool valor);
    bool AutoRefresh() const { return m_autoRefresh; }
    // 0 solid Color(0); any other value the gradient from Color(0) at the top to Color(1).
    void BackStyle(qint32 valor);
    qint32 BackStyle() const { return m_backStyle; }
    // Attaching always paints, whatever AutoRefresh says.
    void Client(QMdiArea* cliente);
    QMdiArea* Client() const { return m_client; }
    // Only indices 0 and 1 exist: other indices are ignored when written and read as 0.
    void Color(qint32 indice, ColorRef color);
    ColorRef Color(qint32 indice) const;
    void Graphic(const QPixmap& imagen);
    const QPixmap& Graphic() const { return m_graphic; }
    // 1 centred, 2 tiled from the top left corner, 3 stretched; any other value draws no picture.
    void GraphicPosition(qint32 valor);
    qint32 GraphicPosition() const { return m_graphicPosition; }
    void Refresh();

    // The last composed image (null before the first composition).
    const QPixmap& imagen() const { return m_imagen; }

    // The 64 band colours from `desde` to `hasta` in integer steps, as the gradient draws them.
    static std::array<QColor, Bandas> tablaDegradado(ColorRef desde, ColorRef hasta, const QPalette& paleta);
    // The colour a reference names; system colours through the palette's nearest role.
    static QColor resolverColor(ColorRef color, const QPalette& paleta);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void pintar();
    void rellenarDegradado(QPainter& pintor, const QSize& tamano) const;
    void dibujarGrafico(QPainter& pintor, const QSize& tamano) const;
    void adjuntar();
    void separar();
    bool clienteMinimizado() const;

    QPixmap m_graphic;
    bool m_autoRefresh = false;
    std::array<ColorRef, 2> m_colores {ColorSistema | 12, ColorSistema | 12};
    qint32 m_backStyle = 0;
    qint32 m_graphicPosition = 0;
    QPointer<QMdiArea> m_client;
    QPointer<QWidget> m_ventanaCliente;
    QPixmap m_imagen;
};
