/*
 * Lays out the fee invoice window, ties its boxes to m_registro and supplies the invoice's own
 * steps for loading, showing, checking, saving and printing. A new total from the line list passes
 * through recalcularImporte to txt_Importe_Change, which computes the five figures into the record
 * before mostrarImportes writes the boxes; the changed total paid then rewrites the words. Stored
 * values that are no amounts wait in m_registro.guardados and are shown in place of computed ones
 * until soltarGuardados drops them. m_mostrandoGuardada protects the stored words while an invoice
 * is being shown, and m_importesDeLineas makes the checks stricter once the figures come from the
 * lines.
 */
#include "impresos/fees/frmDatosImpreso_B1_B3_B4.h"

#include "base/procedimiento.h"
#include "base/vinculos.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/disposicion.h"
#include "impresos/common/informeImpreso.h"
#include "impresos/fees/importesFactura.h"
#include "impresos/fees/listaLineasFactura.h"
#include "lists/frmBuscarSeleccionar.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/ui/textlimit.h"
#include "resources/imagenes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using procedimiento::aviso;

namespace {

const QString Formulario = u"frmDatosImpreso_B1_B3_B4"_s;
// Serves both as the length limit of the words box and as the bound for computed words in
// txt_TotalAbonado_Change. That test uses >=, so words of 249 characters are written and words of
// 250 bring the warning.
constexpr int LimiteTexto = 250;
const QString NoNumerico = u"Formato numérico no válido.\r\nPor favor, revise el valor proporcionado"_s;

// The refusal of an amount box's stored text, naming the box by its caption.
QString noNumericoEn(const QString& titulo)
{
    return u"Formato numérico no válido en %1.\r\nPor favor, revise el valor proporcionado"_s.arg(titulo);
}
// The column of a fee line's amount, under which a check asks whether a line's stored amount is
// kept.
const QString ColumnaImporteLinea = u"Detalle_Factura_Honorarios.Importe"_s;

// An amount box: locked, grey, right-aligned, out of the tab order. Nobody types in it: a computed
// amount fits its length (cabeTotal), and a stored amount that is no amount shows whole.
QLineEdit* importe(QWidget* padre, const QString& nombre)
{
    QLineEdit* caja = disposicion::cajaBloqueada(padre, nombre);
    caja->setAlignment(Qt::AlignRight);
    return caja;
}

// Writing the text a box holds sets nothing off.
void escribir(QLineEdit* caja, const QString& texto)
{
    if (caja->text() != texto)
        caja->setText(texto);
}

} // namespace

// The base takes the "B1B3" description and the two functions that read and store the history row.
// The widgets are created in this body, once the base and this class's members, the issuer's
// receiver among them, exist.
frmDatosImpreso_B1_B3_B4::frmDatosImpreso_B1_B3_B4(const RegistroImpresos& informes, QWidget* parent)
    : FormularioImpreso(Descripcion::de(u"B1B3"_s), informes, {&datosB1B3B4::leer, &datosB1B3B4::guardarHistorico},
                        parent)
{
    construir();
}

frmDatosImpreso_B1_B3_B4::~frmDatosImpreso_B1_B3_B4() = default;

// Each section is built before vincular runs, because vincular uses fra_2, the boxes and the
// project band. Moving it up would bind pointers that are still null.
void frmDatosImpreso_B1_B3_B4::construir()
{
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(construirCabecera());
    auto* centro = new QHBoxLayout;
    // The list is given cabeTotal to ask whether a total fits the invoice, and totalCambiado
    // brings the new total back to recalcularImporte. The first can turn a total down; the second
    // works out the amounts.
    fra_2 = new ListaLineasFactura(this, [this](std::optional<Importe> total) { return cabeTotal(total); });
    connect(fra_2, &ListaLineasFactura::totalCambiado, this, &frmDatosImpreso_B1_B3_B4::recalcularImporte);
    // The amounts' captions take their rates once the window has loaded: their frame keeps room
    // for the longest.
    centro->addWidget(fra_2, 1);
    // Besides the boxes this sets m_tituloIva and m_tituloIrpf, which prepararCarga writes to
    // without a null check, so it has to run before the loading.
    centro->addWidget(construirImportes(), 1);
    principal->addLayout(centro);
    principal->addWidget(construirPieFactura());
    procedimiento::fijarMarco(*this, procedimiento::Marco::SinMaximizar, QSize(900, 560));
    vincular();
    terminarConstruccion();
}

