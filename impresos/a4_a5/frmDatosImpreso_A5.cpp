/*
 * Builds the two-page A5 window in code and ties its boxes to the members of m_registro. The page
 * builders create the boxes and set the class's pointers; the date help and the links then work on
 * those pointers. Later, comprobarDatos checks the input and guardarDatosTemporal writes the
 * record to the print table.
 */
#include "impresos/a4_a5/frmDatosImpreso_A5.h"

#include "base/ayudaFecha.h"
#include "base/cajasTexto.h"
#include "base/comprobaciones.h"
#include "base/procedimiento.h"
#include "impresos/a4_a5/impresionA5.h"
#include "impresos/common/disposicion.h"
#include "platform/ui/maskeddateedit.h"
#include "platform/ui/twips.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;
using disposicion::etiqueta;
using disposicion::marco;
using platform::ui::twipsRect;
using platform::ui::twipsX;
using platform::ui::twipsY;

namespace {

// Lengths handed to the text boxes: the two planning boxes share the first, the twelve condition
// boxes the last.
constexpr int LimitePlaneamiento = 40;
constexpr int LimiteObservaciones = 250;
constexpr int LimiteCondicion = 100;
// These match the history column names in the column table of datosA4A5. They also tell the links
// and the date check which kept stored value belongs to which box.
const QString ColumnaFechaMunicipio = u"FAPMUN"_s;
const QString ColumnaFechaParcela = u"FAPPAR"_s;

// One row of the second page: its caption, in UTF-8, and the letters its two box names share.
struct Condicion
{
    const char* titulo;
    const char* caja;
};

// The order is that of the record's arrays, and so of PLAN1 to PLAN6 and PROY1 to PROY6. Moving a
// row here would show texts already stored under another caption.
constexpr std::array<Condicion, ImpresoA5::NumCondiciones> Condiciones {{
    {"Parcelaciones", "Par"},
    {"Ocupación", "Ocu"},
    {"Uso del suelo (nivel de protección)", "Uso"},
    {"Volumen (edificabilidad)", "Vol"},
    {"Alturas", "Alt"},
    {"Situación de las edificaciones", "Sit"},
}};

// Row 0 with "Pla" gives txt_Par_Pla, row 5 with "Pro" gives txt_Sit_Pro. A Latin-1 view is enough
// because these parts are plain ASCII, unlike the captions.
QString nombreCondicion(int fila, const char* columna)
{
    return u"txt_%1_%2"_s.arg(QLatin1StringView(Condiciones.at(fila).caja), QLatin1StringView(columna));
}

} // namespace

frmDatosImpreso_A5::frmDatosImpreso_A5(const RegistroImpresos& informes, QWidget* parent)
    : FormularioImpreso(Descripcion::de(u"A5"_s), informes, {&datosA4A5::leerA5, &datosA4A5::guardarHistorico}, parent)
{
    construir();
}

frmDatosImpreso_A5::~frmDatosImpreso_A5() = default;

// The order of the steps matters: until the pages are built the box pointers are null, so vigilar
// and vincular must come after them.
void frmDatosImpreso_A5::construir()
{
    disposicion::letraFormulario(this);
    setFixedSize(twipsX(9840), twipsY(6960));

    mst_1 = procedimiento::nuevo<QTabWidget>(this, u"mst_1"_s);
    mst_1->setGeometry(twipsRect(120, 120, 9600, 5640));
    mst_1->addTab(construirDatosGenerales(), u"Datos generales"_s);
    mst_1->addTab(construirCaracteristicas(), u"Características urbanísticas"_s);

    // A child of the window and not of a page, so it does not disappear with a page when the tab
    // changes.
    m_ayuda = new AyudaFecha(this, objectName());
    m_ayuda->vigilar(msk_FechaAprobacionMunicipio);
    m_ayuda->vigilar(msk_FechaAprobacionParcela);
    m_ayuda->move(twipsX(120), twipsY(5880));
    m_ayuda->resize(m_ayuda->sizeHint());
    pieImpreso()->crearBotonera(this)->setGeometry(twipsRect(9105, 5880, 615, 570));
    vincular();
    terminarConstruccion();
}

