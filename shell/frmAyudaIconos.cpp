/*
 * Builds a child window of fixed size that explains the program's icons, one row for each picture.
 * The table Filas drives it: construirVentana() turns each entry into a picture label and a text
 * label and gathers the pictures in ils_1 and ils_2, and Form_Load() then puts the pictures on the
 * labels by position. The order of the table, the order in which the pictures are gathered and the
 * sizes of the label arrays therefore have to agree. event() adjusts the MDI frame around the
 * window.
 */
#include "shell/frmAyudaIconos.h"

#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "resources/imagenes.h"

#include <QEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

// Positions are kept in the twips of the window's design; 15 twips make a pixel.
constexpr int pixeles(int twips)
{
    // Integer division drops any remainder: 120 twips give 8 pixels, and so would 130.
    return twips / 15;
}

// 567 x 469 pixels. The last row and the close button take their extent from this size.
const QSize TamanoCliente(pixeles(8505), pixeles(7035));

// One row of the guide. Rows are placed by arriba, while etiqueta is a separate numbering of the
// text labels: the first row, for instance, uses text label 9.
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
    // The texts hold accented letters, so they are decoded as UTF-8. A null texto marks the one
    // row whose sentence is put together here.
    if (fila.texto)
        return QString::fromUtf8(fila.texto);
    return QStringLiteral("Abre la pantalla de selección para para escoger un determinado elemento (proyecto, agente, "
                          "coste de referencia...) e incluirlo en el campo adecuado.")
        + Blancos95
        + QStringLiteral("En el caso de que se muestre en la pantalla de selección, al hacer clic sobre esta imagen, "
                         "se inicia el proceso de búsqueda en base a los criterios proporcionados.");
}

} // namespace

frmAyudaIconos::frmAyudaIconos(QWidget* parent)
    : QWidget(parent)
{
    // The labels and the picture lists must exist before Form_Load() joins them.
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
        // The last row is the one with a 32-pixel picture, so its text starts further right, at 56
        // pixels instead of 40.
        const bool grande = i == filas - 1;
        const int arriba = pixeles(fila.arriba);
        // A text may reach down to the top of the next row: the first runs from 8 to 32, 24 pixels
        // high. The last row has no successor and ends at the window's bottom edge, from 432 to
        // 469.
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
        // Stored by label number, not by row. The sixteen entries of Filas use each number from 0
        // to 15 once, so no place is left empty or written twice.
        lbl_TextoAyuda.at(std::size_t(fila.etiqueta)) = texto;
    }

    cmd_Cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmd_Cerrar->setObjectName(QStringLiteral("cmd_Cerrar"));
    // Left 488, top 448, 73 wide and 21 high, which leaves 6 pixels free on the right and none
    // below.
    cmd_Cerrar->setGeometry(pixeles(7320), pixeles(6720), TamanoCliente.width() - pixeles(7320) - 6,
                            TamanoCliente.height() - pixeles(6720));
    connect(cmd_Cerrar, &QPushButton::clicked, this, &frmAyudaIconos::cmd_Cerrar_Click);

    // Pictures 1 to 7 are the main tool bar's, in greys; the others are the very pictures of the
    // buttons of the lists, the record windows and the impreso windows.
    for (int numero = 1; numero <= imagenes::numeroBotones; ++numero)
        ils_1.append(QPixmap(imagenes::boton(numero, false)));
    // The order is that of the rows: after the seven tool bar pictures, buscar takes position 7,
    // the row of the selection window, and reparto position 14. Moving a row of Filas means moving
    // its picture here too.
    for (const QString& imagen : {imagenes::buscar, imagenes::borrar, imagenes::validar, imagenes::listado,
                                  imagenes::excel, imagenes::pdf, imagenes::impresoEnBlanco, imagenes::reparto})
        ils_1.append(QPixmap(imagen));
    ils_2.append(QPixmap(imagenes::imprimir32));
}

// Row i takes picture i of ils_1, and row 15 the only one of ils_2. Should a list be too short,
// value() yields an empty pixmap and the row shows no picture.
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

// The two changes to the frame come at different moments: its buttons when the window is put into
// the frame, its size when the window is shown, fixed at whatever the frame measures then. The
// event goes on to QWidget in either case.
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