QWidget* frmDatosImpreso_B1_B3_B4::construirCabecera()
{
    auto* marco = procedimiento::nuevo<QGroupBox>(this, u"fra_1"_s);
    auto* rejilla = new QGridLayout(marco);
    const auto fila = [this, marco, rejilla](Fila cual, const QString& titulo, QLineEdit*& nombre,
                                             const QString& sufijo, const QString& buscar, const QString& borrar) {
        // The enum's value is at once the grid row, the caption's number, the suffix of the image
        // names and the array index: Fila::Emisor is 1, giving row 1, img_Buscar_1 and
        // img_Buscar.at(1). Reordering Fila would change all of them, and a third value would
        // throw at the two-element arrays and meet row 2, which is filled by hand below.
        const int indice = int(cual);
        rejilla->addWidget(disposicion::etiqueta(marco, indice, titulo), indice, 0);
        nombre = disposicion::cajaBloqueada(marco, u"txt_"_s + sufijo);
        rejilla->addWidget(nombre, indice, 1, 1, 3);
        img_Buscar.at(std::size_t(indice))
            = disposicion::imagen(marco, u"img_Buscar_%1"_s.arg(indice), imagenes::buscar, buscar);
        img_Borrar.at(std::size_t(indice))
            = disposicion::imagen(marco, u"img_Borrar_%1"_s.arg(indice), imagenes::borrar, borrar);
        rejilla->addWidget(img_Buscar.at(std::size_t(indice)), indice, 4);
        rejilla->addWidget(img_Borrar.at(std::size_t(indice)), indice, 5);
        // The slot copies cual because it runs long after this helper's parameters are gone;
        // capturing it by reference would leave it dangling.
        connect(img_Buscar.at(std::size_t(indice)), &QToolButton::clicked, this,
                [this, cual] { img_Buscar_Click(cual); });
        connect(img_Borrar.at(std::size_t(indice)), &QToolButton::clicked, this,
                [this, cual] { img_Borrar_Click(cual); });
    };
    // A local is enough: the box is handed to the BandaProyecto below, and from then on the
    // project is reached through bandaProyecto().
    QLineEdit* proyecto = nullptr;
    fila(Fila::Proyecto, u"Proyecto"_s, proyecto, u"Proyecto"_s, u"Seleccionar proyecto"_s,
         u"Limpiar datos proyecto"_s);
    fila(Fila::Emisor, u"Emisor"_s, txt_Emisor, u"Emisor"_s, u"Seleccionar emisor de la factura"_s,
         u"Limpiar datos emisor de la factura"_s);
    // The band keeps the chosen project.
    usarBandaProyecto(new BandaProyecto(proyecto));

    rejilla->addWidget(procedimiento::nuevo<QLabel>(marco, u"lbl_Titulo_2"_s, u"Nº Factura"_s), 2, 0);
    txt_NumFactura = procedimiento::nuevo<QLineEdit>(marco, u"txt_NumFactura"_s);
    platform::ui::limitLength(txt_NumFactura, 7);
    txt_NumFactura->setFixedWidth(90);
    rejilla->addWidget(txt_NumFactura, 2, 1);
    rejilla->addWidget(procedimiento::nuevo<QLabel>(marco, u"lbl_Titulo_3"_s, u"Nº Reg. Cliente"_s), 2, 2);
    txt_NumRegCliente = procedimiento::nuevo<QLineEdit>(marco, u"txt_NumRegCliente"_s);
    platform::ui::limitLength(txt_NumRegCliente, 7);
    txt_NumRegCliente->setFixedWidth(90);
    rejilla->addWidget(txt_NumRegCliente, 2, 3);
    return marco;
}

