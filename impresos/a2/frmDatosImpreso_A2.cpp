/*
 * Builds the A2 window: a project band, a tabbed sheet of document rows, the remarks and the
 * footer, all bound to the record of the base class. The rows come from the table in
 * hojaDocumentos; construirPestana creates the controls of one tab and keeps them in m_filas, and
 * colocarLista places up to eight rows on the grid and hides the others. Two tabs have arrow
 * buttons that shift which rows show. Hidden rows stay bound to the record, so their contents are
 * stored and printed as well.
 */
#include "impresos/a2/frmDatosImpreso_A2.h"

#include "base/cajasTexto.h"
#include "base/comprobaciones.h"
#include "base/procedimiento.h"
#include "impresos/common/disposicion.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;
using disposicion::etiqueta;
using hojaDocumentos::NumDocumentos;
using hojaDocumentos::NumNombres;
using platform::ui::twipsRect;
using platform::ui::twipsX;
using platform::ui::twipsY;

namespace {

const QString Formulario = u"frmDatosImpreso_A2"_s;

// The window is laid out in twips, as its sheet and the scrolling of its lists are given, on the
// interface font's scale. Positions on a tab page are given from the tabbed control's corner, above which the tab strip
// stands.
constexpr int TiraPestanas = 375;

// Children of a page are placed from the page's own corner, so the strip is subtracted before
// scaling: y 855 lands 480 twips down the page.
QPoint enPestana(int x, int y)
{
    return {twipsX(x), twipsY(y - TiraPestanas)};
}

// The eight slots of a tab's grid: tops of a row's title label, of its boxes and of its mark.
// The bottom slot sits a little off the step of the others.
constexpr int NumHuecos = 8;

// Slot 0 gives 930 and slot 6 gives 3090; slot 7 gives 3480, where the step would give 3450.
int topTitulo(int hueco)
{
    return hueco == NumHuecos - 1 ? 3480 : 930 + 360 * hueco;
}

// The boxes keep the even step in the last slot too: 885 + 360 * 7 = 3405.
int topCaja(int hueco)
{
    return 885 + 360 * hueco;
}

// Slot 7 gives 3425, 10 less than the 3435 of the step.
int topVB(int hueco)
{
    return hueco == NumHuecos - 1 ? 3425 : 915 + 360 * hueco;
}

constexpr int LeftTitulo = 960;
constexpr int LeftEjemplares = 5700;
constexpr int LeftVB = 6270;

// These index both the tabs and m_filas, so they must change along with the order of
// hojaDocumentos::pestanas.
constexpr int PestanaEdificacion = 1;
constexpr int PestanaUrbanismo = 2;
constexpr int LimiteObservaciones = 250;

// Index of the heading labels of each tab (name column, "Nº Ejs.", "VºBº") and of the grey bars
// behind them.
constexpr std::array<std::array<int, 3>, hojaDocumentos::NumPestanas> EtiquetasEncabezado {{
    {1, 2, 3},
    {4, 5, 6},
    {9, 10, 11},
    {12, 13, 14},
    {15, 16, 17},
}};
// Rows follow the tab index and columns the order of Columnas, so tab 1 takes bars 43, 44 and 45.
constexpr std::array<std::array<int, 3>, hojaDocumentos::NumPestanas> EtiquetasBarra {{
    {34, 35, 36},
    {43, 44, 45},
    {46, 47, 48},
    {49, 50, 51},
    {52, 53, 54},
}};
// Left edge and width of the three columns of the grid.
constexpr std::array<std::pair<int, int>, 3> Columnas {{{840, 4770}, {5610, 550}, {6160, 485}}};

const QColor Gris(0x80, 0x80, 0x80);
const QColor GrisClaro(0xC0, 0xC0, 0xC0);

// A tab page of the sheet: its grid drawn in grey behind the document rows.
class PaginaHoja : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Qt paints a widget before its children, so the grid lies beneath the labels and boxes of
        // the page.
        QPainter pintor(this);
        pintor.setPen(Gris);
        pintor.drawRect(QRect(enPestana(840, 495), QSize(twipsX(5805), twipsY(3280))));
        const auto horizontal = [&pintor](int y) {
            pintor.drawLine(enPestana(840, y), enPestana(6640, y));
        };
        horizontal(855);
        // Seven lines, from 1215 to 3375; with the line at 855 and the bottom of the frame at 495
        // + 3280 = 3775 they bound the eight slots.
        for (int y = 1215; y <= 3375; y += 360)
            horizontal(y);
        // The verticals stand on the left edges of the second and third entries of Columnas and
        // have to move with them.
        for (const int x : {5610, 6160})
            pintor.drawLine(enPestana(x, 495), enPestana(x, 3760));
    }
};

} // namespace

