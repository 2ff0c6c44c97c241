/*
 * Builds the A3 window and keeps its grid of figure boxes and the record m_registro in step. A
 * bound box writes its figure into the record when its text changes. Leaving a box completes and
 * formats it; calcularValores then computes on a copy of the record's figures and shows the result
 * in the boxes, whose bindings carry it back into the record. Printing takes the record, and
 * terminarEdicion finishes the box still being typed in and computes once more. The boxes have to
 * exist before ordenarTabulacion and vincular use them.
 */
#include "impresos/a3/frmDatosImpreso_A3.h"

#include "base/filtroDecimal.h"
#include "base/procedimiento.h"
#include "impresos/a3/cajaCifra.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/disposicion.h"
#include "lists/frmBuscarSeleccionar.h"
#include "resources/imagenes.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;
using calculoA3::Caja;
using disposicion::etiqueta;

namespace {

const QString Formulario = u"frmDatosImpreso_A3"_s;
// Shared by a refused paste and by comprobarDatos, so both give the same message.
const QString NumeroNoValido = u"Formato numérico no válido.\nPor favor, revise el valor proporcionado"_s;

// The columns of the grid: left edge and width in pixels.
struct ColumnaRejilla
{
    int left;
    int ancho;
};
// Each column starts 4 pixels after the one before it ends: 8 + 250 + 4 = 262, then 262 + 20 + 4 =
// 286. Widening one means moving all those to its right.
constexpr ColumnaRejilla ColUsos {8, 250};
constexpr ColumnaRejilla ColBuscar {262, 20};
constexpr ColumnaRejilla ColSuperficie {286, 92};
constexpr ColumnaRejilla ColCt {382, 46};
constexpr ColumnaRejilla ColCc {432, 46};
constexpr ColumnaRejilla ColCr {482, 58};
constexpr ColumnaRejilla ColModulo {544, 70};
constexpr ColumnaRejilla ColCRef {618, 104};
constexpr ColumnaRejilla ColCoste {726, 104};
constexpr ColumnaRejilla ColBorrar {834, 20};
constexpr int AltoCaja = 21;
// A row is a box of 21 pixels and a gap of 4.
constexpr int PasoFila = 25;
constexpr int TopFilas = 32;

QRect enColumna(const ColumnaRejilla& columna, int top)
{
    return {columna.left, top, columna.ancho, AltoCaja};
}

// Read-only boxes are drawn flat on the button face; a click still gives them the focus.
void pintarSoloLectura(QLineEdit* caja)
{
    caja->setReadOnly(true);
    caja->setFrame(false);
    caja->setFocusPolicy(Qt::ClickFocus);
    // The palette is copied, changed and set back on this box, so other boxes keep their own
    // background.
    QPalette cara = caja->palette();
    cara.setColor(QPalette::Base, cara.color(QPalette::Button));
    caja->setPalette(cara);
}

// A box of the grid that only the program fills, where lugar says: read-only and grey.
template<class Caja, class... Mas>
Caja* cajaSoloLectura(QWidget* padre, const QString& nombre, const QRect& lugar, Mas... mas)
{
    // The extra arguments go on to the box's constructor, as CajaCifra::SinLimite does for the
    // totals. The template parameter Caja hides the enumeration calculoA3::Caja in here.
    auto* caja = procedimiento::nuevo<Caja>(padre, nombre, mas...);
    pintarSoloLectura(caja);
    caja->setGeometry(lugar);
    return caja;
}

bool esNumeroOVacio(const CajaCifra* caja)
{
    // An empty box passes, so a row may be left partly or wholly blank; only a text that reads as
    // no number fails.
    return caja->cifra().vacia() || caja->cifra().esNumero();
}

// A figure that cannot be negative (every typed one but the P.E.M.) and is.
bool esNegativa(const CajaCifra* caja)
{
    // esNumero has to be tested first: dereferencing the empty optional of a text that is no
    // number would be undefined.
    return caja->cifra().esNumero() && *caja->cifra().numero() < 0;
}

// A figure of the impreso bound to its box: the box shows the figure cut to its length (as the box
// cuts it), and the box's figure, read once when its text changes, is the field. Figures compare
// by their text in capitals; the computed ones (reference costs and totals) follow from the others
// and are not compared.
class VinculoCifra final : public Vinculo
{
public:
    // The field is held by reference and has to outlive the binding. It takes the box's figure at
    // once, so both agree before the first change of text.
    VinculoCifra(CajaCifra* caja, calculoA3::Cifra& campo, bool comparada)
        : m_caja(caja)
        , m_campo(campo)
        , m_comparada(comparada)
    {
        m_campo = caja->cifra();
        // With contexto() as the receiver, Qt drops the connection when that object is destroyed.
        QObject::connect(caja, &QLineEdit::textChanged, contexto(), [this] { m_campo = m_caja->cifra(); });
    }
    void mostrar() override
    {
        // A copy is shown because a change of text runs the lambda above, which overwrites m_campo
        // while it would still be in use as the argument.
        const calculoA3::Cifra cifra = m_campo;
        m_caja->mostrar(cifra);
        // QLineEdit emits textChanged only when the text differs. If the cut figure equals the
        // text already in the box, no signal comes and this line alone gives the field the cut
        // text.
        m_campo = m_caja->cifra();
    }
    void tomarInstantanea() override { m_antes = m_campo.texto(); }
    bool cambiado() const override { return m_comparada && !mismoTexto(m_antes, m_campo.texto()); }

private:
    CajaCifra* m_caja;
    calculoA3::Cifra& m_campo;
    bool m_comparada;
    QString m_antes;
};

} // namespace

