#include "lists/devolucionSeleccion.h"

#include "base/formatoNumeros.h"
#include "base/procedimiento.h"
#include "lists/datosSeleccion.h"
#include "platform/db/error.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <limits>

namespace devolucionSeleccion {

namespace {

using datosSeleccion::Contacto;

const QString Blanco = QStringLiteral("__/__/____");

[[noreturn]] void faltaControl(const QWidget& ventana, const QString& nombre)
{
    throw platform::Error(
        platform::errors::ItemNotFound,
        QStringLiteral("La ventana '%1' no tiene el control '%2'.").arg(ventana.objectName(), nombre));
}

void escribir(QWidget& ventana, const QString& nombre, const QString& valor)
{
    QWidget* control = ventana.findChild<QWidget*>(nombre);
    if (auto* caja = qobject_cast<QLineEdit*>(control)) {
        // A masked date box shows its blanks only when emptied: the mask's own placeholders
        // cannot be typed in.
        if (!caja->inputMask().isEmpty() && valor == Blanco)
            caja->clear();
        else
            caja->setText(valor);
    } else if (auto* etiqueta = qobject_cast<QLabel*>(control)) {
        etiqueta->setText(valor);
    } else if (auto* texto = qobject_cast<QPlainTextEdit*>(control)) {
        texto->setPlainText(valor);
    } else if (auto* rico = qobject_cast<QTextEdit*>(control)) {
        rico->setPlainText(valor);
    } else {
        faltaControl(ventana, nombre);
    }
}

QString leer(QWidget& ventana, const QString& nombre)
{
    QWidget* control = ventana.findChild<QWidget*>(nombre);
    if (auto* caja = qobject_cast<QLineEdit*>(control))
        return caja->text();
    if (auto* etiqueta = qobject_cast<QLabel*>(control))
        return etiqueta->text();
    if (auto* texto = qobject_cast<QPlainTextEdit*>(control))
        return texto->toPlainText();
    if (auto* rico = qobject_cast<QTextEdit*>(control))
        return rico->toPlainText();
    faltaControl(ventana, nombre);
}

// The list views that receive rows show a ModeloLista (directly or through a proxy), which keeps
// the keys.
ModeloLista& lista(QWidget& ventana, const QString& nombre)
{
    auto* vista = ventana.findChild<QAbstractItemView*>(nombre);
    QAbstractItemModel* origen = vista ? vista->model() : nullptr;
    while (auto* intermedio = qobject_cast<QAbstractProxyModel*>(origen))
        origen = intermedio->sourceModel();
    auto* modelo = qobject_cast<ModeloLista*>(origen);
    if (!modelo)
        faltaControl(ventana, nombre);
    return *modelo;
}

const FilaLista& elegida(const Seleccion& seleccion)
{
    if (!seleccion.elegida)
        throw platform::Error(platform::errors::ItemNotFound, QStringLiteral("No hay ninguna fila seleccionada."));
    return *seleccion.elegida;
}

// The row's code as the number the impreso windows keep, in decimal.
qint64 codigoNumerico(const FilaLista& fila)
{
    bool esNumero = false;
    const qint64 codigo = fila.codigo().toLongLong(&esNumero);
    if (!esNumero || codigo < std::numeric_limits<qint32>::min() || codigo > std::numeric_limits<qint32>::max())
        throw platform::Error(platform::errors::TypeMismatch,
                              QStringLiteral("No coinciden los tipos: la clave '%1' no es un código.").arg(fila.clave));
    return codigo;
}

QString codigoTexto(const FilaLista& fila)
{
    return QString::number(codigoNumerico(fila));
}

bool esListaDePersonas(const QString& tipoLista)
{
    return tipoLista == QLatin1String("CLIENTES") || tipoLista == QLatin1String("CONTRATISTAS");
}

// --- The project window -------------------------------------------------------------------------

Resultado arquitectoDelProyecto(QWidget& ventana, const Seleccion& s)
{
    const FilaLista& fila = elegida(s);
    ModeloLista& arquitectos = lista(ventana, QStringLiteral("lvw_Arquitectos"));
    if (arquitectos.contiene(fila.clave)) {
        procedimiento::aviso(QStringLiteral(
            "El arquitecto seleccionado ya se encuentra incluido en la lista de arquitectos del proyecto"));
        return Resultado::Rechazada;
    }
    // Name, registration number, the share the project window fills in, not an author.
    arquitectos.agregarFila(
        {fila.clave, {nombrePersona(s.tipoLista, fila), fila.texto(0), QString(), QStringLiteral("NO")}});
    return Resultado::Devuelta;
}

Resultado autoresDelProyecto(QWidget& ventana, const Seleccion& s)
{
    ModeloLista& codigos = lista(ventana, QStringLiteral("lvw_CodigosArquitectos"));
    ModeloLista& arquitectos = lista(ventana, QStringLiteral("lvw_Arquitectos"));
    codigos.vaciar();
    QStringList nombres;
    for (const FilaLista& fila : s.marcadas) {
        nombres.append(nombrePersona(s.tipoLista, fila));
        codigos.agregarFila({fila.clave, {fila.codigo()}});
    }
    escribir(ventana, QStringLiteral("txt_AutorProyecto"), nombres.join(QStringLiteral(", ")));
    // The author column follows the new author set exactly: an architect no longer ticked stops
    // being an author.
    for (int i = 0; i < arquitectos.numeroFilas(); ++i) {
        const QString codigo = arquitectos.fila(i).codigo();
        const bool autor = std::any_of(s.marcadas.cbegin(), s.marcadas.cend(), [&](const FilaLista& marcada) {
            return marcada.codigo().compare(codigo, Qt::CaseInsensitive) == 0;
        });
        arquitectos.establecerTexto(i, 3, autor ? QStringLiteral("SI") : QStringLiteral("NO"));
    }
    return Resultado::Devuelta;
}

Resultado clienteDelProyecto(QWidget& ventana, const Seleccion& s)
{
    const FilaLista& fila = elegida(s);
    const qint64 codigo = codigoNumerico(fila);
    escribir(ventana, QStringLiteral("lbl_CodCliente"), fila.codigo());
    escribir(ventana, QStringLiteral("lbl_NIFCliente"), fila.texto(2));
    escribir(ventana, QStringLiteral("txt_Cliente"), nombrePersona(s.tipoLista, fila));

    const datosSeleccion::RepresentacionCliente datos = datosSeleccion::leerRepresentacionCliente(codigo);
    if (const std::optional<QString> aviso = datosSeleccion::avisoRepresentacion(datos.estado)) {
        procedimiento::aviso(*aviso);
        return Resultado::Devuelta;
    }
    escribir(ventana, QStringLiteral("lbl_CodRepresentante"), datos.representante.codigo);
    escribir(ventana, QStringLiteral("lbl_NIFRepresentante"), datos.representante.nif);
    escribir(ventana, QStringLiteral("txt_Representante"), datos.representante.nombre);
    escribir(ventana, QStringLiteral("txt_RepresentacionOstentada"), datos.representante.representacion);
    return Resultado::Devuelta;
}

Resultado aparejadoresDelProyecto(QWidget& ventana, const Seleccion& s)
{
    QStringList claves;
    QStringList colegiados;
    QStringList nombres;
    for (const FilaLista& fila : s.marcadas) {
        claves.append(fila.codigo());
        colegiados.append(fila.texto(0));
        nombres.append(nombrePersona(s.tipoLista, fila));
    }
    escribir(ventana, QStringLiteral("lbl_ClaveAparejador"), claves.join(u','));
    escribir(ventana, QStringLiteral("lbl_CodAparejador"), colegiados.join(u','));
    escribir(ventana, QStringLiteral("txt_Aparejador"), nombres.join(QStringLiteral(", ")));
    return Resultado::Devuelta;
}

Resultado constructoresDelProyecto(QWidget& ventana, const Seleccion& s)
{
    QStringList codigos;
    QStringList nombres;
    for (const FilaLista& fila : s.marcadas) {
        codigos.append(fila.codigo());
        nombres.append(nombrePersona(s.tipoLista, fila));
    }
    escribir(ventana, QStringLiteral("lbl_CodConstructor"), codigos.join(u','));
    escribir(ventana, QStringLiteral("txt_Constructor"), nombres.join(QStringLiteral(", ")));
    return Resultado::Devuelta;
}

Resultado coordinadorDelProyecto(QWidget& ventana, const Seleccion& s)
{
    const FilaLista& fila = elegida(s);
    escribir(ventana, QStringLiteral("lbl_CodCoordinadorSyS"), fila.codigo());
    escribir(ventana, QStringLiteral("txt_CoordinadorSyS"), nombrePersona(s.tipoLista, fila));
    return Resultado::Devuelta;
}

// --- The settings window ------------------------------------------------------------------------

void escribirContacto(QWidget& ventana, const FilaLista& fila)
{
    const std::optional<Contacto> contacto = datosSeleccion::leerContactoArquitecto(codigoNumerico(fila));
    if (!contacto) {
        procedimiento::aviso(QStringLiteral("No se han podido cargar los datos del arquitecto seleccionado"));
        return;
    }
    escribir(ventana, QStringLiteral("txt_Domicilio"), contacto->domicilio);
    escribir(ventana, QStringLiteral("txt_NIF"), contacto->nif);
    escribir(ventana, QStringLiteral("txt_CodigoPostal"), contacto->codigoPostal);
    escribir(ventana, QStringLiteral("txt_Municipio"), contacto->municipio);
    escribir(ventana, QStringLiteral("txt_Provincia"), contacto->provincia);
    escribir(ventana, QStringLiteral("txt_Telefono"), contacto->telefono);
    escribir(ventana, QStringLiteral("txt_Fax"), contacto->fax);
    escribir(ventana, QStringLiteral("txt_Movil"), contacto->movil);
    escribir(ventana, QStringLiteral("txt_CorreoElectronico"), contacto->correo);
}

Resultado arquitectoDeConfiguracion(QWidget& ventana, const Seleccion& s)
{
    if (s.indice < 1 || s.indice > 4)
        return Resultado::Devuelta;
    const FilaLista& fila = elegida(s);
    const QString n = QString::number(s.indice);
    escribir(ventana, QStringLiteral("txt_CodArq_") + n, fila.codigo());
    escribir(ventana, QStringLiteral("txt_Arquitecto_") + n, nombrePersona(s.tipoLista, fila));
    escribir(ventana, QStringLiteral("txt_NumColegiado_") + n, fila.texto(0));
    // Architect 1 gives the practice its contact data only while no company is named.
    if (s.indice == 1 && leer(ventana, QStringLiteral("txt_Sociedad")).trimmed().isEmpty())
        escribirContacto(ventana, fila);
    return Resultado::Devuelta;
}

Resultado sociedadDeConfiguracion(QWidget& ventana, const Seleccion& s)
{
    const FilaLista& fila = elegida(s);
    escribir(ventana, QStringLiteral("txt_CodSoc"), fila.codigo());
    escribir(ventana, QStringLiteral("txt_Sociedad"), nombrePersona(s.tipoLista, fila));
    escribir(ventana, QStringLiteral("txt_NumRegistro"), fila.texto(0));
    escribirContacto(ventana, fila);
    return Resultado::Devuelta;
}

// --- The impreso windows ------------------------------------------------------------------------

// A project: its title into txt_Proyecto and its code into the hidden txt_CodProyecto.
Resultado proyecto(QWidget& ventana, const Seleccion& s)
{
    const FilaLista& fila = elegida(s);
    escribir(ventana, QStringLiteral("txt_Proyecto"), fila.texto(1));
    escribir(ventana, QStringLiteral("txt_CodProyecto"), codigoTexto(fila));
    return Resultado::Devuelta;
}

// A project and its visa date; a project without one empties the date box.
Resultado proyectoConFechaVisado(QWidget& ventana, const Seleccion& s)
{
    const FilaLista& fila = elegida(s);
    escribir(ventana, QStringLiteral("txt_Proyecto"), fila.texto(1));
    const QString visado = fila.texto(5).trimmed();
    escribir(ventana, QStringLiteral("msk_FechaVisado"), visado.isEmpty() ? Blanco : visado);
    escribir(ventana, QStringLiteral("txt_CodProyecto"), codigoTexto(fila));
    return Resultado::Devuelta;
}

// A project and its end-of-works date; a project without one leaves the date box as it was.
Resultado proyectoConFechaFinObra(QWidget& ventana, const Seleccion& s)
{
    const FilaLista& fila = elegida(s);
    escribir(ventana, QStringLiteral("txt_Proyecto"), fila.texto(1));
    const QString finObra = fila.texto(6).trimmed();
    if (!finObra.isEmpty())
        escribir(ventana, QStringLiteral("msk_FechaFinObra"), finObra);
    escribir(ventana, QStringLiteral("txt_CodProyecto"), codigoTexto(fila));
    return Resultado::Devuelta;
}

// A person: the display name into a name box and the code into the hidden box beside it.
Escritor persona(const QString& cajaNombre, const QString& cajaCodigo)
{
    return [cajaNombre, cajaCodigo](QWidget& ventana, const Seleccion& s) {
        const FilaLista& fila = elegida(s);
        escribir(ventana, cajaNombre, nombrePersona(s.tipoLista, fila));
        escribir(ventana, cajaCodigo, codigoTexto(fila));
        return Resultado::Devuelta;
    };
}

QString importe(const QString& celda, int decimales)
{
    const std::optional<double> valor = formatoNumeros::leer(celda);
    return valor ? formatoNumeros::formatear(*valor, decimales) : QString();
}

// A reference cost into use row Indice (1 to 6) of form A3; the row's Cr becomes 1 only when empty.
Resultado usoDeCosteReferencia(QWidget& ventana, const Seleccion& s)
{
    if (s.indice < 1 || s.indice > 6)
        return Resultado::Devuelta;
    const FilaLista& fila = elegida(s);
    const QString elemento = QString::number(s.indice - 1);
    escribir(ventana, QStringLiteral("txt_Usos_") + elemento, fila.texto(2));
    escribir(ventana, QStringLiteral("txt_Ct_") + elemento, importe(fila.texto(3), 2));
    escribir(ventana, QStringLiteral("txt_Cc_") + elemento, importe(fila.texto(4), 2));
    const QString cr = QStringLiteral("txt_Cr_") + elemento;
    if (leer(ventana, cr).trimmed().isEmpty())
        escribir(ventana, cr, formatoNumeros::formatear(1, 4));
    return Resultado::Devuelta;
}

// A person added to a list of the site-direction notice, refused when already there.
Escritor filaDeLista(const QString& nombreLista, const QString& tipo, const QString& rechazo)
{
    return [nombreLista, tipo, rechazo](QWidget& ventana, const Seleccion& s) {
        const FilaLista& fila = elegida(s);
        ModeloLista& destino = lista(ventana, nombreLista);
        if (destino.contiene(fila.clave)) {
            procedimiento::aviso(rechazo);
            return Resultado::Rechazada;
        }
        FilaLista nueva {fila.clave, {codigoTexto(fila), nombrePersona(s.tipoLista, fila)}};
        if (!tipo.isEmpty())
            nueva.textos.append(tipo);
        destino.agregarFila(std::move(nueva));
        return Resultado::Devuelta;
    };
}

Rama rama(const char* clave, QStringList tipos, const char* origen, const char* ventana, const char* controles,
          Escritor escribir)
{
    return {QString::fromUtf8(clave),     std::move(tipos),   QString::fromUtf8(origen), QString::fromUtf8(ventana),
            QString::fromUtf8(controles), std::move(escribir)};
}

const QStringList Proyectos = {QStringLiteral("PROYECTOS_A")};
const QStringList Arquitectos = {QStringLiteral("ARQUITECTOS")};
const QStringList Aparejadores = {QStringLiteral("APAREJADORES")};
const QStringList Clientes = {QStringLiteral("CLIENTES")};
const QStringList Cualquiera;

QList<Rama> construirRamas()
{
    const char* proyectoControles = "txt_Proyecto, txt_CodProyecto";
    return {
        rama("SELECCIONAR_EN_PROYECTOS", Arquitectos, "", "frmProyecto", "new row of lvw_Arquitectos",
             arquitectoDelProyecto),
        rama("SELECCIONAR_EN_PROYECTOS", {QStringLiteral("ARQUITECTOS_AUTORES")}, "", "frmProyecto",
             "lvw_CodigosArquitectos, txt_AutorProyecto, author column of lvw_Arquitectos", autoresDelProyecto),
        rama("SELECCIONAR_EN_PROYECTOS", Clientes, "", "frmProyecto",
             "lbl_CodCliente, lbl_NIFCliente, txt_Cliente, lbl_CodRepresentante, lbl_NIFRepresentante, "
             "txt_Representante, txt_RepresentacionOstentada",
             clienteDelProyecto),
        rama("SELECCIONAR_EN_PROYECTOS", Aparejadores, "", "frmProyecto",
             "lbl_ClaveAparejador, lbl_CodAparejador, txt_Aparejador", aparejadoresDelProyecto),
        rama("SELECCIONAR_EN_PROYECTOS", {QStringLiteral("CONTRATISTAS")}, "", "frmProyecto",
             "lbl_CodConstructor, txt_Constructor", constructoresDelProyecto),
        rama("SELECCIONAR_EN_PROYECTOS", {QStringLiteral("COORDINADOR_SS")}, "", "frmProyecto",
             "lbl_CodCoordinadorSyS, txt_CoordinadorSyS", coordinadorDelProyecto),

        rama("SELECCIONAR_EN_CONFIGURACION", {QStringLiteral("ARQUITECTOS_SIMPLE")}, "", "frmConfiguracion",
             "txt_CodArq_n, txt_Arquitecto_n, txt_NumColegiado_n (n = Indice 1 to 4), contact boxes for 1",
             arquitectoDeConfiguracion),
        rama("SELECCIONAR_EN_CONFIGURACION", {QStringLiteral("ARQUITECTOS_SOCIEDAD")}, "", "frmConfiguracion",
             "txt_CodSoc, txt_Sociedad, txt_NumRegistro, contact boxes", sociedadDeConfiguracion),

        rama("SELECCIONAR_EN_IMPRESO_A1", Cualquiera, "", "frmDatosImpreso_A1", proyectoControles, proyecto),
        rama("SELECCIONAR_EN_IMPRESO_A2", Cualquiera, "", "frmDatosImpreso_A2", proyectoControles, proyecto),
        rama("SELECCIONAR_EN_IMPRESO_A3", Proyectos, "", "frmDatosImpreso_A3", proyectoControles, proyecto),
        rama("SELECCIONAR_EN_IMPRESO_A3", {QStringLiteral("COSTES")}, "", "frmDatosImpreso_A3",
             "txt_Usos, txt_Ct, txt_Cc, txt_Cr of use row Indice (1 to 6)", usoDeCosteReferencia),
        rama("SELECCIONAR_EN_IMPRESO_A4", Cualquiera, "", "frmDatosImpreso_A4",
             "txt_Proyecto, msk_FechaVisado, txt_CodProyecto", proyectoConFechaVisado),
        rama("SELECCIONAR_EN_IMPRESO_A5", Cualquiera, "", "frmDatosImpreso_A5", proyectoControles, proyecto),
        rama("SELECCIONAR_EN_IMPRESO_B1_B3_B4", Proyectos, "", "frmDatosImpreso_B1_B3_B4", proyectoControles, proyecto),
        rama("SELECCIONAR_EN_IMPRESO_B1_B3_B4", Arquitectos, "", "frmDatosImpreso_B1_B3_B4",
             "txt_Emisor, txt_CodEmisor", persona(QStringLiteral("txt_Emisor"), QStringLiteral("txt_CodEmisor"))),
        rama("SELECCIONAR_EN_IMPRESO_B4", Arquitectos, "", "frmDatosImpreso_B4", "txt_Perceptor, txt_CodPerceptor",
             persona(QStringLiteral("txt_Perceptor"), QStringLiteral("txt_CodPerceptor"))),
        rama("SELECCIONAR_EN_IMPRESO_B4", Clientes, "", "frmDatosImpreso_B4", "txt_Pagador, txt_CodPagador",
             persona(QStringLiteral("txt_Pagador"), QStringLiteral("txt_CodPagador"))),
        rama("SELECCIONAR_EN_IMPRESO_B4_PROPIO",
             {QStringLiteral("ARQUITECTOS"), QStringLiteral("APAREJADORES"), QStringLiteral("CONTRATISTAS"),
              QStringLiteral("CLIENTES")},
             "FRMDATOSIMPRESOB4_PROPIO_PERCEPTOR", "frmDatosImpreso_B4_Propio", "txt_Perceptor, txt_CodPerceptor",
             persona(QStringLiteral("txt_Perceptor"), QStringLiteral("txt_CodPerceptor"))),
        rama("SELECCIONAR_EN_IMPRESO_B4_PROPIO", Cualquiera, "FRMDATOSIMPRESOB4_PROPIO_PAGADOR",
             "frmDatosImpreso_B4_Propio", "txt_Pagador, txt_CodPagador",
             persona(QStringLiteral("txt_Pagador"), QStringLiteral("txt_CodPagador"))),
        rama("SELECCIONAR_EN_IMPRESO_B2", Cualquiera, "", "frmDatosImpreso_B2", proyectoControles, proyecto),
        rama("SELECCIONAR_EN_IMPRESO_CERTIFICADO", Cualquiera, "", "frmDatosImpreso_CertificadoFinObra",
             "txt_Proyecto, msk_FechaFinObra, txt_CodProyecto", proyectoConFechaFinObra),
        rama("SELECCIONAR_EN_IMPRESO_CSS", Cualquiera, "", "frmDatosImpreso_CSS",
             "txt_Proyecto, msk_FechaVisado, txt_CodProyecto", proyectoConFechaVisado),
        rama("SELECCIONAR_EN_IMPRESO_CERTIFICADO_ARQ", Arquitectos, "", "frmDatosImpreso_Certificado",
             "txt_CodArq, txt_NomArq", persona(QStringLiteral("txt_NomArq"), QStringLiteral("txt_CodArq"))),
        rama("SELECCIONAR_EN_IMPRESO_CDC", Proyectos, "", "frmDatosImpreso_ComunicadoDireccionCoordinador",
             proyectoControles, proyecto),
        rama("SELECCIONAR_EN_IMPRESO_CDC", Arquitectos, "FRMDATOSIMPRESOCDC_DIRECTOROBRA",
             "frmDatosImpreso_ComunicadoDireccionCoordinador", "new row of lvw_DirectorObra",
             filaDeLista(QStringLiteral("lvw_DirectorObra"), QString(),
                         QStringLiteral("El arquitecto seleccionado ya se encuentra incluido en la lista de "
                                        "directores de Obra del impreso"))),
        rama("SELECCIONAR_EN_IMPRESO_CDC", Arquitectos, "FRMDATOSIMPRESOCDC_COORDINADOR",
             "frmDatosImpreso_ComunicadoDireccionCoordinador", "new row of lvw_CoordinadorSS, kind AR",
             filaDeLista(QStringLiteral("lvw_CoordinadorSS"), QStringLiteral("AR"),
                         QStringLiteral("El arquitecto seleccionado ya se encuentra incluido en la lista de "
                                        "coordinadores de Seguridad y Salud de obra del impreso"))),
        rama("SELECCIONAR_EN_IMPRESO_CDC", Aparejadores, "FRMDATOSIMPRESOCDC_DIRECTOREJECUCIONOBRA",
             "frmDatosImpreso_ComunicadoDireccionCoordinador", "new row of lvw_DirectorEjecucion",
             filaDeLista(QStringLiteral("lvw_DirectorEjecucion"), QString(),
                         QStringLiteral("El arquitecto técnico seleccionado ya se encuentra incluido en la lista de "
                                        "directores de ejecución de la Obra del impreso"))),
        rama("SELECCIONAR_EN_IMPRESO_CDC", Aparejadores, "FRMDATOSIMPRESOCDC_COORDINADOR",
             "frmDatosImpreso_ComunicadoDireccionCoordinador", "new row of lvw_CoordinadorSS, kind AT",
             filaDeLista(QStringLiteral("lvw_CoordinadorSS"), QStringLiteral("AT"),
                         QStringLiteral("El arquitecto técnico seleccionado ya se encuentra incluido en la lista de "
                                        "coordinadores de Seguridad y Salud del impreso"))),
    };
}

// A date column as the list shows it ("dd/mm/yyyy"), or nullopt when empty.
std::optional<QDate> fecha(const QString& celda)
{
    const QDate leida = QDate::fromString(celda.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return leida.isValid() ? std::optional<QDate>(leida) : std::nullopt;
}

seleccion::Proyecto proyectoDe(const FilaLista& fila)
{
    return {qint32(codigoNumerico(fila)), fila.texto(1), true, fecha(fila.texto(5)), fecha(fila.texto(6))};
}

seleccion::Persona personaDe(const QString& tipoLista, const FilaLista& fila)
{
    const qint32 codigo = qint32(codigoNumerico(fila));
    return {{tipoDeLista(tipoLista).value_or(TipoPersona::Arquitecto), codigo},
            nombrePersona(tipoLista, fila),
            fila.textos};
}

seleccion::Coste costeDe(const FilaLista& fila)
{
    return {fila.texto(2), true, importe(fila.texto(3), 2), importe(fila.texto(4), 2)};
}

} // namespace

Resultado entregar(const seleccion::Receptor& receptor, const Seleccion& s)
{
    using seleccion::Respuesta;
    Respuesta respuesta = Respuesta::Aceptada;
    if (receptor.espera<QList<seleccion::Persona>>()) {
        QList<seleccion::Persona> personas;
        for (const FilaLista& fila : s.marcadas)
            personas.append(personaDe(s.tipoLista, fila));
        respuesta = receptor.entregar(personas);
    } else if (receptor.espera<seleccion::Proyecto>()) {
        respuesta = receptor.entregar(proyectoDe(elegida(s)));
    } else if (receptor.espera<seleccion::Persona>()) {
        respuesta = receptor.entregar(personaDe(s.tipoLista, elegida(s)));
    } else if (receptor.espera<seleccion::Coste>()) {
        respuesta = receptor.entregar(costeDe(elegida(s)));
    }
    return respuesta == Respuesta::Rechazada ? Resultado::Rechazada : Resultado::Devuelta;
}

std::optional<TipoPersona> tipoDeLista(const QString& tipoLista)
{
    if (tipoLista.startsWith(QLatin1String("ARQUITECTOS")) || tipoLista == QLatin1String("COORDINADOR_SS"))
        return TipoPersona::Arquitecto;
    if (tipoLista == QLatin1String("APAREJADORES"))
        return TipoPersona::Aparejador;
    if (tipoLista == QLatin1String("CONTRATISTAS"))
        return TipoPersona::Contratista;
    if (tipoLista == QLatin1String("CLIENTES"))
        return TipoPersona::Cliente;
    return std::nullopt;
}

const QList<Rama>& ramas()
{
    static const QList<Rama> tabla = construirRamas();
    return tabla;
}

Resultado devolver(const Seleccion& seleccion, const BuscarVentana& buscarVentana)
{
    // Every hand-back but a reference cost's reads the chosen code as a number first, so that a
    // row whose key is no code fails before anything is written.
    if (seleccion.elegida && seleccion.tipoLista.toUpper() != QLatin1String("COSTES"))
        codigoNumerico(*seleccion.elegida);
    const Rama* encontrada = nullptr;
    bool claveConocida = false;
    for (const Rama& r : ramas()) {
        if (r.clave != seleccion.clave)
            continue;
        claveConocida = true;
        if ((r.tiposLista.isEmpty() || r.tiposLista.contains(seleccion.tipoLista))
            && (r.origen.isEmpty() || r.origen == seleccion.origen)) {
            encontrada = &r;
            break;
        }
    }
    if (!claveConocida)
        return Resultado::SinRama;
    if (!encontrada)
        return Resultado::Devuelta;
    QWidget* ventana = buscarVentana ? buscarVentana(encontrada->ventana) : nullptr;
    if (!ventana)
        return Resultado::Devuelta;
    return encontrada->escribir(*ventana, seleccion);
}

QString nombrePersona(const QString& tipoLista, const FilaLista& fila)
{
    // Clients and contractors show the first name in the row's own text, the other people lists
    // their registration number.
    const int primera = esListaDePersonas(tipoLista) ? 0 : 1;
    return (fila.texto(primera) + u' ' + fila.texto(primera + 1)).trimmed();
}

std::optional<VentanaAlta> ventanaAlta(const QString& tipoLista)
{
    const QString arquitecto = QStringLiteral("Nuevo arquitecto");
    if (tipoLista == QLatin1String("PROYECTOS_A"))
        return VentanaAlta {QStringLiteral("frmProyecto"), QStringLiteral("Nuevo proyecto")};
    if (tipoLista == QLatin1String("ARQUITECTOS") || tipoLista == QLatin1String("ARQUITECTOS_AUTORES")
        || tipoLista == QLatin1String("COORDINADOR_SS"))
        return VentanaAlta {QStringLiteral("frmArquitecto"), arquitecto};
    if (tipoLista == QLatin1String("ARQUITECTOS_SIMPLE"))
        return VentanaAlta {QStringLiteral("frmArquitecto"), arquitecto, 0};
    if (tipoLista == QLatin1String("ARQUITECTOS_SOCIEDAD"))
        return VentanaAlta {QStringLiteral("frmArquitecto"), arquitecto, 1};
    if (tipoLista == QLatin1String("APAREJADORES"))
        return VentanaAlta {QStringLiteral("frmAparejador"), QStringLiteral("Nuevo arquitecto técnico")};
    if (tipoLista == QLatin1String("CONTRATISTAS"))
        return VentanaAlta {QStringLiteral("frmContratista"), QStringLiteral("Nuevo contratista")};
    if (tipoLista == QLatin1String("CLIENTES"))
        return VentanaAlta {QStringLiteral("frmCliente"), QStringLiteral("Nuevo cliente")};
    if (tipoLista == QLatin1String("COSTES"))
        return VentanaAlta {QStringLiteral("frmAddModCosteReferencia"), QStringLiteral("Nuevo coste")};
    return std::nullopt;
}

} // namespace devolucionSeleccion