frmDatosImpreso_A2::frmDatosImpreso_A2(const RegistroImpresos& informes, QWidget* parent)
    : FormularioImpreso(Descripcion::de(u"A2"_s), informes, {&datosA2::leer, &datosA2::guardarHistorico}, parent)
{
    construir();
}

frmDatosImpreso_A2::~frmDatosImpreso_A2() = default;

void frmDatosImpreso_A2::construir()
{
    // The font has to be set first, because construirPestana derives the bold font of its headings
    // from font().
    disposicion::letraFormulario(this);
    procedimiento::fijarMarco(*this, procedimiento::Marco::SinMaximizar, QSize(twipsX(11805), twipsY(6915)));

    construirProyecto();
    construirHoja();
    construirPie();
    pieImpreso()->crearBotonera(this)->setGeometry(twipsRect(11040, 6240, 615, 570));
    // This needs the boxes of the sheet, the remarks and the footer, so it runs after the methods
    // that create them.
    ordenarTabulacion();
    txt_NumEjemplares.at(0)->setFocus();
    terminarConstruccion();
}

void frmDatosImpreso_A2::construirProyecto()
{
    fra_1 = procedimiento::nuevo<QFrame>(this, u"fra_1"_s);
    fra_1->setFrameShape(QFrame::StyledPanel);
    fra_1->setGeometry(twipsRect(120, 120, 11535, 735));
    etiqueta(fra_1, 0, u"Proyecto"_s)->setGeometry(twipsRect(240, 285, 780, 255));

    crearBandaProyecto(fra_1, OrigenSeleccion::ImpresoA2Proyecto);
    bandaProyecto()->colocar(twipsRect(1080, 225, 9375, 315), twipsRect(10680, 240, 240, 240),
                             twipsRect(11040, 240, 240, 240));
}

void frmDatosImpreso_A2::construirHoja()
{
    fra_4 = procedimiento::nuevo<QFrame>(this, u"fra_4"_s);
    fra_4->setFrameShape(QFrame::StyledPanel);
    fra_4->setGeometry(twipsRect(120, 900, 7455, 4215));

    mst_Documentos = procedimiento::nuevo<QTabWidget>(fra_4, u"mst_Documentos"_s);
    mst_Documentos->setGeometry(twipsRect(120, 195, 7245, 3885));
    // Pages are added in index order, which is what lets widget(PestanaEdificacion) find the right
    // page below.
    for (int pestana = 0; pestana < hojaDocumentos::NumPestanas; ++pestana)
        mst_Documentos->addTab(construirPestana(pestana), QString::fromUtf8(hojaDocumentos::pestanas.at(pestana)));

    // The designed layout of "Urbanismo y obra civil" has two titles a little below their slots;
    // the first press of either of its buttons puts them on the grid.
    m_filas.at(PestanaUrbanismo).at(4).titulo->move(enPestana(LeftTitulo, 2400));
    // The slots would put these two titles at 2370 and 2730, so both sit 30 twips low. The moves
    // must follow the tab loop, which creates the rows and places them on the grid.
    m_filas.at(PestanaUrbanismo).at(5).titulo->move(enPestana(LeftTitulo, 2760));

    const auto boton
        = [](QWidget* pagina, const QString& nombre, QStyle::StandardPixmap icono, const QString& consejo, int top) {
              auto* cmd = procedimiento::nuevo<QToolButton>(pagina, nombre);
              cmd->setIcon(pagina->style()->standardIcon(icono));
              cmd->setToolTip(consejo);
              // The buttons stand to the right of the grid, whose edge is at 840 + 5805 = 6645.
              cmd->setGeometry(QRect(enPestana(6720, top), QSize(twipsX(375), twipsY(375))));
              // Without a focus policy the arrows stay out of the tab order, and a click on one
              // does not take the focus from the box being edited.
              cmd->setFocusPolicy(Qt::NoFocus);
              return cmd;
          };
    const QString subir = u"Subir lista de documentos"_s;
    const QString bajar = u"Bajar lista de documentos"_s;
    QWidget* edificacion = mst_Documentos->widget(PestanaEdificacion);
    QWidget* urbanismo = mst_Documentos->widget(PestanaUrbanismo);
    cmd_Arriba_Edificacion = boton(edificacion, u"cmd_Arriba_Edificacion"_s, QStyle::SP_ArrowUp, subir, 3020);
    cmd_Abajo_Edificacion = boton(edificacion, u"cmd_Abajo_Edificacion"_s, QStyle::SP_ArrowDown, bajar, 3405);
    cmd_Arriba_Urbanismo = boton(urbanismo, u"cmd_Arriba_Urbanismo"_s, QStyle::SP_ArrowUp, subir, 3020);
    cmd_Abajo_Urbanismo = boton(urbanismo, u"cmd_Abajo_Urbanismo"_s, QStyle::SP_ArrowDown, bajar, 3405);
    connect(cmd_Arriba_Edificacion, &QToolButton::clicked, this, &frmDatosImpreso_A2::cmd_Arriba_Edificacion_Click);
    connect(cmd_Abajo_Edificacion, &QToolButton::clicked, this, &frmDatosImpreso_A2::cmd_Abajo_Edificacion_Click);
    connect(cmd_Arriba_Urbanismo, &QToolButton::clicked, this, &frmDatosImpreso_A2::cmd_Arriba_Urbanismo_Click);
    connect(cmd_Abajo_Urbanismo, &QToolButton::clicked, this, &frmDatosImpreso_A2::cmd_Abajo_Urbanismo_Click);
}

