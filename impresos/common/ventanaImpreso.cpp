#include "impresos/common/ventanaImpreso.h"

#include "impresos/common/datosImpreso.h"
#include "impresos/common/informeImpreso.h"
#include "impresos/common/utilidadesImpreso.h"
#include "platform/db/connection.h"
#include "resources/imagenes.h"
#include "shell/frmMenu.h"
#include "shell/modFunciones.h"
#include "shell/procedimiento.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QIcon>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

const QString Alta = u"ALTA"_s;
const QString Modificar = u"MODIFICAR"_s;
const QString Imprimir = u"tlb_BotoneraImprimir_ButtonClick"_s;

// A step of a store that failed and has been logged under its own name.
struct PasoFallido
{
};

} // namespace

VentanaImpreso::VentanaImpreso(Descripcion descripcion, QWidget* parent)
    : QWidget(parent)
    , m_descripcion(std::move(descripcion))
{
    setObjectName(m_descripcion.formulario);
}

VentanaImpreso::~VentanaImpreso() = default;

bool VentanaImpreso::esAlta() const
{
    return m_tag == Alta;
}

void VentanaImpreso::crearPie(QWidget* padre, int limiteLugar, int limiteFecha)
{
    if (limiteLugar > 0) {
        txt_Lugar = new QLineEdit(padre);
        txt_Lugar->setObjectName(u"txt_Lugar"_s);
        txt_Lugar->setMaxLength(limiteLugar);
    }
    txt_Fecha = new QLineEdit(padre);
    txt_Fecha->setObjectName(u"txt_Fecha"_s);
    txt_Fecha->setMaxLength(limiteFecha);
}

QToolBar* VentanaImpreso::crearBotoneraImprimir(QWidget* padre)
{
    tlb_BotoneraImprimir = new QToolBar(padre);
    tlb_BotoneraImprimir->setObjectName(u"tlb_BotoneraImprimir"_s);
    tlb_BotoneraImprimir->setIconSize({32, 32});
    const QIcon icono = QIcon::fromTheme(u"document-print-preview"_s, style()->standardIcon(QStyle::SP_FileIcon));
    QAction* boton = tlb_BotoneraImprimir->addAction(icono, QString());
    boton->setObjectName(u"tlb_BotoneraImprimir_1"_s);
    boton->setToolTip(u"Vista previa e impresión del documento"_s);
    connect(tlb_BotoneraImprimir, &QToolBar::actionTriggered, this, [this] { tlb_BotoneraImprimir_ButtonClick(); });
    return tlb_BotoneraImprimir;
}

void VentanaImpreso::terminarConstruccion(const QStringList& camposComprobados)
{
    m_cambios = ComprobacionCambios(*this, camposComprobados);
}

void VentanaImpreso::iniciar(const ContratoEditor& contrato)
{
    if (m_cargada)
        return;
    m_cargada = true;
    Modo = contrato.Modo;
    Clave = contrato.Clave.trimmed().toInt();
    m_tag = contrato.Modo;
    Form_Load();
}

void VentanaImpreso::Form_Load()
{
    setWindowIcon(QIcon(imagenes::iconoPrograma));
    procedimiento::ejecutar(m_descripcion.formulario, u"Form_Load"_s, [this] {
        platform::db::ConnectionGuard guarda(modFunciones::conexion(), modFunciones::cadenaConexion);
        platform::db::Connection& conexion = modFunciones::conexion();
        if (!prepararCarga(conexion))
            return;
        if (Modo == Alta) {
            txt_Fecha->setText(impresos::fechaLarga(QDate::currentDate()));
            if (txt_Lugar) {
                if (const std::optional<QString> municipio = datosImpreso::municipioPractica(conexion))
                    txt_Lugar->setText(*municipio);
            }
            prepararAlta(conexion);
        } else if (Modo == Modificar) {
            if (!cargarRegistro(conexion))
                procedimiento::aviso(u"No se han podido cargar los datos del impreso seleccionado"_s, this);
        }
        tomarInstantanea();
    });
}

bool VentanaImpreso::prepararCarga(platform::db::Connection&)
{
    return true;
}

void VentanaImpreso::prepararAlta(platform::db::Connection&) { }

void VentanaImpreso::tomarInstantanea()
{
    m_cambios.tomarInstantanea();
    tomarInstantaneaPropia();
    m_instantaneaTomada = true;
}

bool VentanaImpreso::PreguntarGuardarCambios() const
{
    if (m_instantaneaTomada)
        return m_cambios.hayCambios() || hayCambiosPropios();
    // Without a snapshot (a load that failed) every value counts as empty: a box holding text is
    // a change, a mark never is, being neither ticked nor cleared in an empty snapshot.
    for (const QString& nombre : m_cambios.nombres()) {
        const QWidget* campo = findChild<QWidget*>(nombre);
        if (!qobject_cast<const QCheckBox*>(campo) && !ComprobacionCambios::textoDe(campo).isEmpty())
            return true;
    }
    return false;
}

