/*
 * Builds the tab with up to four architects, their company and the contact data, and fills it from
 * a picker window. The texts live in boxes that campos() ties to the settings record, while the
 * five codes have no box and are kept in m_codigos, from tomarCodigos until escribirCodigos. A
 * picker's choice comes back through the slot's receiver, which sets the code and the boxes
 * together. The handlers read names, company and NIF from m_configuracion and not from the boxes,
 * so they rely on that record being in step with what the boxes show.
 */
#include "settings/pestanaUsuarios.h"

#include "base/formatoNumeros.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "lists/frmBuscarSeleccionar.h"
#include "people/datosSeleccion.h"
#include "platform/db/connection.h"
#include "resources/imagenes.h"
#include "settings/datosConfiguracion.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using camposConfiguracion::nuevaCaja;
using camposConfiguracion::soloLectura;

namespace {

// The tab passes the settings window's name to ejecutar, as pestanaCostes.cpp does, with the
// handler's name beside it.
const QString Formulario = QStringLiteral("frmConfiguracion");

using Codigo = std::optional<qint32> Configuracion::*;
using Texto = QString Configuracion::*;

// The member of each code slot: the architects' four, then the company's.
constexpr std::array<Codigo, PestanaUsuarios::NumeroCodigos> MiembrosCodigo {
    &Configuracion::codigoArquitecto1, &Configuracion::codigoArquitecto2, &Configuracion::codigoArquitecto3,
    &Configuracion::codigoArquitecto4, &Configuracion::codigoSociedad,
};
// The architects' names, slot by slot.
constexpr std::array<Texto, 4> NombresArquitecto {
    &Configuracion::nombreArquitecto1,
    &Configuracion::nombreArquitecto2,
    &Configuracion::nombreArquitecto3,
    &Configuracion::nombreArquitecto4,
};

// The columns of an architect's row that fill the contact boxes, in the order of cajasContacto().
const char* const ColumnasContacto[]
    = {"Dirección_Cli", "NIF", "cp", "Municipio_Cli", "Provincia_Cli", "Tfno_Cli", "Fax_Cli", "TelMovil", "Correo_Cli"};

// Makes the flat icon buttons of the tab. NoFocus keeps them out of the Tab order and leaves the
// focus in the box being edited, so a click on one does not by itself make txt_NIF lose it.
QToolButton* imagen(QWidget* padre, const QString& nombre, const QIcon& icono, const QString& consejo)
{
    auto* boton = new QToolButton(padre);
    boton->setObjectName(nombre);
    boton->setIcon(icono);
    boton->setToolTip(consejo);
    boton->setAutoRaise(true);
    boton->setFocusPolicy(Qt::NoFocus);
    return boton;
}

} // namespace

PestanaUsuarios::PestanaUsuarios(Sesion& sesion, const Configuracion& configuracion, QWidget* parent)
    : QWidget(parent)
    , m_sesion(sesion)
    , m_configuracion(configuracion)
{
    // The receivers keep only the tab and the slot they serve and touch the boxes when a choice
    // arrives, so they can be made before the boxes exist.
    crearReceptores();
    construir();
}

PestanaUsuarios::~PestanaUsuarios() = default;

// ---- layout ----