QWidget* frmDatosImpreso_A5::construirDatosGenerales()
{
    // Created without a parent; addTab makes the tab widget its owner.
    auto* pagina = new QWidget();
    pagina->setObjectName(u"mst_1_0"_s);

    QFrame* proyecto = marco(pagina, u"fra_1"_s, twipsRect(120, 120, 9255, 735));
    etiqueta(proyecto, 0, u"Proyecto"_s, twipsRect(240, 240, 975, 255));
    crearBandaProyecto(proyecto, OrigenSeleccion::ImpresoA5Proyecto);
    bandaProyecto()->colocar(twipsRect(1200, 240, 7215, 285), twipsRect(8520, 240, 240, 240),
                             twipsRect(8880, 240, 240, 240));

    QFrame* planeamiento = marco(pagina, u"fra_2"_s, twipsRect(120, 960, 9255, 1095));
    // Lays out one planning row and hands its two boxes back through references to the class's
    // pointers. A row uses two label numbers, indice and indice + 1, so the calls pass 1 and 3 and
    // the footer goes on from 5.
    const auto filaPlaneamiento
        = [planeamiento](int indice, const QString& titulo, int top, QLineEdit*& caja, const QString& nombreCaja,
                         platform::ui::MaskedDateEdit*& fecha, const QString& nombreFecha) {
              etiqueta(planeamiento, indice, titulo, twipsRect(240, top, 2535, 255));
              caja = cajasTexto::caja(planeamiento, nombreCaja, LimitePlaneamiento);
              caja->setGeometry(twipsRect(2880, top, 3135, 285));
              etiqueta(planeamiento, indice + 1, u"Fecha de aprobación"_s, twipsRect(6120, top, 1755, 255));
              fecha = procedimiento::nuevo<platform::ui::MaskedDateEdit>(planeamiento, nombreFecha);
              fecha->setGeometry(twipsRect(7920, top, 1215, 285));
          };
    filaPlaneamiento(1, u"Planeamiento sobre el Municipio"_s, 240, txt_PlaneamientoMunicipio,
                     u"txt_PlaneamientoMunicipio"_s, msk_FechaAprobacionMunicipio, u"msk_FechaAprobacionMunicipio"_s);
    filaPlaneamiento(3, u"Planeamiento sobre la parcela"_s, 660, txt_PlaneamientoParcela, u"txt_PlaneamientoParcela"_s,
                     msk_FechaAprobacionParcela, u"msk_FechaAprobacionParcela"_s);

    auto* observaciones = procedimiento::nuevo<QGroupBox>(pagina, u"fra_3"_s, u"Observaciones"_s);
    observaciones->setGeometry(twipsRect(120, 2160, 9255, 1575));
    txt_Observaciones = cajasTexto::cajaVariasLineas(observaciones, u"txt_Observaciones"_s, LimiteObservaciones);
    txt_Observaciones->setGeometry(twipsRect(120, 300, 9015, 1155));

    QFrame* pie = marco(pagina, u"fra_4"_s, twipsRect(120, 3840, 9255, 615));
    crearPieVinculado(pie, 5, 180, 3735);

    // The title is reached by a click but not by the tab key.
    bandaProyecto()->txt_Proyecto->setFocusPolicy(Qt::ClickFocus);
    // Each pair starts with the box that ended the one before; in another order the pairs would
    // not add up to a single chain.
    setTabOrder(txt_PlaneamientoMunicipio, msk_FechaAprobacionMunicipio);
    setTabOrder(msk_FechaAprobacionMunicipio, txt_PlaneamientoParcela);
    setTabOrder(txt_PlaneamientoParcela, msk_FechaAprobacionParcela);
    setTabOrder(msk_FechaAprobacionParcela, txt_Observaciones);
    setTabOrder(txt_Observaciones, pieImpreso()->txt_Lugar);
    setTabOrder(pieImpreso()->txt_Lugar, pieImpreso()->txt_Fecha);
    return pagina;
}