frmDatosImpreso_A3::frmDatosImpreso_A3(const RegistroImpresos& informes, QWidget* parent)
    : FormularioImpreso(Descripcion::de(u"A3"_s), informes, {&datosA3::leer, &datosA3::guardarHistorico}, parent)
{
    // One receiver per row, in slot Index - 1. The lambda captures its Index by value, so a cost
    // chosen through slot 2 goes to use row 3.
    for (int Index = 1; Index <= NumFilas; ++Index) {
        m_receptoresCoste.at(std::size_t(Index - 1)) = seleccion::Receptor::con<seleccion::Coste>(
            this, [this, Index](const seleccion::Coste& coste) { costeElegido(Index, coste); });
    }
    construir();
}

frmDatosImpreso_A3::~frmDatosImpreso_A3() = default;

// Makes a figure box in fra_3, which must already exist. tipo and fila are captured for
// perderFoco, which finds the box again through caja(), so they must match the array and slot the
// caller stores it in. Only P.E.M. passes true to the decimal filter; it is also the one box where
// comprobarDatos accepts a negative figure.
CajaCifra* frmDatosImpreso_A3::cajaCifra(const QString& nombre, Caja tipo, int fila, const QRect& lugar)
{
    auto* caja = procedimiento::nuevo<CajaCifra>(fra_3, nombre, calculoA3::limite(tipo));
    caja->setGeometry(lugar);
    // The computed boxes are not in the tab order, yet leaving one after a click recomputes.
    if (tipo == Caja::CRef || tipo == Caja::Coste)
        pintarSoloLectura(caja);
    else
        FiltroDecimal::instalarCifra(caja, tipo == Caja::PEM);
    connect(caja, &CajaCifra::pegadoRechazado, this, [this, caja] { rechazar(NumeroNoValido, caja); });
    if (tipo != Caja::CRef)
        connect(caja, &CajaCifra::focoPerdido, this, [this, tipo, fila] { perderFoco(tipo, fila); });
    return caja;
}