QWidget* frmDatosImpreso_A2::construirPestana(int pestana)
{
    // Created without a parent; addTab gives the page to the tab widget, which then owns it.
    auto* pagina = new PaginaHoja();
    pagina->setObjectName(u"mst_Documentos_%1"_s.arg(pestana));

    QFont negrita = font();
    negrita.setBold(true);
    const QStringList encabezados {QString::fromUtf8(hojaDocumentos::pestanas.at(pestana)).toUpper(), u"Nº Ejs."_s,
                                   u"VºBº"_s};
    for (int columna = 0; columna < 3; ++columna) {
        const auto [left, ancho] = Columnas.at(columna);
        // The bar is an empty label that only paints the grey. The heading is created after it and
        // so stacks on top.
        QLabel* barra = etiqueta(pagina, EtiquetasBarra.at(pestana).at(columna), {});
        barra->setGeometry(QRect(enPestana(left, 480), QSize(twipsX(ancho), twipsY(375))));
        barra->setAutoFillBackground(true);
        QPalette fondo = barra->palette();
        fondo.setColor(QPalette::Window, GrisClaro);
        fondo.setColor(QPalette::WindowText, Qt::white);
        barra->setPalette(fondo);
        QLabel* encabezado = etiqueta(pagina, EtiquetasEncabezado.at(pestana).at(columna), encabezados.at(columna));
        encabezado->setGeometry(QRect(enPestana(left, 570), QSize(twipsX(ancho), twipsY(225))));
        encabezado->setAlignment(Qt::AlignCenter);
        encabezado->setFont(negrita);
        encabezado->setPalette(fondo);
    }

    for (const hojaDocumentos::Documento& documento : hojaDocumentos::documentos) {
        // The table lists the documents of all the tabs; those kept here get their row index in
        // m_filas from their order within this tab.
        if (documento.pestana != pestana)
            continue;
        // Copies boxes and marks are indexed by document number less one across the whole sheet,
        // not within the tab.
        const int caja = documento.numero - 1;
        FilaHoja fila;
        // A document without a title is one the user names, so its row gets a text box bound to
        // the record in place of a label.
        if (documento.titulo) {
            QLabel* titulo = etiqueta(pagina, documento.etiqueta, QString::fromUtf8(documento.titulo));
            titulo->resize(twipsX(4455), twipsY(255));
            fila.titulo = titulo;
        } else {
            QLineEdit* nombre = cajasTexto::caja(pagina, u"txt_NombreDocumento_%1"_s.arg(documento.cajaNombre), 50);
            // These four boxes are wider than the rest; from 960 a width of 4575 ends at 5535,
            // still short of the copies column at 5610.
            const bool ancho = documento.cajaNombre == 0 || documento.cajaNombre == 9 || documento.cajaNombre == 1
                || documento.cajaNombre == 10;
            nombre->resize(twipsX(ancho ? 4575 : 4455), twipsY(315));
            txt_NombreDocumento.at(std::size_t(documento.cajaNombre)) = nombre;
            vinculos().texto(nombre, m_registro.nombres.at(std::size_t(documento.cajaNombre)));
            fila.titulo = nombre;
        }
        fila.ejemplares = cajasTexto::caja(pagina, u"txt_NumEjemplares_%1"_s.arg(caja), 3);
        fila.ejemplares->resize(twipsX(375), twipsY(315));
        modFunciones::admitirNumeros(fila.ejemplares, false, false);
        txt_NumEjemplares.at(std::size_t(caja)) = fila.ejemplares;
        vinculos().texto(fila.ejemplares, m_registro.ejemplares.at(std::size_t(caja)));
        fila.vb = procedimiento::nuevo<QCheckBox>(pagina, u"chk_VB_%1"_s.arg(caja));
        fila.vb->resize(twipsX(255), twipsY(255));
        chk_VB.at(std::size_t(caja)) = fila.vb;
        vinculos().marca(fila.vb, m_registro.vb.at(std::size_t(caja)));
        m_filas.at(std::size_t(pestana)).push_back(fila);
    }
    // Until here the controls have a size but no position. Position 0 puts the first eight rows on
    // the grid and hides the others.
    colocarLista(pestana, 0);
    return pagina;
}

