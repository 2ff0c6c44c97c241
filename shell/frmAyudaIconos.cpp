#include "shell/frmAyudaIconos.h"

#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "resources/imagenes.h"

#include <QEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// Positions are kept in the twips of the window's design; 15 twips make a pixel.
constexpr int pixeles(int twips)
{
    return twips / 15;
}

const QSize TamanoCliente(pixeles(8505), pixeles(7035));

struct Fila
{
    int arriba; // twips
    int etiqueta; // element of lbl_TextoAyuda
    const char* texto;
};

const QString Blancos95(95, QLatin1Char(' '));

// From top to bottom; the picture of row i is element i of img_Icono.
const Fila Filas[] = {
    {120, 9, "Muestra la pantalla de gestión de proyectos (nuevo, edición y borrado)."},
    {480, 0, "Muestra la pantalla de gestión de arquitectos (alta, edición y borrado)."},
    {840, 1, "Muestra la pantalla de gestión de arquitectos técnicos (alta, edición y borrado)."},
    {1200, 2, "Muestra la pantalla de gestión de contratistas (alta, edición y borrado)."},
    {1560, 3, "Muestra la pantalla de gestión de clientes (alta, edición y borrado)."},
    {1920, 4, "Muestra la ayuda del programa."},
    {2280, 5, "Cierra el programa."},
    {2640, 6, nullptr}, // built below: two sentences apart by 95 blanks
    {3720, 7,
     "Borra los datos del elemento (proyecto, agente...) seleccionado. En la mayoría de los casos, sólo lo borra "
     "del campo de la pantalla (no en la base de datos)"},
    {4320, 8, "Muestra la pantalla de validación de un NIF o CIF."},
    {4680, 10, "Muestra en pantalla un listado con los proyectos, agentes o costes de referencia."},
    {5040, 11, "Permite exportar a Excel un listado con los proyectos, agentes o costes de referencia."},
    {5400, 12, "Permite exportar a PDF un listado con los proyectos, agentes o costes de referencia."},
    {5760, 13, "Permite generar un impreso en blanco del tipo de impreso colegial seleccionado."},
    {6120, 15,
     "Reparte proporcionalmente el porcentaje de participación (100%) entre todos los arquitectos del proyecto."},
    {6480, 14,
     "Muestra la vista preliminar del impreso / listado seleccionado. Posteriormente, desde esta pantalla se puede "
     "imprimir el impreso / listado."},
};

QString textoFila(const Fila& fila)
{
    if (fila.texto)
        return QString::fromUtf8(fila.texto);
    return QStringLiteral("Abre la pantalla de selección para para escoger un determinado elemento (proyecto, agente, "
                          "coste de referencia...) e incluirlo en el campo adecuado.")
        + Blancos95
        + QStringLiteral("En el caso de que se muestre en la pantalla de selección, al hacer clic sobre esta imagen, "
                         "se inicia el proceso de búsqueda en base a los criterios proporcionados.");
}

// The pictures of the buttons that have no tool-bar picture, drawn for this program.

QPixmap lienzo(int lado)
{
    QPixmap imagen(lado, lado);
    imagen.fill(Qt::transparent);
    return imagen;
}

void hoja(QPainter& p, const QRectF& zona, const QColor& papel)
{
    const qreal doblez = zona.width() / 3;
    QPainterPath contorno;
    contorno.moveTo(zona.topLeft());
    contorno.lineTo(zona.right() - doblez, zona.top());
    contorno.lineTo(zona.right(), zona.top() + doblez);
    contorno.lineTo(zona.bottomRight());
    contorno.lineTo(zona.bottomLeft());
    contorno.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(papel);
    p.drawPath(contorno);
    p.setBrush(QColor(210, 210, 210));
    QPainterPath pico;
    pico.moveTo(zona.right() - doblez, zona.top());
    pico.lineTo(zona.right() - doblez, zona.top() + doblez);
    pico.lineTo(zona.right(), zona.top() + doblez);
    pico.closeSubpath();
    p.drawPath(pico);
}