void frmDatosImpreso_A3::construir()
{
    // The font is set first because the notes, headings and totals start from a copy of font().
    disposicion::letraFormulario(this);
    procedimiento::fijarMarco(*this, procedimiento::Marco::SinMaximizar, QSize(900, 452));

    // fra_2 is the parent of the frames made by construirProyecto and construirPie, so it comes
    // before both.
    fra_2 = procedimiento::nuevo<QFrame>(this, u"fra_2"_s);
    fra_2->setFrameShape(QFrame::StyledPanel);
    fra_2->setGeometry(8, 8, 884, 104);
    construirProyecto();
    construirPie();
    construirRejilla();

    QFont nota = font();
    nota.setPointSizeF(6.75);
    etiqueta(this, 11, u"(1) Sólo en direcciones de obra. Ajustar sólo en final de obra."_s, {12, 404, 600, 14})
        ->setFont(nota);
    etiqueta(this, 13, u"(2) Presupuesto de Ejecución Material"_s, {12, 420, 600, 14})->setFont(nota);
    pieImpreso()->crearBotonera(this)->setGeometry(840, 398, 48, 46);

    // These steps need all boxes in place: the first links them by pointer, the second reads their
    // text as it binds them.
    ordenarTabulacion();
    vincular();
    terminarConstruccion();
}

void frmDatosImpreso_A3::construirProyecto()
{
    fra_1 = procedimiento::nuevo<QFrame>(fra_2, u"fra_1"_s);
    fra_1->setFrameShape(QFrame::StyledPanel);
    fra_1->setGeometry(6, 6, 872, 42);
    etiqueta(fra_1, 0, u"Proyecto"_s, {10, 12, 60, 18});
    crearBandaProyecto(fra_1, OrigenSeleccion::ImpresoA3Proyecto);
    bandaProyecto()->txt_Proyecto->setGeometry(74, 10, 730, AltoCaja);
    // The band's buttons are element 0 of the window's pick and clear buttons.
    bandaProyecto()->img_Buscar->setObjectName(u"img_Buscar_0"_s);
    bandaProyecto()->img_Buscar->setGeometry(812, 10, 22, 22);
    bandaProyecto()->img_Borrar->setObjectName(u"img_Borrar_0"_s);
    bandaProyecto()->img_Borrar->setGeometry(840, 10, 22, 22);
}

void frmDatosImpreso_A3::construirPie()
{
    fra_4 = procedimiento::nuevo<QFrame>(fra_2, u"fra_4"_s);
    fra_4->setFrameShape(QFrame::StyledPanel);
    fra_4->setGeometry(6, 54, 872, 44);
    // The footer is created inside fra_4 before its boxes are placed, since their positions are
    // relative to that frame.
    pieImpreso()->crear(fra_4, 50, 30);
    etiqueta(fra_4, 23, u"Lugar"_s, {10, 14, 40, 18});
    pieImpreso()->txt_Lugar->setGeometry(52, 12, 380, AltoCaja);
    etiqueta(fra_4, 24, u"Fecha"_s, {452, 14, 40, 18});
    pieImpreso()->txt_Fecha->setGeometry(496, 12, 366, AltoCaja);
}