QWidget* frmDatosImpreso_B1_B3_B4::construirImportes()
{
    auto* marco = procedimiento::nuevo<QGroupBox>(this, u"fra_3"_s);
    auto* rejilla = new QGridLayout(marco);
    const auto fila = [marco, rejilla](int indice, const QString& titulo, const QString& leyenda, QLineEdit*& caja,
                                       const QString& nombre) {
        // A new QGridLayout already counts one row, so the first amount goes to row 1 and row 0
        // stays empty. Each later call takes the row after the last one used, which makes the
        // order of the calls the order on screen.
        const int posicion = rejilla->rowCount();
        auto* etiqueta = disposicion::etiqueta(marco, indice, titulo);
        rejilla->addWidget(etiqueta, posicion, 0);
        rejilla->addWidget(procedimiento::nuevo<QLabel>(marco, u"lbl_Leyenda_%1"_s.arg(indice), leyenda), posicion, 1);
        caja = importe(marco, nombre);
        caja->setMinimumWidth(150);
        rejilla->addWidget(caja, posicion, 2);
        rejilla->addWidget(new QLabel(u"€"_s, marco), posicion, 3);
        return etiqueta;
    };
    fila(4, u"TOTAL HONORARIOS"_s, u"H"_s, txt_TotalHonorarios, u"txt_TotalHonorarios"_s);
    m_tituloIva = fila(5, u"I.V.A."_s, u"s / H = I"_s, txt_Iva, u"txt_Iva"_s);
    fila(6, u"TOTAL FACTURA"_s, u"H + I = F"_s, txt_TotalFactura, u"txt_TotalFactura"_s);
    m_tituloIrpf = fila(7, u"RETENCIÓN I.R.P.F. (*)"_s, u"s / H = R"_s, txt_Irpf, u"txt_Irpf"_s);
    fila(8, u"TOTAL ABONADO"_s, u"F - R = T"_s, txt_TotalAbonado, u"txt_TotalAbonado"_s);
    QFont negrita = txt_TotalAbonado->font();
    negrita.setBold(true);
    txt_TotalAbonado->setFont(negrita);
    chk_Retencion = procedimiento::nuevo<QCheckBox>(marco, u"chk_Retencion"_s, u"Sin retención"_s);
    rejilla->addWidget(chk_Retencion, rejilla->rowCount(), 0, 1, 4);
    auto* nota = procedimiento::nuevo<QLabel>(
        marco, u"lbl_Titulo_9"_s,
        u"(*) Retención obligatoria cuando el destinatario de la factura es empresario o profesional"_s);
    nota->setWordWrap(true);
    rejilla->addWidget(nota, rejilla->rowCount(), 0, 1, 4);

    auto* palabras = procedimiento::nuevo<QGroupBox>(marco, u"fra_4"_s, u"Total abonado (texto)"_s);
    auto* columna = new QVBoxLayout(palabras);
    txt_TotalAbonado_Texto = procedimiento::nuevo<QPlainTextEdit>(palabras, u"txt_TotalAbonado_Texto"_s);
    txt_TotalAbonado_Texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into the words.
    txt_TotalAbonado_Texto->setTabChangesFocus(true);
    // The shared limit: a stored text longer than the box (older words) is shown whole.
    platform::ui::limitLength(txt_TotalAbonado_Texto, LimiteTexto);
    columna->addWidget(txt_TotalAbonado_Texto);
    rejilla->addWidget(palabras, rejilla->rowCount(), 0, 1, 4);

    // toggled also fires when code changes the tick, so the setChecked in mostrarPropios runs
    // chk_Retencion_Click too if the state changes.
    connect(chk_Retencion, &QCheckBox::toggled, this, &frmDatosImpreso_B1_B3_B4::chk_Retencion_Click);
    // textChanged, unlike textEdited, is emitted for setText as well. The box is locked and filled
    // by code, so textEdited would never bring the words up to date.
    connect(txt_TotalAbonado, &QLineEdit::textChanged, this, &frmDatosImpreso_B1_B3_B4::txt_TotalAbonado_Change);
    return marco;
}

QWidget* frmDatosImpreso_B1_B3_B4::construirPieFactura()
{
    auto* marco = procedimiento::nuevo<QGroupBox>(this, u"fra_5"_s);
    auto* fila = new QHBoxLayout(marco);
    // The footer's controls are created first, since the rows below place txt_Lugar and txt_Fecha.
    pieImpreso()->crear(marco, 50, 30);
    fila->addWidget(procedimiento::nuevo<QLabel>(marco, u"lbl_Titulo_10"_s, u"Lugar"_s));
    fila->addWidget(pieImpreso()->txt_Lugar);
    fila->addWidget(procedimiento::nuevo<QLabel>(marco, u"lbl_Titulo_11"_s, u"Fecha"_s));
    fila->addWidget(pieImpreso()->txt_Fecha);
    fila->addWidget(pieImpreso()->crearBotonera(marco));
    return marco;
}