QPixmap lupa()
{
    QPixmap imagen = lienzo(16);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 80, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(180, 220, 250));
    p.drawEllipse(QPointF(6.5, 6.5), 5, 5);
    return imagen;
}

QPixmap goma()
{
    QPixmap imagen = lienzo(16);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(8, 8);
    p.rotate(-35);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(235, 120, 140));
    p.drawRect(QRectF(-7, -3.5, 8, 7));
    p.setBrush(QColor(70, 110, 200));
    p.drawRect(QRectF(1, -3.5, 6, 7));
    return imagen;
}

QPixmap tarjetaValidada()
{
    QPixmap imagen = lienzo(16);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 70, 120), 1));
    p.setBrush(QColor(250, 245, 225));
    p.drawRoundedRect(QRectF(0.5, 2.5, 15, 10), 1.5, 1.5);
    p.setBrush(QColor(150, 170, 210));
    p.drawRect(QRectF(2.5, 4.5, 4, 5));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawLine(QPointF(8, 5.5), QPointF(14, 5.5));
    p.drawLine(QPointF(8, 8.5), QPointF(12, 8.5));
    p.setPen(QPen(QColor(20, 150, 40), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(8, 12), QPointF(10.5, 14.5), QPointF(15, 9)}));
    return imagen;
}

QPixmap listado()
{
    QPixmap imagen = lienzo(16);
    QPainter p(&imagen);
    hoja(p, QRectF(2.5, 0.5, 11, 15), Qt::white);
    p.setPen(QPen(QColor(40, 70, 160), 1));
    for (int y = 5; y <= 13; y += 2)
        p.drawLine(4, y, y == 5 ? 9 : 11, y);
    return imagen;
}

QPixmap hojaCalculo()
{
    QPixmap imagen = lienzo(16);
    QPainter p(&imagen);
    p.setPen(QPen(QColor(20, 100, 40), 1));
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 13, 13);
    p.fillRect(2, 2, 12, 3, QColor(40, 150, 70));
    for (int x = 5; x < 14; x += 4)
        p.drawLine(x, 5, x, 13);
    for (int y = 8; y < 14; y += 3)
        p.drawLine(2, y, 13, y);
    return imagen;
}

QPixmap documentoPdf()
{
    QPixmap imagen = lienzo(16);
    QPainter p(&imagen);
    hoja(p, QRectF(2.5, 0.5, 11, 15), Qt::white);
    p.fillRect(QRectF(1, 8, 11, 5), QColor(200, 30, 30));
    p.setPen(Qt::white);
    p.drawLine(3, 10, 10, 10);
    return imagen;
}

QPixmap impresoEnBlanco()
{
    QPixmap imagen = lienzo(16);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    hoja(p, QRectF(2.5, 0.5, 11, 15), QColor(255, 255, 240));
    p.setPen(QPen(QColor(190, 160, 60), 1, Qt::DotLine));
    p.drawRect(QRectF(4.5, 6.5, 7, 6));
    return imagen;
}

QPixmap reparto()
{
    QPixmap imagen = lienzo(16);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circulo(1, 1, 14, 14);
    const QColor colores[] = {QColor(220, 80, 60), QColor(60, 140, 210), QColor(240, 190, 50)};
    p.setPen(QPen(Qt::white, 0.8));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colores[i]);
        p.drawPie(circulo, 90 * 16 + i * 120 * 16, 120 * 16);
    }
    return imagen;
}

QPixmap impresora()
{
    QPixmap imagen = lienzo(32);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 2.5, 15, 10));
    p.setBrush(QColor(170, 175, 185));
    p.drawRoundedRect(QRectF(2.5, 11.5, 27, 12), 2, 2);
    p.setBrush(QColor(120, 125, 135));
    p.drawRect(QRectF(6.5, 20.5, 19, 3));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 23.5, 15, 7));
    p.setPen(QPen(QColor(60, 90, 170), 1));
    p.drawLine(QPointF(11, 26), QPointF(21, 26));
    p.drawLine(QPointF(11, 28.5), QPointF(18, 28.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 190, 60));
    p.drawEllipse(QPointF(25, 15), 1.5, 1.5);
    return imagen;
}

} // namespace