void frmDatosImpreso_A3::construirRejilla()
{
    // Created before any heading or row, because fra_3 is the parent of everything in the grid.
    fra_3 = procedimiento::nuevo<QFrame>(this, u"fra_3"_s);
    fra_3->setFrameShape(QFrame::StyledPanel);
    fra_3->setGeometry(8, 118, 884, 278);

    // The heading band: bold white captions on light grey.
    QFont negrita = font();
    negrita.setBold(true);
    const auto encabezado = [this, &negrita](int indice, const QString& texto, const ColumnaRejilla& columna) {
        QLabel* lbl = etiqueta(fra_3, indice, texto, {columna.left, 6, columna.ancho, 20});
        lbl->setFont(negrita);
        lbl->setAlignment(Qt::AlignCenter);
        // A label does not paint its own background by default; without this the grey set in the
        // palette would not show.
        lbl->setAutoFillBackground(true);
        QPalette fondo = lbl->palette();
        fondo.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        fondo.setColor(QPalette::WindowText, Qt::white);
        lbl->setPalette(fondo);
    };
    encabezado(27, u"USOS"_s, ColUsos);
    encabezado(28, u"SUP. M2"_s, ColSuperficie);
    encabezado(29, u"Ct"_s, ColCt);
    encabezado(30, u"Cc"_s, ColCc);
    encabezado(31, u"Cr (1)"_s, ColCr);
    encabezado(33, u"MÓDULO"_s, ColModulo);
    encabezado(34, u"C. REF."_s, ColCRef);
    encabezado(35, u"Coste  € / m2"_s, ColCoste);

    for (int fila = 0; fila < NumFilas; ++fila)
        construirFila(fila, TopFilas + PasoFila * fila);
    // With six rows they start at 32, 57, 82, 107, 132 and 157, and the totals at 32 + 25 × 6 + 10
    // = 192.
    construirTotales(TopFilas + PasoFila * NumFilas + 10);
}

void frmDatosImpreso_A3::boton(const QString& nombre, int Index, const QString& consejo, const QRect& lugar)
{
    // The name decides both the icon and the click handler: exactly "img_Buscar" makes a pick
    // button, any other name a clear button.
    const bool buscar = nombre == u"img_Buscar"_s;
    auto* imagen = procedimiento::nuevo<QToolButton>(fra_3, nombre + u'_' + QString::number(Index));
    imagen->setAutoRaise(true);
    // A click on the button leaves the focus in the box being edited, so it does not by itself
    // start that box's lost-focus step.
    imagen->setFocusPolicy(Qt::NoFocus);
    imagen->setToolTip(consejo);
    imagen->setIcon(QIcon(buscar ? imagenes::buscar : imagenes::borrar));
    imagen->setGeometry(lugar);
    connect(imagen, &QToolButton::clicked, this, [this, buscar, Index] {
        if (buscar)
            img_Buscar_Click(Index);
        else
            img_Borrar_Click(Index);
    });
}

// Box names and arrays count from 0 but buttons from 1: the first row has txt_Ct_0 next to
// img_Buscar_1. Keep the fila + 1, because Index 0 means the project in both click handlers.
void frmDatosImpreso_A3::construirFila(int fila, int top)
{
    const QString n = QString::number(fila);
    txt_Usos.at(fila)
        = cajaSoloLectura<platform::ui::ElidedLineEdit>(fra_3, u"txt_Usos_"_s + n, enColumna(ColUsos, top));
    boton(u"img_Buscar"_s, fila + 1, u"Seleccionar uso"_s, enColumna(ColBuscar, top));

    txt_Superficie.at(fila)
        = cajaCifra(u"txt_Superficie_"_s + n, Caja::Superficie, fila, enColumna(ColSuperficie, top));
    txt_Ct.at(fila) = cajaCifra(u"txt_Ct_"_s + n, Caja::Ct, fila, enColumna(ColCt, top));
    txt_Cc.at(fila) = cajaCifra(u"txt_Cc_"_s + n, Caja::Cc, fila, enColumna(ColCc, top));
    txt_Cr.at(fila) = cajaCifra(u"txt_Cr_"_s + n, Caja::Cr, fila, enColumna(ColCr, top));
    // Only the first row has a module box that can be typed in. The others show read-only copies,
    // one slot lower: fila 3 is txt_ModuloFijo_2, held in slot 2.
    if (fila == 0) {
        txt_Modulo = cajaCifra(u"txt_Modulo"_s, Caja::Modulo, fila, enColumna(ColModulo, top));
    } else {
        QLineEdit* copia
            = cajaSoloLectura<QLineEdit>(fra_3, u"txt_ModuloFijo_%1"_s.arg(fila - 1), enColumna(ColModulo, top));
        copia->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        txt_ModuloFijo.at(fila - 1) = copia;
    }
    txt_CRef.at(fila) = cajaCifra(u"txt_CRef_"_s + n, Caja::CRef, fila, enColumna(ColCRef, top));
    txt_Coste.at(fila) = cajaCifra(u"txt_Coste_"_s + n, Caja::Coste, fila, enColumna(ColCoste, top));

    boton(u"img_Borrar"_s, fila + 1, u"Limpiar datos de la fila"_s, enColumna(ColBorrar, top));
}