// The rates read here feed cabeTotal, txt_Importe_Change and chk_Retencion_Click, so they must be
// in place before a total is worked out; until then both are 0. If they cannot be read, the user
// is warned, the rates and captions stay as they were and false is returned.
bool frmDatosImpreso_B1_B3_B4::prepararCarga(platform::db::Connection& conexion)
{
    const std::optional<datosB1B3B4::Tipos> tipos = datosB1B3B4::leerTipos(conexion);
    if (!tipos) {
        aviso(u"No se han podido cargar los valores del IVA y del IRPF"_s, this);
        return false;
    }
    m_tipoIva = tipos->iva;
    m_tipoIrpf = tipos->irpf;
    m_tituloIva->setText(importesFactura::tituloIva(m_tipoIva));
    m_tituloIrpf->setText(importesFactura::tituloIrpf(m_tipoIrpf));
    return true;
}

void frmDatosImpreso_B1_B3_B4::vincular()
{
    bandaProyecto()->vincular(vinculos());
    // The issuer's code has no box to be read from: establecerEmisor writes it into the record,
    // while the name travels through txt_Emisor's binding.
    vinculos().propio(m_registro.codEmisor);
    vinculos().texto(txt_Emisor, m_registro.emisor);
    vinculos().texto(txt_NumFactura, m_registro.numFactura);
    vinculos().texto(txt_NumRegCliente, m_registro.numRegCliente);
    vincularPie();
    vinculos().texto(txt_TotalAbonado_Texto, m_registro.totalAbonadoTexto);
    // The amounts are computed from the fee total and shown by mostrarImportes; the lines are the
    // list's.
    vinculos().propio(m_registro.importes);
    // The list's own object is registered, because the invoice's lineas is emptied by
    // prepararMostrar and filled again from the list by completarRegistro.
    vinculos().propio(fra_2->lineas(), &LineasFactura::mismas);
}

// Ties each box to its field in Cifras, to the key its unreadable stored value is kept under and
// to its caption. mostrarImportes pairs these rows with the computed texts by position, so the
// order H, I, F, R, T must match there: swapping two rows here would write one amount into
// another's box. The table copies the box pointers on each call, so it is of use after
// construirImportes has run.
std::array<frmDatosImpreso_B1_B3_B4::CajaImporte, 5> frmDatosImpreso_B1_B3_B4::cajasImporte() const
{
    using importesFactura::Cifras;
    return {{
        {txt_TotalHonorarios, &Cifras::H, u"IMPORTE"_s, u"TOTAL HONORARIOS"_s},
        {txt_Iva, &Cifras::I, u"IVA"_s, u"I.V.A."_s},
        {txt_TotalFactura, &Cifras::F, u"TOTAL"_s, u"TOTAL FACTURA"_s},
        {txt_Irpf, &Cifras::R, u"IRPF"_s, u"RETENCIÓN I.R.P.F."_s},
        {txt_TotalAbonado, &Cifras::T, u"EURABON"_s, u"TOTAL ABONADO"_s},
    }};
}

void frmDatosImpreso_B1_B3_B4::prepararMostrar(datosB1B3B4::FacturaHonorarios& leida)
{
    // The lines are the list's. A stored amount that is no amount stays kept as stored.
    leida.lineas = {};
}

void frmDatosImpreso_B1_B3_B4::mostrarPropios(const datosB1B3B4::FacturaHonorarios& leida)
{
    establecerEmisor(leida.codEmisor, leida.emisor);
    // The stored figures, not computed ones; a stored withholding of 0,00 or Null ticks "Sin
    // retención", whose handling then shows R as the digit 0 alone. The words stay as stored (the
    // user may have corrected them, or written them where the amount has no words): showing the
    // stored total paid writes none over them.
    const QScopedValueRollback guarda(m_mostrandoGuardada, true);
    // From here the amounts count as the stored ones again, which lets comprobarImportes accept an
    // unreadable line that can be kept; txt_Importe_Change sets the flag back.
    m_importesDeLineas = false;
    // Reads m_registro and not leida, so the record must already hold the invoice being shown.
    mostrarImportes();
    const std::optional<Importe>& r = leida.importes.R;
    // A stored R of 0 cents ticks the box and one of 150,00 leaves it unticked. With no R the kept
    // values decide: nothing kept under IRPF means the column was empty and ticks it, while a kept
    // text that is no amount leaves it unticked.
    chk_Retencion->setChecked(r ? r->centimos() == 0 : !m_registro.guardados.contiene(u"IRPF"_s));
    // Done while m_mostrandoGuardada is still set, so that a total reported by the list meanwhile
    // cannot replace the stored words.
    fra_2->establecer(leida.lineas);
}