bool VentanaImpreso::estaVacia(const QLineEdit* caja)
{
    return datosImpreso::recortar(caja->text()).isEmpty();
}

bool VentanaImpreso::rechazar(const QString& mensaje, QWidget* foco)
{
    procedimiento::aviso(mensaje, this);
    foco->setFocus();
    return false;
}

bool VentanaImpreso::validarDatos()
{
    bool valido = false;
    procedimiento::ejecutar(m_descripcion.formulario, u"validarDatos"_s,
                            [this, &valido] { valido = comprobarDatos(); });
    return valido;
}

void VentanaImpreso::paso(const QString& procedimiento, const std::function<void()>& trabajo)
{
    if (!procedimiento::ejecutar(m_descripcion.formulario, procedimiento, trabajo))
        throw PasoFallido();
}

void VentanaImpreso::tlb_BotoneraImprimir_ButtonClick()
{
    if (!validarDatos())
        return;
    bool guardado = false;
    {
        procedimiento::CursorEspera espera;
        procedimiento::ejecutar(m_descripcion.formulario, Imprimir, [this, &guardado] {
            platform::db::ConnectionGuard guarda(modFunciones::conexion(), modFunciones::cadenaConexion);
            guardado = escribirImpresion(modFunciones::conexion());
            if (!guardado)
                return;
            tomarInstantanea();
            impresos::marcarListaParaActualizar(this);
            mostrarInforme();
        });
    }
    // A new impreso is stored once: after its commit the window gives way to its list, whatever
    // became of the preview. One that was not stored stays open with what the user typed.
    if (guardado && esAlta()) {
        const QPointer<frmMenu> menu = frmMenu::de(this);
        procedimiento::cerrarVentana(this);
        if (menu)
            reabrirLista(*menu);
    }
}

bool VentanaImpreso::escribirImpresion(platform::db::Connection& conexion)
{
    platform::db::Transaction transaccion(conexion);
    try {
        paso(u"guardarDatosHistorico"_s, [this, &conexion] {
            if (!guardarDatosHistorico(conexion))
                procedimiento::aviso(u"No se ha podido hallar el impreso seleccionado para su modificación"_s, this);
        });
        datosImpreso::vaciarTablas(conexion, m_descripcion.tablasImpresion);
        paso(u"guardarDatosTemporal"_s, [this, &conexion] { guardarDatosTemporal(conexion); });
        transaccion.commit();
        return true;
    } catch (const PasoFallido&) {
    } catch (const platform::Error& error) {
        procedimiento::registrar(error, m_descripcion.formulario, Imprimir);
    }
    if (transaccion.isActive())
        transaccion.rollback();
    impresos::avisoOperacionFallida(this);
    return false;
}

void VentanaImpreso::mostrarInforme()
{
    informeImpreso::mostrar(m_descripcion.informe, m_descripcion.codigoInforme, m_descripcion.tituloVista);
}

void VentanaImpreso::reabrirLista(frmMenu& menu)
{
    if (m_descripcion.abrirLista)
        (menu.*m_descripcion.abrirLista)();
}

bool VentanaImpreso::guardarAlCerrar()
{
    if (!validarDatos())
        return false;
    procedimiento::CursorEspera espera;
    // Stored without a transaction, as one row; the print table and the list stay as they are.
    return procedimiento::ejecutar(m_descripcion.formulario, u"guardarDatosHistorico"_s, [this] {
        platform::db::ConnectionGuard guarda(modFunciones::conexion(), modFunciones::cadenaConexion);
        if (!guardarDatosHistorico(modFunciones::conexion()))
            procedimiento::aviso(u"No se ha podido hallar el impreso seleccionado para su modificación"_s, this);
    });
}

void VentanaImpreso::closeEvent(QCloseEvent* evento)
{
    bool cerrar = true;
    procedimiento::ejecutar(m_descripcion.formulario, u"Form_Unload"_s, [this, &cerrar] {
        cerrar = !PreguntarGuardarCambios() || preguntarCierre(this, [this] { return guardarAlCerrar(); });
    });
    // The closing ends the window's work on the shared connection, unless a transaction of another
    // procedure is still open on it.
    platform::db::Connection& conexion = modFunciones::conexion();
    if (conexion.isOpen() && conexion.transactionDepth() == 0)
        conexion.close();
    if (cerrar)
        evento->accept();
    else
        evento->ignore();
}