QWidget* frmDatosImpreso_A5::construirCaracteristicas()
{
    auto* pagina = new QWidget();
    pagina->setObjectName(u"mst_1_1"_s);
    // A copy of the window's font, so the headings differ from the other captions in weight alone.
    QFont negrita = font();
    negrita.setBold(true);
    const auto encabezado = [pagina, &negrita](int indice, const QString& texto, int left, int ancho) {
        QLabel* lbl = etiqueta(pagina, indice, texto, twipsRect(left, 120, ancho, 255));
        lbl->setFont(negrita);
        lbl->setAlignment(Qt::AlignCenter);
    };
    encabezado(7, u"CONDICIONES RELATIVAS A"_s, 120, 2655);
    encabezado(8, u"EN PLANEAMIENTO"_s, 2880, 3135);
    encabezado(9, u"EN PROYECTO"_s, 6120, 3135);
    for (int fila = 0; fila < ImpresoA5::NumCondiciones; ++fila) {
        // Rows are 720 twips apart and 615 high, leaving a gap of 105. Row 0 starts at 480; row 5
        // starts at 4080 and ends at 4695, within the 5640 of the tab widget.
        const int top = 480 + fila * 720;
        etiqueta(pagina, 10 + fila, QString::fromUtf8(Condiciones.at(fila).titulo), twipsRect(120, top, 2655, 615))
            ->setWordWrap(true);
        enPlaneamiento.at(fila) = cajasTexto::cajaVariasLineas(pagina, nombreCondicion(fila, "Pla"), LimiteCondicion);
        enPlaneamiento.at(fila)->setGeometry(twipsRect(2880, top, 3135, 615));
        enProyecto.at(fila) = cajasTexto::cajaVariasLineas(pagina, nombreCondicion(fila, "Pro"), LimiteCondicion);
        enProyecto.at(fila)->setGeometry(twipsRect(6120, top, 3135, 615));
    }
    // Runs left to right, then down. It is a loop of its own because linking a row to the next
    // needs the next row's box, which does not exist yet while the rows are being created.
    for (int fila = 0; fila < ImpresoA5::NumCondiciones; ++fila) {
        setTabOrder(enPlaneamiento.at(fila), enProyecto.at(fila));
        if (fila + 1 < ImpresoA5::NumCondiciones)
            setTabOrder(enProyecto.at(fila), enPlaneamiento.at(fila + 1));
    }
    return pagina;
}

// The links refer to the members of m_registro, so a new field needs its line here as well as its
// column. The project and the footer are left to the shared helpers that create their boxes.
void frmDatosImpreso_A5::vincular()
{
    vinculos().texto(txt_PlaneamientoMunicipio, m_registro.planeamientoMunicipio);
    vinculos().valor(msk_FechaAprobacionMunicipio, m_registro.fechaAprobacionMunicipio, formatoFecha(),
                     {&m_registro.guardados, ColumnaFechaMunicipio});
    vinculos().texto(txt_PlaneamientoParcela, m_registro.planeamientoParcela);
    vinculos().valor(msk_FechaAprobacionParcela, m_registro.fechaAprobacionParcela, formatoFecha(),
                     {&m_registro.guardados, ColumnaFechaParcela});
    vinculos().texto(txt_Observaciones, m_registro.observaciones);
    for (std::size_t fila = 0; fila < ImpresoA5::NumCondiciones; ++fila) {
        vinculos().texto(enPlaneamiento.at(fila), m_registro.enPlaneamiento.at(fila));
        vinculos().texto(enProyecto.at(fila), m_registro.enProyecto.at(fila));
    }
}

// Checks the project, then the two approval dates, then the footer, and stops at the first that
// fails.
bool frmDatosImpreso_A5::comprobarDatos()
{
    // The project and the footer are on the first page, which comes to the front for them; a
    // date that fails leaves the page in front as it is.
    if (!bandaProyecto()->codigo())
        mst_1->setCurrentIndex(0);
    if (!comprobarProyecto())
        return false;
    // Each date box travels with its column name, which comprobarFecha needs to look up the value
    // kept as stored.
    const std::pair<platform::ui::MaskedDateEdit*, QString> fechas[]
        = {{msk_FechaAprobacionMunicipio, ColumnaFechaMunicipio}, {msk_FechaAprobacionParcela, ColumnaFechaParcela}};
    for (const auto& [fecha, columna] : fechas) {
        if (!comprobarFecha(fecha, m_registro.guardados, columna)) {
            fecha->setFocus();
            return false;
        }
    }
    // This test only chooses the page; comprobarPie decides the result.
    if (estaVacia(pieImpreso()->txt_Lugar) || estaVacia(pieImpreso()->txt_Fecha))
        mst_1->setCurrentIndex(0);
    return comprobarPie();
}

void frmDatosImpreso_A5::guardarDatosTemporal(platform::db::Connection& conexion)
{
    // The outcome of the write goes to avisarFilaProyecto and is not judged here.
    avisarFilaProyecto(impresionA5::escribir(conexion, registro()));
}