// Stops at the first failure, so the user gets one refusal at a time: project, issuer, footer,
// lines, then amounts. The amounts come last because their check goes through lines already known
// to be present and complete.
bool frmDatosImpreso_B1_B3_B4::comprobarDatos()
{
    // The project's and issuer's boxes are locked, so the refusal is given the window's current
    // focus widget, or the window itself when there is none.
    if (!bandaProyecto()->codigo())
        return rechazar(u"Por favor, seleccione un proyecto"_s, focusWidget() ? focusWidget() : this);
    if (!m_registro.codEmisor)
        return rechazar(u"Por favor, seleccione el emisor de la factura"_s, focusWidget() ? focusWidget() : this);
    if (!comprobarPie())
        return false;
    const LineasFactura& lineas = fra_2->lineas();
    if (lineas.vacia())
        return rechazar(u"Por favor, incluya al menos un concepto para la factura de honorarios"_s,
                        fra_2->lvw_Concepto);
    if (const std::optional<LineasFactura::Incompleta> incompleta = lineas.primeraIncompleta()) {
        return rechazar(incompleta->falta == LineasFactura::Falta::Concepto
                            ? u"Por favor, rellene todos los conceptos de las líneas de detalle que ha incluido"_s
                            : u"Por favor, rellene todos los importes de las líneas de detalle que ha incluido"_s,
                        fra_2->lvw_Concepto);
    }
    return comprobarImportes();
}

bool frmDatosImpreso_B1_B3_B4::comprobarImportes()
{
    // A stored amount that is no amount, in a line or in a box, goes back as it was on closing
    // while the amounts are the stored ones too; a print refuses it as its box refuses a typed one.
    // Amounts worked out from the lines left such a line out: a save refuses them as a print does,
    // so that no figure from part of the invoice is stored over the stored ones.
    const LineasFactura& lineas = fra_2->lineas();
    for (int fila = 0; fila < lineas.cuenta(); ++fila) {
        // A line's stored value is put into a set of its own so that it passes the same contiene
        // and conservaGuardado tests as the boxes. If contiene finds nothing there, the line has
        // no unreadable amount and is skipped.
        ValoresGuardados guardado;
        guardado.poner(ColumnaImporteLinea, lineas.linea(fila).guardado);
        if (!guardado.contiene(ColumnaImporteLinea))
            continue;
        // Take a line stored with a text that is no amount. While the figures are the stored ones,
        // conservaGuardado decides whether it may stay; once a total has been worked out from the
        // lines, the first condition refuses it without asking.
        if (m_importesDeLineas || !conservaGuardado(guardado, ColumnaImporteLinea)) {
            fra_2->elegirFila(fila);
            return rechazar(NoNumerico, fra_2->lvw_Concepto);
        }
    }
    // After txt_Importe_Change no box has a kept value left, so this loop finds something just
    // while amounts are still shown as stored.
    for (const CajaImporte& importe : cajasImporte()) {
        if (m_registro.guardados.contiene(importe.columna)
            && !conservaGuardado(m_registro.guardados, importe.columna)) {
            // Selected from its end back to its start: the caret stays where the box reads from.
            const auto largo = int(importe.caja->text().size());
            importe.caja->setSelection(largo, -largo);
            return rechazar(noNumericoEn(importe.titulo), importe.caja);
        }
    }
    return true;
}

void frmDatosImpreso_B1_B3_B4::completarRegistro(datosB1B3B4::FacturaHonorarios& factura) const
{
    factura.lineas = fra_2->lineas();
}

// The three absences are independent: one call can give up to three warnings, and none of them
// stops the save or the print that reported it.
void frmDatosImpreso_B1_B3_B4::avisarAusencias(const datosB1B3B4::Ausencias& ausencias)
{
    if (ausencias.emisor)
        aviso(u"No se han podido cargar los datos del emisor de la factura de honorarios"_s, this);
    if (ausencias.proyecto)
        aviso(u"No se han podido cargar los datos del cliente (destinatario) de la factura de honorarios"_s, this);
    if (ausencias.agenciaTributaria)
        aviso(u"No se ha podido cargar la ubicación de la Agencia Tributaria"_s, this);
}