void frmDatosImpreso_A3::construirTotales(int top)
{
    QFont negrita = font();
    negrita.setBold(true);
    const auto rotulo = [this, &negrita](int indice, const QString& texto, const QRect& lugar) {
        QLabel* lbl = etiqueta(fra_3, indice, texto, lugar);
        lbl->setFont(negrita);
        lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    const auto total = [this](const QString& nombre, const ColumnaRejilla& columna, int y) {
        return cajaSoloLectura<CajaCifra>(fra_3, nombre, enColumna(columna, y), CajaCifra::SinLimite);
    };
    // Each caption ends 6 pixels before its box: here 8 + (286 - 8 - 6) = 280, with the box at
    // 286.
    rotulo(10, u"Total Superficies ="_s, {ColUsos.left, top, ColSuperficie.left - ColUsos.left - 6, AltoCaja});
    txt_TotalSuperficie = total(u"txt_TotalSuperficie"_s, ColSuperficie, top);
    rotulo(26, u"P.E.M. (2) según C.R. ="_s, {ColCt.left, top, ColCRef.left - ColCt.left - 6, AltoCaja});
    txt_TotalCRef = total(u"txt_TotalCRef"_s, ColCRef, top);
    txt_TotalCoste = total(u"txt_TotalCoste"_s, ColCoste, top);

    // With the totals at 192 this gives 192 + 25 + 6 = 223, and the box ends at 244, inside the
    // 278 pixels of fra_3.
    const int topPEM = top + PasoFila + 6;
    rotulo(6, u"P.E.M. adoptado en proyecto ="_s, {ColCt.left, topPEM, ColCRef.left - ColCt.left - 6, AltoCaja});
    txt_PEM = cajaCifra(u"txt_PEM"_s, Caja::PEM, 0, enColumna(ColCRef, topPEM));
    QLabel* euro = etiqueta(fra_3, 12, u"€"_s, {ColCoste.left + 4, topPEM - 2, 20, AltoCaja + 4});
    QFont grande = negrita;
    grande.setPointSize(12);
    euro->setFont(grande);
}

void frmDatosImpreso_A3::ordenarTabulacion()
{
    // Tab runs through the footer, then along each row from left to right, with the module after
    // the first row's Cr and P.E.M. last. Read-only boxes are left out.
    QList<QWidget*> orden {pieImpreso()->txt_Lugar, pieImpreso()->txt_Fecha};
    for (int fila = 0; fila < NumFilas; ++fila) {
        orden << txt_Superficie.at(fila) << txt_Ct.at(fila) << txt_Cc.at(fila) << txt_Cr.at(fila);
        if (fila == 0)
            orden << txt_Modulo;
    }
    orden << txt_PEM;
    // setTabOrder places the second widget after the first, so the pairs have to be linked from
    // the front to form one chain.
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden.at(i - 1), orden.at(i));
}