void frmDatosImpreso_A2::construirPie()
{
    fra_2 = procedimiento::nuevo<QGroupBox>(this, u"fra_2"_s, u"Observaciones"_s);
    fra_2->setStyleSheet(u"QGroupBox { color: #800000; }"_s);
    fra_2->setGeometry(twipsRect(7800, 900, 3855, 4215));
    txt_Observaciones = cajasTexto::cajaVariasLineas(fra_2, u"txt_Observaciones"_s, LimiteObservaciones);
    txt_Observaciones->setGeometry(twipsRect(180, 390, 3495, 3645));
    vinculos().texto(txt_Observaciones, m_registro.observaciones);

    fra_3 = procedimiento::nuevo<QFrame>(this, u"fra_3"_s);
    fra_3->setFrameShape(QFrame::StyledPanel);
    fra_3->setGeometry(twipsRect(120, 5160, 11535, 975));
    // crear makes the footer boxes, so it has to precede the geometry and the bindings, which are
    // set by hand here and not through crearPieVinculado.
    pieImpreso()->crear(fra_3, 50, 30);
    etiqueta(fra_3, 7, u"Lugar"_s)->setGeometry(twipsRect(240, 405, 555, 255));
    pieImpreso()->txt_Lugar->setGeometry(twipsRect(840, 360, 4800, 315));
    etiqueta(fra_3, 8, u"Fecha"_s)->setGeometry(twipsRect(6000, 405, 555, 255));
    pieImpreso()->txt_Fecha->setGeometry(twipsRect(6600, 360, 4800, 315));
    vinculos().texto(pieImpreso()->txt_Lugar, m_registro.lugar);
    vinculos().texto(pieImpreso()->txt_Fecha, m_registro.fecha);
}

void frmDatosImpreso_A2::ordenarTabulacion()
{
    QWidget* anterior = nullptr;
    // Links each control to the one before it; the first is only remembered, as there is nothing
    // to link it to.
    const auto siguiente = [&anterior](QWidget* control) {
        if (anterior)
            setTabOrder(anterior, control);
        anterior = control;
    };
    for (const hojaDocumentos::Documento& documento : hojaDocumentos::documentos) {
        // A negative cajaNombre means there is no name box, and at() would throw on it once cast.
        // The test must agree with the one on titulo in construirPestana, or a box that was never
        // created would be asked for.
        if (documento.cajaNombre >= 0)
            siguiente(txt_NombreDocumento.at(std::size_t(documento.cajaNombre)));
        siguiente(txt_NumEjemplares.at(std::size_t(documento.numero - 1)));
        siguiente(chk_VB.at(std::size_t(documento.numero - 1)));
    }
    siguiente(txt_Observaciones);
    siguiente(pieImpreso()->txt_Lugar);
    siguiente(pieImpreso()->txt_Fecha);
}