frmAyudaIconos::frmAyudaIconos(QWidget* parent)
    : QWidget(parent)
{
    construirVentana();
    Form_Load();
}

frmAyudaIconos::~frmAyudaIconos() = default;

void frmAyudaIconos::construirVentana()
{
    setObjectName(QStringLiteral("frmAyudaIconos"));
    setWindowTitle(QStringLiteral("Guía rápida de iconos"));
    setWindowIcon(QIcon(imagenes::iconoPrograma));
    setFixedSize(TamanoCliente);

    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(8.25);
    fuente.setWeight(QFont::Normal);

    const int filas = int(std::size(Filas));
    for (int i = 0; i < filas; ++i) {
        const Fila& fila = Filas[i];
        const bool grande = i == filas - 1;
        const int arriba = pixeles(fila.arriba);
        const int siguiente = i + 1 < filas ? pixeles(Filas[i + 1].arriba) : TamanoCliente.height();

        auto* imagen = new QLabel(this);
        imagen->setObjectName(QStringLiteral("img_Icono_%1").arg(i));
        const int lado = grande ? 32 : 16;
        imagen->setGeometry(pixeles(240), arriba, lado, lado);
        img_Icono.at(std::size_t(i)) = imagen;

        auto* texto = new QLabel(textoFila(fila), this);
        texto->setObjectName(QStringLiteral("lbl_TextoAyuda_%1").arg(fila.etiqueta));
        texto->setFont(fuente);
        texto->setWordWrap(true);
        texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const int izquierda = pixeles(grande ? 840 : 600);
        // The last sentence stops short of the button beside it.
        const int derecha = grande ? pixeles(7320) - 8 : TamanoCliente.width() - 8;
        texto->setGeometry(izquierda, arriba, derecha - izquierda, siguiente - arriba);
        lbl_TextoAyuda.at(std::size_t(fila.etiqueta)) = texto;
    }

    cmd_Cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmd_Cerrar->setObjectName(QStringLiteral("cmd_Cerrar"));
    cmd_Cerrar->setGeometry(pixeles(7320), pixeles(6720), TamanoCliente.width() - pixeles(7320) - 6,
                            TamanoCliente.height() - pixeles(6720));
    connect(cmd_Cerrar, &QPushButton::clicked, this, &frmAyudaIconos::cmd_Cerrar_Click);

    // Pictures 1 to 7 are the main tool bar's, in greys; the others are the buttons' of the lists,
    // the record windows and the impreso windows.
    for (int numero = 1; numero <= imagenes::numeroBotones; ++numero)
        ils_1.append(QPixmap(imagenes::boton(numero, false)));
    ils_1 << lupa() << goma() << tarjetaValidada() << listado() << hojaCalculo() << documentoPdf() << impresoEnBlanco()
          << reparto();
    ils_2 << impresora();
}

void frmAyudaIconos::Form_Load()
{
    // Centring in the client area is the window manager's when the window is shown.
    for (int i = 0; i < 15; ++i)
        img_Icono.at(std::size_t(i))->setPixmap(ils_1.value(i));
    img_Icono.at(15)->setPixmap(ils_2.value(0));
}

void frmAyudaIconos::cmd_Cerrar_Click()
{
    procedimiento::cerrarVentana(this);
}

bool frmAyudaIconos::event(QEvent* evento)
{
    // The frame of a child window takes the guide's fixed size and offers neither minimise nor
    // maximise.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()); marco && evento->type() == QEvent::ParentChange)
        marco->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowCloseButtonHint);
    else if (QMdiSubWindow* propio = GestorVentanas::marcoDe(this); propio && evento->type() == QEvent::Show)
        propio->setFixedSize(propio->size());
    return QWidget::event(evento);
}