void PestanaUsuarios::construir()
{
    const QIcon buscar(imagenes::buscar);
    const QIcon borrar(imagenes::borrar);
    // The buttons are made first because construirArquitectos and construirSociedad place them in
    // their grids; the layout then moves them to the group box as their new parent. Object names
    // count from 0 and captions from 1: slot 0 is img_Buscar_0 with the tip "Añadir arquitecto 1".
    for (const Puesto puesto : Puestos) {
        const std::size_t i = slot(puesto);
        const bool esSociedad = puesto == Puesto::Sociedad;
        img_Buscar[i] = imagen(this, QStringLiteral("img_Buscar_%1").arg(i), buscar,
                               esSociedad ? QStringLiteral("Añadir sociedad")
                                          : QStringLiteral("Añadir arquitecto %1").arg(i + 1));
        img_Borrar[i] = imagen(this, QStringLiteral("img_Borrar_%1").arg(i), borrar,
                               esSociedad ? QStringLiteral("Limpiar datos sociedad")
                                          : QStringLiteral("Limpiar datos arquitecto %1").arg(i + 1));
        // The lambda copies puesto, so each button keeps its own slot after the loop has moved on.
        connect(img_Buscar[i], &QToolButton::clicked, this, [this, puesto] { img_Buscar_Click(puesto); });
        connect(img_Borrar[i], &QToolButton::clicked, this, [this, puesto] { img_Borrar_Click(puesto); });
    }

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(construirArquitectos());
    disposicion->addWidget(construirSociedad());
    disposicion->addWidget(construirContacto());
    disposicion->addStretch();

    // From here on the boxes are used through their members, which the three calls above have
    // filled; these settings cannot move before them.
    for (QLineEdit* caja : cajasArquitecto())
        soloLectura(caja, false);
    for (QLineEdit* caja : cajasColegiado())
        soloLectura(caja, false);
    for (QLineEdit* caja : cajasContacto())
        soloLectura(caja, false);
    soloLectura(txt_Sociedad, false);
    soloLectura(txt_NumRegistro, false);
    // Collegiate numbers, register number and postal code stay texts in their boxes; the filter
    // only limits what can be typed.
    for (QLineEdit* caja : {txt_NumColegiado_1, txt_NumColegiado_2, txt_NumColegiado_3, txt_NumColegiado_4,
                            txt_NumRegistro, txt_CodigoPostal})
        modFunciones::admitirNumeros(caja, false, false);
    // Brings the box's focus events to eventFilter, which shows the hint and tidies the text.
    txt_NIF->installEventFilter(this);
}

QWidget* PestanaUsuarios::construirArquitectos()
{
    auto* arquitectos = new QGroupBox(QStringLiteral("Arquitectos"), this);
    auto* rejilla = new QGridLayout(arquitectos);
    // Addresses of the members and not their values, so that the loop stores each new box in the
    // member itself. cajasArquitecto and cajasColegiado then return those members in the same
    // order.
    QLineEdit** nombres[] = {&txt_Arquitecto_1, &txt_Arquitecto_2, &txt_Arquitecto_3, &txt_Arquitecto_4};
    QLineEdit** colegiados[] = {&txt_NumColegiado_1, &txt_NumColegiado_2, &txt_NumColegiado_3, &txt_NumColegiado_4};
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        *nombres[i] = nuevaCaja(arquitectos, QStringLiteral("txt_Arquitecto_") + n, 100);
        *colegiados[i] = nuevaCaja(arquitectos, QStringLiteral("txt_NumColegiado_") + n, 5);
        (*colegiados[i])->setFixedWidth(50);
        rejilla->addWidget(new QLabel(QStringLiteral("Arquitecto %1").arg(i + 1), arquitectos), i, 0);
        rejilla->addWidget(*nombres[i], i, 1);
        rejilla->addWidget(new QLabel(QStringLiteral("Nº Colegiado"), arquitectos), i, 2);
        rejilla->addWidget(*colegiados[i], i, 3);
        // The grid row equals the slot for the architects: row 2 shows "Arquitecto 3" with the
        // buttons of slot 2.
        rejilla->addWidget(img_Buscar[std::size_t(i)], i, 4);
        rejilla->addWidget(img_Borrar[std::size_t(i)], i, 5);
    }
    return arquitectos;
}