// When the row was not found, Clave keeps its value and no absence is told. Otherwise the new key
// is taken before the warnings, and guardarDatosTemporal later passes it to guardarImpresion.
bool frmDatosImpreso_B1_B3_B4::historicoGuardado(const datosB1B3B4::ResultadoHistorico& resultado)
{
    if (!resultado.hallado)
        return false;
    Clave = resultado.clave;
    avisarAusencias(resultado.ausencias);
    return true;
}

void frmDatosImpreso_B1_B3_B4::guardarDatosTemporal(platform::db::Connection& conexion)
{
    avisarAusencias(datosB1B3B4::guardarImpresion(conexion, registro(), Clave));
}

informeImpreso::Identidad frmDatosImpreso_B1_B3_B4::identidad(platform::db::Connection& conexion) const
{
    informeImpreso::Identidad identidad = FormularioImpreso::identidad(conexion);
    if (!estaVacia(txt_NumFactura))
        identidad.numero = txt_NumFactura->text();
    return identidad;
}

void frmDatosImpreso_B1_B3_B4::img_Buscar_Click(Fila fila)
{
    procedimiento::ejecutar(Formulario, u"img_Buscar_Click"_s, [this, fila] {
        // The choice comes back through the receiver inside the request, not through a result of
        // abrir: a project goes to receptorProyecto(), an architect to m_receptorEmisor, which
        // calls emisorElegido.
        const PeticionSeleccion peticion = fila == Fila::Proyecto
            ? PeticionSeleccion {TipoLista::Proyectos, u"Buscar proyecto"_s, OrigenSeleccion::ImpresoB1B3B4Proyecto, 0,
                                 receptorProyecto()}
            : PeticionSeleccion {TipoLista::Arquitectos, u"Buscar arquitecto"_s, OrigenSeleccion::ImpresoB1B3B4Emisor,
                                 0, m_receptorEmisor};
        frmBuscarSeleccionar::abrir(this, peticion);
    });
}

void frmDatosImpreso_B1_B3_B4::emisorElegido(const seleccion::Persona& emisor)
{
    establecerEmisor(emisor.codigo(), emisor.nombre);
}

// Code and name change together here. Setting one alone would leave the record pointing at one
// architect and the box showing another.
void frmDatosImpreso_B1_B3_B4::establecerEmisor(std::optional<qint32> codigo, const QString& nombre)
{
    m_registro.codEmisor = codigo;
    txt_Emisor->setText(nombre);
}

// Clearing empties the code as well as the visible name, so comprobarDatos refuses the invoice
// until a new choice is made.
void frmDatosImpreso_B1_B3_B4::img_Borrar_Click(Fila fila)
{
    procedimiento::ejecutar(Formulario, u"img_Borrar_Click"_s, [this, fila] {
        if (fila == Fila::Proyecto)
            bandaProyecto()->establecer(std::nullopt, QString());
        else
            establecerEmisor(std::nullopt, QString());
    });
}

void frmDatosImpreso_B1_B3_B4::recalcularImporte(Importe total)
{
    // The same total recomputes amounts only where one is kept as stored.
    const auto guardado = [this](const CajaImporte& importe) {
        return m_registro.guardados.contiene(importe.columna);
    };
    const std::array<CajaImporte, 5> cajas = cajasImporte();
    // With H at 1.000,00 and nothing kept, a reported 1.000,00 does nothing, and words corrected
    // by hand survive. With an unreadable I.V.A. kept, the same total does recompute and replaces
    // it. An empty H differs from any total, so a first total is computed.
    if (m_registro.importes.H != total || std::ranges::any_of(cajas, guardado))
        txt_Importe_Change(total);
}

// A missing total is refused with the same warning as one that is too large. The test takes both
// rates and ignores the "Sin retención" tick.
bool frmDatosImpreso_B1_B3_B4::cabeTotal(std::optional<Importe> total)
{
    if (total && importesFactura::cabe(*total, m_tipoIva, m_tipoIrpf))
        return true;
    aviso(u"El importe resultante es demasiado grande para la factura.\r\nPor favor, revise el valor proporcionado"_s,
          this);
    return false;
}