void frmDatosImpreso_A3::vincular()
{
    // comparada is false for the reference costs and the totals, so a new result in them does not
    // count as a change of the impreso. The bindings keep references into m_registro, so its
    // fields must stay where they are.
    const auto cifra = [this](CajaCifra* caja, calculoA3::Cifra& campo, bool comparada = true) {
        vinculos().anadir(std::make_unique<VinculoCifra>(caja, campo, comparada));
    };
    calculoA3::Cifras& cifras = m_registro.cifras;
    for (std::size_t i = 0; i < NumFilas; ++i) {
        calculoA3::Fila& fila = cifras.filas.at(i);
        vinculos().texto(txt_Usos.at(i), fila.uso);
        cifra(txt_Superficie.at(i), fila.superficie);
        cifra(txt_Ct.at(i), fila.ct);
        cifra(txt_Cc.at(i), fila.cc);
        cifra(txt_Cr.at(i), fila.cr);
        cifra(txt_CRef.at(i), fila.cref, false);
        cifra(txt_Coste.at(i), fila.coste);
    }
    cifra(txt_Modulo, cifras.modulo);
    cifra(txt_TotalSuperficie, cifras.totalSuperficie, false);
    cifra(txt_TotalCRef, cifras.totalCRef, false);
    cifra(txt_TotalCoste, cifras.totalCoste, false);
    cifra(txt_PEM, m_registro.pem);
    vincularPie();
}

// fila is ignored for the module and P.E.M., which exist once. For the row boxes it counts from 0,
// and at() throws when it is out of range.
CajaCifra* frmDatosImpreso_A3::caja(Caja tipo, int fila) const
{
    // There is no default, so compilers that check enumeration switches can warn about a new Caja
    // value; until it gets a case it would end at txt_PEM.
    switch (tipo) {
    case Caja::Superficie:
        return txt_Superficie.at(fila);
    case Caja::Ct:
        return txt_Ct.at(fila);
    case Caja::Cc:
        return txt_Cc.at(fila);
    case Caja::Cr:
        return txt_Cr.at(fila);
    case Caja::Modulo:
        return txt_Modulo;
    case Caja::CRef:
        return txt_CRef.at(fila);
    case Caja::Coste:
        return txt_Coste.at(fila);
    case Caja::PEM:
        break;
    }
    return txt_PEM;
}

// Writing a box fires its binding, which updates the same figure in m_registro. Callers should
// therefore pass a separate set of figures, as calcularValores does. P.E.M. is not part of Cifras
// and is left as typed.
void frmDatosImpreso_A3::mostrarCifras(const calculoA3::Cifras& cifras)
{
    for (int i = 0; i < NumFilas; ++i) {
        const calculoA3::Fila& fila = cifras.filas.at(i);
        txt_Usos.at(i)->setText(fila.uso);
        txt_Superficie.at(i)->mostrar(fila.superficie);
        txt_Ct.at(i)->mostrar(fila.ct);
        txt_Cc.at(i)->mostrar(fila.cc);
        txt_Cr.at(i)->mostrar(fila.cr);
        txt_CRef.at(i)->mostrar(fila.cref);
        txt_Coste.at(i)->mostrar(fila.coste);
    }
    txt_Modulo->mostrar(cifras.modulo);
    txt_TotalSuperficie->mostrar(cifras.totalSuperficie);
    txt_TotalCRef->mostrar(cifras.totalCRef);
    txt_TotalCoste->mostrar(cifras.totalCoste);
}

void frmDatosImpreso_A3::calcularValores()
{
    procedimiento::ejecutar(Formulario, u"calcularValores"_s, [this] {
        // Computed on a copy, since mostrarCifras changes m_registro.cifras through the bindings
        // while it is still reading its argument.
        calculoA3::Cifras calculadas = m_registro.cifras;
        // An error reported through this callback is logged under calcularCosteReferencia and not
        // under calcularValores.
        calculoA3::calcularValores(calculadas, [](const platform::Error& error) {
            procedimiento::registrar(error, Formulario, u"calcularCosteReferencia"_s);
        });
        mostrarCifras(calculadas);
    });
}

void frmDatosImpreso_A3::ordenarCaja(Caja tipo, int fila)
{
    CajaCifra* dejada = caja(tipo, fila);
    // The row's use text is read for every kind of box, so fila must be a valid row even for the
    // module and P.E.M., which pass 0.
    dejada->mostrar(calculoA3::alSalir(tipo, dejada->text(), txt_Usos.at(fila)->text()));
    if (tipo == Caja::Modulo) {
        // Copied after mostrar, so the other rows repeat the module as completed and formatted,
        // not as typed.
        for (QLineEdit* copia : txt_ModuloFijo)
            copia->setText(txt_Modulo->text());
    }
}