bool frmDatosImpreso_A2::comprobarDatos()
{
    return comprobarProyecto() && comprobarPie();
}

void frmDatosImpreso_A2::guardarDatosTemporal(platform::db::Connection& conexion)
{
    avisarFilaProyecto(datosA2::guardarImpresion(conexion, registro()));
}

// posicion is the index of the row in the top slot. With posicion 2, row 5 takes slot 3, rows 0
// and 1 get negative slots and are hidden, and so is row 10, whose slot would be 8.
void frmDatosImpreso_A2::colocarLista(int pestana, int posicion)
{
    const std::vector<FilaHoja>& filas = m_filas.at(std::size_t(pestana));
    for (std::size_t fila = 0; fila < filas.size(); ++fila) {
        const FilaHoja& controles = filas.at(fila);
        const int hueco = int(fila) - posicion;
        const bool visible = hueco >= 0 && hueco < NumHuecos;
        // A row that leaves the grid stays where it stood; one on the grid takes its slot's tops.
        if (visible) {
            // A label and a name box need different tops to line up in one slot: 930 and 885 in
            // slot 0.
            const bool esEtiqueta = qobject_cast<QLabel*>(controles.titulo) != nullptr;
            controles.titulo->move(enPestana(LeftTitulo, esEtiqueta ? topTitulo(hueco) : topCaja(hueco)));
            controles.ejemplares->move(enPestana(LeftEjemplares, topCaja(hueco)));
            controles.vb->move(enPestana(LeftVB, topVB(hueco)));
        }
        controles.titulo->setVisible(visible);
        controles.ejemplares->setVisible(visible);
        controles.vb->setVisible(visible);
    }
}

void frmDatosImpreso_A2::desplazar(const QString& procedimiento, int pestana, int posicion)
{
    // The parameter has the same name as the namespace, but before :: the language looks up only
    // namespaces and types, so the call still resolves.
    procedimiento::ejecutar(Formulario, procedimiento, [this, pestana, posicion] { colocarLista(pestana, posicion); });
}

void frmDatosImpreso_A2::cmd_Abajo_Edificacion_Click()
{
    // The last position that fills the grid: 12 rows give 12 - 8 = 4, with rows 4 to 11 showing.
    // With eight rows or fewer it is zero or negative and the press does nothing; the cast to int
    // keeps the subtraction from wrapping round.
    const int ultima = int(m_filas.at(PestanaEdificacion).size()) - NumHuecos;
    if (posicionEdificacion >= ultima)
        return;
    desplazar(u"cmd_Abajo_Edificacion_Click"_s, PestanaEdificacion, posicionEdificacion + 1);
    // desplazar gets the target position and leaves the member alone, so the member is advanced
    // here to stay in step with the rows.
    ++posicionEdificacion;
}

void frmDatosImpreso_A2::cmd_Arriba_Edificacion_Click()
{
    // Above position 0 there is no row to bring in, and the top slot would be left empty.
    if (posicionEdificacion <= 0)
        return;
    desplazar(u"cmd_Arriba_Edificacion_Click"_s, PestanaEdificacion, posicionEdificacion - 1);
    --posicionEdificacion;
}

void frmDatosImpreso_A2::cmd_Abajo_Urbanismo_Click()
{
    // This tab has just two positions and keeps no counter: down always shows rows 1 to 8, so
    // pressing it again changes nothing.
    desplazar(u"cmd_Abajo_Urbanismo_Click"_s, PestanaUrbanismo, 1);
}

void frmDatosImpreso_A2::cmd_Arriba_Urbanismo_Click()
{
    // In a new window the rows are already at position 0, so this press only raises the two
    // lowered titles to 2370 and 2730.
    desplazar(u"cmd_Arriba_Urbanismo_Click"_s, PestanaUrbanismo, 0);
}