void frmDatosImpreso_B1_B3_B4::mostrarImportes()
{
    const importesFactura::Importes textos = importesFactura::mostrar(m_registro.importes, chk_Retencion->isChecked());
    // Pointers into textos, which outlives the loop, in the same order as cajasImporte. T comes
    // last, so the other boxes are already up to date when its change sets off the words.
    const std::array<const QString*, 5> calculados {&textos.H, &textos.I, &textos.F, &textos.R, &textos.T};
    const std::array<CajaImporte, 5> cajas = cajasImporte();
    for (std::size_t i = 0; i < cajas.size(); ++i) {
        // A kept text wins over the computed one, which is why callers that have new figures must
        // release the kept values first.
        const std::optional<ValorGuardado> guardado = m_registro.guardados.de(cajas.at(i).columna);
        escribir(cajas.at(i).caja, guardado ? guardado->texto() : *calculados.at(i));
    }
}

void frmDatosImpreso_B1_B3_B4::soltarGuardados(
    std::initializer_list<std::optional<Importe> importesFactura::Cifras::*> campos)
{
    for (const CajaImporte& importe : cajasImporte()) {
        // Fields are matched by pointer to member, so a caller names the figures it has recomputed
        // and need not know their column names.
        if (std::ranges::find(campos, importe.campo) != campos.end())
            m_registro.guardados.soltar(importe.columna);
    }
}

void frmDatosImpreso_B1_B3_B4::txt_Importe_Change(Importe importe)
{
    procedimiento::ejecutar(Formulario, u"txt_Importe_Change"_s, [this, importe] {
        // The record is filled before any box is written, because the change of txt_TotalAbonado
        // makes txt_TotalAbonado_Change read T from the record. If calcular gives nothing, the
        // five figures become empty and the words are cleared with them.
        m_registro.importes = importesFactura::calcular(importe, m_tipoIva, m_tipoIrpf, chk_Retencion->isChecked())
                                  .value_or(importesFactura::Cifras {});
        m_importesDeLineas = true;
        using importesFactura::Cifras;
        // Must come before mostrarImportes, which would otherwise write the old kept texts over
        // the new amounts.
        soltarGuardados({&Cifras::H, &Cifras::I, &Cifras::F, &Cifras::R, &Cifras::T});
        mostrarImportes();
    });
}

void frmDatosImpreso_B1_B3_B4::chk_Retencion_Click()
{
    procedimiento::ejecutar(Formulario, u"chk_Retencion_Click"_s, [this] {
        const bool sinRetencion = chk_Retencion->isChecked();
        // T is F less R: with F at 1.210,00 and R at 150,00, T is 1.060,00, and ticking the box
        // takes T back to 1.210,00. When cambiarRetencion gives nothing, the record, the kept
        // values and the boxes stay as they are.
        const std::optional<importesFactura::Cifras> cambiadas
            = importesFactura::cambiarRetencion(m_registro.importes, m_tipoIrpf, sinRetencion);
        if (!cambiadas)
            return;
        m_registro.importes = *cambiadas;
        soltarGuardados({&importesFactura::Cifras::R, &importesFactura::Cifras::T});
        const importesFactura::Importes textos = importesFactura::mostrar(*cambiadas, sinRetencion);
        // Ticked, T takes the withholding back before R is cleared; unticked, R comes first.
        if (sinRetencion) {
            escribir(txt_TotalAbonado, textos.T);
            escribir(txt_Irpf, textos.R);
        } else {
            escribir(txt_Irpf, textos.R);
            escribir(txt_TotalAbonado, textos.T);
        }
    });
}

void frmDatosImpreso_B1_B3_B4::txt_TotalAbonado_Change()
{
    // Returns before looking at T, so a stored invoice without a readable total paid keeps the
    // words it was saved with.
    if (m_mostrandoGuardada)
        return;
    procedimiento::ejecutar(Formulario, u"txt_TotalAbonado_Change"_s, [this] {
        // The typed figure in the record decides, not the box's text, which may be a stored value
        // that is no amount. With no T there is nothing to put into words.
        if (!m_registro.importes.T) {
            txt_TotalAbonado_Texto->clear();
            return;
        }
        const std::optional<QString> letra = importesFactura::enLetra(*m_registro.importes.T);
        if (!letra || letra->size() >= LimiteTexto) {
            aviso(u"No se puede convertir el importe a texto pues excede del número de caracteres permitidos.\r\n"
                  "Deberá escribirlo manualmente en la factura"_s,
                  this);
            return;
        }
        // The box is bound in vincular, so this text also reaches m_registro.totalAbonadoTexto. It
        // replaces words typed earlier, as they belonged to another total.
        txt_TotalAbonado_Texto->setPlainText(*letra);
    });
}