void frmDatosImpreso_A3::perderFoco(Caja tipo, int fila)
{
    // Logged under the box's own procedure: "txt_Superficie_LostFocus" for any row's surface.
    static const QRegularExpression elemento(u"_\\d+$"_s);
    // "txt_Ct_4" becomes "txt_Ct", while "txt_Modulo" has no number at its end and stays whole.
    const QString nombre = caja(tipo, fila)->objectName().remove(elemento);
    procedimiento::ejecutar(Formulario, nombre + u"_LostFocus"_s, [this, tipo, fila] {
        // The box is put in order before computing, because calcularValores reads the figure that
        // the binding has just stored. P.E.M. is skipped as it takes no part in the computation.
        ordenarCaja(tipo, fila);
        if (tipo != Caja::PEM)
            calcularValores();
    });
}

void frmDatosImpreso_A3::terminarEdicion()
{
    // What is stored and printed is what the figures give at this moment: the box still being
    // typed in takes its lost-focus step, and every row and total is computed once more.
    const QWidget* enFoco = focusWidget();
    for (int fila = 0; fila < NumFilas; ++fila) {
        for (const Caja tipo : {Caja::Superficie, Caja::Ct, Caja::Cc, Caja::Cr, Caja::Coste}) {
            // ordenarCaja is used instead of perderFoco so that the computation runs once, at the
            // end, whichever box has the focus.
            if (caja(tipo, fila) == enFoco)
                ordenarCaja(tipo, fila);
        }
    }
    for (const Caja tipo : {Caja::Modulo, Caja::PEM}) {
        if (caja(tipo, 0) == enFoco)
            ordenarCaja(tipo, 0);
    }
    calcularValores();
}

void frmDatosImpreso_A3::prepararAlta(platform::db::Connection& conexion)
{
    const std::optional<datosA3::Practica> practica = datosA3::practica(conexion);
    // Without a settings row the new impreso keeps its module box as it is, and nothing is
    // computed.
    if (!practica)
        return;
    txt_Modulo->setText(practica->modulo);
    // The module arrives as plain text such as "485"; the lost-focus step formats it, fills the
    // copies and computes, as if it had been typed.
    perderFoco(Caja::Modulo, 0);
}

// Changes only the figures just read, not the boxes. Cr gets four decimals and the others two, so
// a stored "1" is shown with four decimals as Cr and with two as Ct.
void frmDatosImpreso_A3::prepararMostrar(ImpresoA3& leido)
{
    calculoA3::Cifras& cifras = leido.cifras;
    for (calculoA3::Fila& fila : cifras.filas) {
        for (calculoA3::Cifra* cifra : {&fila.superficie, &fila.ct, &fila.cc, &fila.cref, &fila.coste})
            *cifra = cifra->conFormato(2);
        fila.cr = fila.cr.conFormato(4);
    }
    for (calculoA3::Cifra* cifra : {&cifras.modulo, &cifras.totalSuperficie, &cifras.totalCRef, &cifras.totalCoste})
        *cifra = cifra->conFormato(2);
    leido.pem = leido.pem.conFormato(2);
}

// The copies of the module have no binding, so they are filled here from the module box, which
// must already show the impreso.
void frmDatosImpreso_A3::mostrarPropios(const ImpresoA3&)
{
    for (QLineEdit* copia : txt_ModuloFijo)
        copia->setText(txt_Modulo->text());
}