QWidget* PestanaUsuarios::construirSociedad()
{
    auto* sociedad = new QGroupBox(QStringLiteral("Sociedad"), this);
    auto* rejilla = new QGridLayout(sociedad);
    txt_Sociedad = nuevaCaja(sociedad, QStringLiteral("txt_Sociedad"), 50);
    txt_NumRegistro = nuevaCaja(sociedad, QStringLiteral("txt_NumRegistro"), 15);
    txt_NumRegistro->setFixedWidth(100);
    rejilla->addWidget(new QLabel(QStringLiteral("Sociedad profesional"), sociedad), 0, 0);
    rejilla->addWidget(txt_Sociedad, 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Nº Registro"), sociedad), 0, 2);
    rejilla->addWidget(txt_NumRegistro, 0, 3);
    rejilla->addWidget(img_Buscar[slot(Puesto::Sociedad)], 0, 4);
    rejilla->addWidget(img_Borrar[slot(Puesto::Sociedad)], 0, 5);
    return sociedad;
}

QWidget* PestanaUsuarios::construirContacto()
{
    auto* contacto = new QGroupBox(QStringLiteral("Datos de contacto"), this);
    auto* rejilla = new QGridLayout(contacto);
    // Creates a box, stores it in the member passed by reference and puts the label in column c
    // and the box in c + 1. Calls with c 0 and 2 therefore fill columns 0 to 3, which leaves
    // column 4 free for img_Validar.
    const auto fila
        = [contacto, rejilla](int f, int c, const char* etiqueta, QLineEdit*& miembro, const char* nombre, int limite) {
              miembro = nuevaCaja(contacto, QString::fromLatin1(nombre), limite);
              rejilla->addWidget(new QLabel(QString::fromUtf8(etiqueta), contacto), f, c);
              rejilla->addWidget(miembro, f, c + 1);
          };
    fila(0, 0, "Domicilio", txt_Domicilio, "txt_Domicilio", 70);
    fila(0, 2, "NIF / CIF", txt_NIF, "txt_NIF", 15);
    img_Validar
        = imagen(contacto, QStringLiteral("img_Validar"), QIcon(imagenes::validar), QStringLiteral("Validar NIF/CIF"));
    // Hidden explicitly, as a child widget otherwise appears together with its parent; while
    // hidden it takes no room in the grid.
    img_Validar->hide();
    rejilla->addWidget(img_Validar, 0, 4);
    fila(1, 0, "Código postal", txt_CodigoPostal, "txt_CodigoPostal", 5);
    fila(1, 2, "Municipio", txt_Municipio, "txt_Municipio", 50);
    fila(2, 0, "Provincia", txt_Provincia, "txt_Provincia", 25);
    fila(2, 2, "Teléfono", txt_Telefono, "txt_Telefono", 15);
    fila(3, 0, "Fax", txt_Fax, "txt_Fax", 15);
    fila(3, 2, "Teléfono móvil", txt_Movil, "txt_Movil", 15);
    fila(4, 0, "E-mail", txt_CorreoElectronico, "txt_CorreoElectronico", 100);
    return contacto;
}

std::array<QLineEdit*, 4> PestanaUsuarios::cajasArquitecto() const
{
    // The position in this array is the architect's slot, as in cajasColegiado, NombresArquitecto
    // and MiembrosCodigo; arquitectoElegido and img_Borrar_Click index it with slot(puesto).
    return {txt_Arquitecto_1, txt_Arquitecto_2, txt_Arquitecto_3, txt_Arquitecto_4};
}

std::array<QLineEdit*, 4> PestanaUsuarios::cajasColegiado() const
{
    return {txt_NumColegiado_1, txt_NumColegiado_2, txt_NumColegiado_3, txt_NumColegiado_4};
}

std::array<QLineEdit*, 9> PestanaUsuarios::cajasContacto() const
{
    // This order is shared with ColumnasContacto and with valores in mostrarContacto, which are
    // paired with it by index alone. A box added or moved here needs the same change in both, or
    // data land in the wrong box.
    return {txt_Domicilio, txt_NIF, txt_CodigoPostal, txt_Municipio,        txt_Provincia,
            txt_Telefono,  txt_Fax, txt_Movil,        txt_CorreoElectronico};
}

CamposConfiguracion PestanaUsuarios::campos() const
{
    // The five codes are missing on purpose: they have no box to bind, and tomarCodigos and
    // escribirCodigos carry them.
    return {
        {&Configuracion::nombreArquitecto1, txt_Arquitecto_1},
        {&Configuracion::nombreArquitecto2, txt_Arquitecto_2},
        {&Configuracion::nombreArquitecto3, txt_Arquitecto_3},
        {&Configuracion::nombreArquitecto4, txt_Arquitecto_4},
        {&Configuracion::colegiadoArquitecto1, txt_NumColegiado_1},
        {&Configuracion::colegiadoArquitecto2, txt_NumColegiado_2},
        {&Configuracion::colegiadoArquitecto3, txt_NumColegiado_3},
        {&Configuracion::colegiadoArquitecto4, txt_NumColegiado_4},
        {&Configuracion::sociedad, txt_Sociedad},
        {&Configuracion::numRegistro, txt_NumRegistro},
        {&Configuracion::nif, txt_NIF},
        {&Configuracion::domicilio, txt_Domicilio},
        {&Configuracion::codigoPostal, txt_CodigoPostal},
        {&Configuracion::municipio, txt_Municipio},
        {&Configuracion::provincia, txt_Provincia},
        {&Configuracion::telefono, txt_Telefono},
        {&Configuracion::fax, txt_Fax},
        {&Configuracion::movil, txt_Movil},
        {&Configuracion::correoElectronico, txt_CorreoElectronico},
    };
}

// ---- the codes ----

void PestanaUsuarios::tomarCodigos(const Configuracion& configuracion)
{
    // For each slot both forms are kept: the number, if the member has one, and the stored
    // original, if guardados holds one for the column. The column's name comes from the member, so
    // the table MiembrosCodigo alone decides which slot belongs to which column.
    for (std::size_t slot = 0; slot < NumeroCodigos; ++slot) {
        const Codigo miembro = MiembrosCodigo[slot];
        CodigoGuardado& codigo = m_codigos[slot];
        codigo.valor = configuracion.*miembro;
        codigo.guardado = configuracion.guardados.de(datosConfiguracion::nombreColumna(miembro));
    }
}

void PestanaUsuarios::escribirCodigos(Configuracion& configuracion) const
{
    for (std::size_t slot = 0; slot < NumeroCodigos; ++slot) {
        const Codigo miembro = MiembrosCodigo[slot];
        const QString& columna = datosConfiguracion::nombreColumna(miembro);
        const CodigoGuardado& codigo = m_codigos[slot];
        // The original goes back even when it is empty, so that the record learns that
        // establecerCodigo has dropped it. The number is written only without an original. After
        // establecerCodigo(0, 12), slot 0 has no original and the first member becomes 12; a slot
        // that still has one leaves the member untouched.
        configuracion.guardados.poner(columna, codigo.guardado);
        if (!codigo.guardado)
            configuracion.*miembro = codigo.valor;
    }
}

void PestanaUsuarios::establecerCodigo(std::size_t slot, std::optional<qint32> valor)
{
    // A new choice, or none, replaces the stored original too; otherwise textoCodigo and
    // escribirCodigos would go on preferring the old one.
    m_codigos[slot] = {valor, std::nullopt};
}

QString PestanaUsuarios::textoCodigo(std::size_t slot) const
{
    const CodigoGuardado& codigo = m_codigos[slot];
    // The original wins over the number. Without one, the value 12 gives "12", and a slot with
    // neither gives an empty text, which validar skips.
    if (codigo.guardado)
        return codigo.guardado->texto();
    return codigo.valor ? QString::number(*codigo.valor) : QString();
}

// ---- the NIF ----

bool PestanaUsuarios::eventFilter(QObject* vigilado, QEvent* evento)
{
    if (vigilado == txt_NIF) {
        if (evento->type() == QEvent::FocusIn) {
            emit pistaNIF(true);
        } else if (evento->type() == QEvent::FocusOut) {
            // Leaving for a menu or another program is not leaving the box.
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
            // A switch of window or an open popup, such as the box's own context menu, gives the
            // focus back later, so text and hint stay as they are meanwhile.
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
                txt_NIF_LostFocus();
        }
    }
    // The event is only watched: the base class returns false, so the box still gets its focus
    // events and handles them as usual.
    return QWidget::eventFilter(vigilado, evento);
}

void PestanaUsuarios::txt_NIF_LostFocus()
{
    emit pistaNIF(false);
    // The text comes from the record, not from the box: " b12 " there becomes "B12" here.
    txt_NIF->setText(m_configuracion.nif.toUpper().trimmed());
}

// ---- validation ----

bool PestanaUsuarios::validar()
{
    // Compares each pair of architects once, slot i with the later ones. The bound is the four
    // names, so the company's code in the last slot takes no part and may equal an architect's.
    // With codes 12, none, 12 the first slot meets the third, the message names architect 1 and
    // the result is false.
    for (std::size_t i = 0; i < NombresArquitecto.size(); ++i) {
        // Codes are compared as trimmed text, so a stored original that reads "12" matches a
        // number 12. Architects without a code are skipped, as two empty codes do not mean the
        // same person.
        const QString codigo = textoCodigo(i).trimmed();
        if (codigo.isEmpty())
            continue;
        for (std::size_t j = i + 1; j < NombresArquitecto.size(); ++j) {
            if (textoCodigo(j).trimmed() == codigo) {
                procedimiento::aviso(QStringLiteral("No se puede incluir dos veces al arquitecto ")
                                         + (m_configuracion.*NombresArquitecto[i]).trimmed()
                                         + QStringLiteral(".\nPor favor, elimine los arquitectos repetidos"),
                                     this);
                return false;
            }
        }
    }
    return true;
}

// ---- the pickers ----

void PestanaUsuarios::img_Buscar_Click(Puesto puesto)
{
    procedimiento::ejecutar(Formulario, QStringLiteral("img_Buscar_Click"), [this, puesto] {
        cerrarBuscarSeleccionar();
        // The company leaves before the check on the order, so it can be chosen while no architect
        // is filled in.
        if (puesto == Puesto::Sociedad) {
            abrirBuscarSeleccionar(TipoLista::ArquitectosSociedad, puesto, OrigenSeleccion::ConfiguracionSociedad);
            return;
        }
        // The practice's architects are filled in order: each needs every architect before it.
        for (std::size_t anterior = 0; anterior < slot(puesto); ++anterior) {
            // The name counts, not the code, so an architect typed by hand also fills a slot.
            // Architect 3 needs slots 0 and 1; for architect 1 the loop does not run at all.
            if ((m_configuracion.*NombresArquitecto[anterior]).trimmed().isEmpty()) {
                procedimiento::aviso(
                    QStringLiteral(
                        "Antes de incluir este arquitecto, debe completar primero los arquitectos anteriores"),
                    this);
                return;
            }
        }
        abrirBuscarSeleccionar(TipoLista::ArquitectosSimple, puesto, OrigenSeleccion::ConfiguracionArquitecto);
    });
}

void PestanaUsuarios::cerrarBuscarSeleccionar()
{
    procedimiento::cerrarVentana(frmBuscarSeleccionar::abierta(this));
}

void PestanaUsuarios::abrirBuscarSeleccionar(TipoLista tipoLista, Puesto puesto, OrigenSeleccion origen)
{
    // The list is told the architect's number (1 to 4), or 0 for the company.
    const auto indice = qint16(puesto == Puesto::Sociedad ? 0 : slot(puesto) + 1);
    // The choice does not come back as a result of this call but through the receiver of the slot.
    // That receiver knows whom it fills, so the same window serves all five slots.
    frmBuscarSeleccionar::abrir(
        this, {tipoLista, QStringLiteral("Buscar arquitecto"), origen, indice, m_receptores.at(slot(puesto))});
}

void PestanaUsuarios::crearReceptores()
{
    // One method serves the four architects, so their lambdas carry puesto along; the company has
    // a method of its own and needs no slot.
    for (const Puesto puesto : Puestos) {
        m_receptores.at(slot(puesto)) = puesto == Puesto::Sociedad
            ? seleccion::Receptor::de(this, &PestanaUsuarios::sociedadElegida)
            : seleccion::Receptor::con<seleccion::Persona>(
                this, [this, puesto](const seleccion::Persona& arquitecto) { arquitectoElegido(puesto, arquitecto); });
    }
}

void PestanaUsuarios::arquitectoElegido(Puesto puesto, const seleccion::Persona& arquitecto)
{
    const std::size_t i = slot(puesto);
    // The code is set together with name and number, so that the slot does not show one architect
    // while m_codigos still holds the code of another.
    establecerCodigo(i, arquitecto.codigo());
    cajasArquitecto()[i]->setText(arquitecto.nombre);
    cajasColegiado()[i]->setText(arquitecto.numero());
    // Architect 1 gives the practice its contact data only while no company is named.
    if (puesto == Puesto::Arquitecto1 && m_configuracion.sociedad.trimmed().isEmpty())
        mostrarContacto(arquitecto.codigo());
}

void PestanaUsuarios::sociedadElegida(const seleccion::Persona& sociedad)
{
    establecerCodigo(slot(Puesto::Sociedad), sociedad.codigo());
    txt_Sociedad->setText(sociedad.nombre);
    txt_NumRegistro->setText(sociedad.numero());
    // Unlike an architect, a chosen company replaces the contact data without any condition.
    mostrarContacto(sociedad.codigo());
}

void PestanaUsuarios::mostrarContacto(qint32 codigo)
{
    // Reads by the code of the chosen row. The company goes the same way as architect 1, so its
    // code is looked up among the architects too.
    const std::optional<datosSeleccion::Contacto> contacto
        = m_sesion.conConexion([codigo](platform::db::Connection& conexion) {
              return datosSeleccion::leerContactoArquitecto(conexion, codigo);
          });
    // Without a contact the message is shown and the nine boxes keep what they held; nothing is
    // half filled.
    if (!contacto) {
        procedimiento::aviso(QStringLiteral("No se han podido cargar los datos del arquitecto seleccionado"));
        return;
    }
    // Paired by index with cajasContacto(), whose size bounds the loop, so this array needs one
    // entry for each box there.
    const QString valores[]
        = {contacto->domicilio, contacto->nif, contacto->cp,    contacto->municipio, contacto->provincia,
           contacto->telefono,  contacto->fax, contacto->movil, contacto->correo};
    const auto cajas = cajasContacto();
    for (std::size_t i = 0; i < cajas.size(); ++i)
        cajas[i]->setText(valores[i]);
}

void PestanaUsuarios::img_Borrar_Click(Puesto puesto)
{
    procedimiento::ejecutar(Formulario, QStringLiteral("img_Borrar_Click"), [this, puesto] {
        const bool sinSociedad = m_configuracion.sociedad.trimmed().isEmpty();
        if (puesto != Puesto::Sociedad) {
            cajasArquitecto()[slot(puesto)]->clear();
            cajasColegiado()[slot(puesto)]->clear();
            // An empty code keeps the cleared slot out of validar's comparison and makes
            // escribirCodigos write no value.
            establecerCodigo(slot(puesto), std::nullopt);
            // Without a company the contact data are architect 1's.
            if (puesto == Puesto::Arquitecto1 && sinSociedad)
                vaciarContacto();
            // Clearing architects 2 to 4, or architect 1 while a company is named, leaves the
            // contact data alone.
            return;
        }
        txt_Sociedad->clear();
        txt_NumRegistro->clear();
        establecerCodigo(slot(Puesto::Sociedad), std::nullopt);
        // Emptied before the search, so that each early return below leaves blank boxes and not
        // the removed company's data.
        vaciarContacto();
        // Without a company the contact data go back to architect 1's, found by collegiate number.
        const QString colegiado = m_configuracion.colegiadoArquitecto1;
        // Both name and number of architect 1 are required: with no name the slot counts as empty,
        // and with no number there is nothing to search for.
        if (m_configuracion.nombreArquitecto1.trimmed().isEmpty() || colegiado.trimmed().isEmpty())
            return;
        const std::optional<platform::db::Row> arquitecto
            = m_sesion.conConexion([&colegiado](platform::db::Connection& conexion) {
                  // Searching by the number in the record and not by the slot's code also works
                  // for an architect who was typed in without a code.
                  return datosConfiguracion::leerArquitectoPorColegiado(conexion, colegiado);
              });
        // Nobody found is no error here: the contact boxes just stay empty, without the message
        // that mostrarContacto gives.
        if (!arquitecto)
            return;
        const auto cajas = cajasContacto();
        // This row is read by column name, so the order of its columns does not matter, only that
        // ColumnasContacto matches the boxes. The names go through fromUtf8 because the first one
        // has an accent.
        for (std::size_t i = 0; i < cajas.size(); ++i)
            cajas[i]->setText(formatoNumeros::textoDeValor(arquitecto->value(QString::fromUtf8(ColumnasContacto[i]))));
    });
}

void PestanaUsuarios::vaciarContacto()
{
    // Empties the nine contact boxes only; names, numbers and codes are left to the caller.
    for (QLineEdit* caja : cajasContacto())
        caja->clear();
}