// Stops at the first failure and hands that box to rechazar. Project and footer come first, then
// each row from left to right, then the module and P.E.M. Reference costs and totals are not
// checked, since only the program fills them.
bool frmDatosImpreso_A3::comprobarDatos()
{
    if (!comprobarProyecto() || !comprobarPie())
        return false;
    for (int fila = 0; fila < NumFilas; ++fila) {
        for (CajaCifra* cifra :
             {txt_Superficie.at(fila), txt_Ct.at(fila), txt_Cc.at(fila), txt_Cr.at(fila), txt_Coste.at(fila)}) {
            if (!esNumeroOVacio(cifra) || esNegativa(cifra))
                return rechazar(NumeroNoValido, cifra);
        }
    }
    for (CajaCifra* cifra : {txt_Modulo, txt_PEM}) {
        // A P.E.M. of -5 passes, while -5 as module or in any box of a row is refused.
        if (!esNumeroOVacio(cifra) || (cifra != txt_PEM && esNegativa(cifra)))
            return rechazar(NumeroNoValido, cifra);
    }
    return true;
}

void frmDatosImpreso_A3::guardarDatosTemporal(platform::db::Connection& conexion)
{
    // Prints from the record, not from the boxes, and passes the outcome of the print row on to
    // avisarFilaProyecto.
    avisarFilaProyecto(datosA3::guardarImpresion(conexion, registro()));
}

void frmDatosImpreso_A3::img_Buscar_Click(int Index)
{
    if (Index == 0) {
        img_Buscar_Click();
        return;
    }
    // Index - 1 selects the receiver below, so an Index outside the rows is dropped before it gets
    // there.
    if (Index < 1 || Index > NumFilas)
        return;
    procedimiento::ejecutar(Formulario, u"img_Buscar_Click"_s, [this, Index] {
        frmBuscarSeleccionar::abrir(this,
                                    {TipoLista::Costes, u"Buscar coste de referencia"_s, OrigenSeleccion::ImpresoA3Uso,
                                     qint16(Index), m_receptoresCoste.at(std::size_t(Index - 1))});
    });
}

// The use text is replaced in every case, but without amounts the row keeps its Ct, Cc and Cr.
// With them, a missing Ct or Cc empties its box rather than leaving the value of the previous use.
// Nothing is computed here; the results follow when calcularValores next runs.
void frmDatosImpreso_A3::costeElegido(int Index, const seleccion::Coste& coste)
{
    const auto fila = std::size_t(Index - 1);
    txt_Usos.at(fila)->setText(coste.descripcion);
    if (!coste.conImportes)
        return;
    txt_Ct.at(fila)->mostrar(coste.ct ? calculoA3::Cifra(coste.ct->formatear()) : calculoA3::Cifra());
    txt_Cc.at(fila)->mostrar(coste.cc ? calculoA3::Cifra(coste.cc->formatear()) : calculoA3::Cifra());
    // A Cr already present is kept, and only an empty one becomes 1, the factor that leaves the
    // product unchanged.
    if (txt_Cr.at(fila)->cifra().vacia())
        txt_Cr.at(fila)->mostrar(calculoA3::Cifra::de(1, 4));
}

void frmDatosImpreso_A3::img_Borrar_Click(int Index)
{
    if (Index == 0) {
        img_Borrar_Click();
        return;
    }
    const int fila = Index - 1;
    // The casts give the list a single element type; a braced list of different pointer types
    // would not compile. Each clear reaches the record through the box's binding.
    for (QLineEdit* caja : {static_cast<QLineEdit*>(txt_Usos.at(fila)),
                            static_cast<QLineEdit*>(txt_Superficie.at(fila)), static_cast<QLineEdit*>(txt_Ct.at(fila)),
                            static_cast<QLineEdit*>(txt_Cc.at(fila)), static_cast<QLineEdit*>(txt_Cr.at(fila)),
                            static_cast<QLineEdit*>(txt_CRef.at(fila)), static_cast<QLineEdit*>(txt_Coste.at(fila))})
        caja->clear();
    // Each row clears its own cell of the module column: in row 1 the module box itself.
    if (fila == 0)
        txt_Modulo->clear();
    else
        txt_ModuloFijo.at(fila - 1)->clear();
}
