#include "people/devolucion.h"

#include "base/modFunciones.h"
#include "base/procedimiento.h"
#include "lists/modeloLista.h"
#include "platform/db/error.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <vector>

namespace devolucion {

namespace {

enum class Valor { Codigo, Nombre, Numero, Domicilio, NIF, CP, Municipio, Provincia, Telefono, Fax, Movil, Correo };

struct Campo
{
    const char* nombre;
    Valor valor;
};

// What else a target receives besides its fields.
enum class Extra {
    Nada,
    // The practice's contact boxes of the settings window.
    Contacto,
    // The same, only while the settings hold no company name.
    ContactoSinSociedad,
    // A row of the project's architects.
    FilaArquitectos,
    // A ticked row of the authors' pick list, which stays open for it.
    FilaAutores,
    // The project's representative of a new client.
    Representante,
};

struct Destino
{
    const char* origen;
    const char* ventana;
    std::vector<Campo> campos;
    Extra extra = Extra::Nada;
};

QString valorDe(Valor valor, const RegistroDevuelto& r)
{
    switch (valor) {
    case Valor::Codigo:
        return r.codigo;
    case Valor::Nombre:
        return r.datos.nombreMostrado();
    case Valor::Numero:
        return r.numero;
    case Valor::Domicilio:
        return r.datos.domicilio;
    case Valor::NIF:
        return r.datos.nif;
    case Valor::CP:
        return r.datos.cp;
    case Valor::Municipio:
        return r.datos.municipio;
    case Valor::Provincia:
        return r.datos.provincia;
    case Valor::Telefono:
        return r.datos.telefono1;
    case Valor::Fax:
        return r.datos.fax;
    case Valor::Movil:
        return r.datos.movil;
    case Valor::Correo:
        return r.datos.correo;
    }
    return {};
}

const std::vector<Campo> ContactoConfiguracion = {
    {"txt_Domicilio", Valor::Domicilio},
    {"txt_NIF", Valor::NIF},
    {"txt_CodigoPostal", Valor::CP},
    {"txt_Municipio", Valor::Municipio},
    {"txt_Provincia", Valor::Provincia},
    {"txt_Telefono", Valor::Telefono},
    {"txt_Fax", Valor::Fax},
    {"txt_Movil", Valor::Movil},
    {"txt_CorreoElectronico", Valor::Correo},
};

void escribirCampos(QWidget* ventana, const std::vector<Campo>& campos, const RegistroDevuelto& registro)
{
    for (const Campo& campo : campos)
        escribir(ventana, QString::fromLatin1(campo.nombre), valorDe(campo.valor, registro));
}

void devolver(const std::vector<Destino>& destinos, const QWidget* desde, const QString& origen,
              const RegistroDevuelto& registro, const std::optional<RepresentanteDevuelto>& representante = {})
{
    const auto destino = std::find_if(destinos.cbegin(), destinos.cend(),
                                      [&origen](const Destino& d) { return origen == QLatin1String(d.origen); });
    if (destino == destinos.cend())
        return;
    // Held so that nothing is written into a window that closes meanwhile.
    const QPointer<QWidget> ventana = procedimiento::buscarVentana(desde, QString::fromLatin1(destino->ventana));
    if (!ventana)
        return;
    escribirCampos(ventana, destino->campos, registro);
    const datosProfesionales::DatosPersona& d = registro.datos;
    switch (destino->extra) {
    case Extra::Nada:
        break;
    case Extra::ContactoSinSociedad:
        if (!leer(ventana, QStringLiteral("txt_Sociedad")).trimmed().isEmpty())
            break;
        [[fallthrough]];
    case Extra::Contacto:
        escribirCampos(ventana, ContactoConfiguracion, registro);
        break;
    case Extra::FilaArquitectos:
        agregarFila(ventana, QStringLiteral("lvw_Arquitectos"), registro.codigo,
                    {d.nombreMostrado(), registro.numero, QString(), QStringLiteral("NO")}, false);
        break;
    case Extra::FilaAutores:
        agregarFila(ventana, QStringLiteral("lvw_Resultados"), registro.codigo,
                    {registro.numero, d.nombre, d.apellidos, d.nif, d.domicilio, d.municipio, d.provincia}, true);
        break;
    case Extra::Representante: {
        const RepresentanteDevuelto r = representante.value_or(RepresentanteDevuelto {});
        escribir(ventana, QStringLiteral("lbl_CodRepresentante"), r.codigo);
        escribir(ventana, QStringLiteral("lbl_NIFRepresentante"), r.datos.nif);
        escribir(ventana, QStringLiteral("txt_Representante"), r.datos.nombreMostrado());
        escribir(ventana, QStringLiteral("txt_RepresentacionOstentada"), r.representacion);
        break;
    }
    }
}

// The asking windows are built elsewhere; a field missing from one is reported, not skipped.
[[noreturn]] void faltaControl(const QWidget* ventana, const QString& nombre)
{
    throw platform::Error(
        platform::errors::ItemNotFound,
        QStringLiteral("La ventana '%1' no tiene el control '%2'.").arg(ventana->objectName(), nombre));
}

ModeloLista* modeloDe(const QAbstractItemView* vista)
{
    QAbstractItemModel* modelo = vista->model();
    while (auto* intermedio = qobject_cast<QAbstractProxyModel*>(modelo))
        modelo = intermedio->sourceModel();
    return qobject_cast<ModeloLista*>(modelo);
}

} // namespace

void devolverArquitecto(const QWidget* desde, const QString& origen, const RegistroDevuelto& registro)
{
    // The other caller keys (the payer of the own withholding certificate, the site-direction
    // notice's lists) store the record without handing it back.
    static const std::vector<Destino> destinos = {
        {"FRMPROYECTO_ARQUITECTO", "frmProyecto", {}, Extra::FilaArquitectos},
        {"FRMPROYECTO_AUTOR", "frmBuscarSeleccionar", {}, Extra::FilaAutores},
        {"FRMPROYECTO_COORDINADOR",
         "frmProyecto",
         {{"lbl_CodCoordinadorSyS", Valor::Codigo}, {"txt_CoordinadorSyS", Valor::Nombre}}},
        {"FRMDATOSIMPRESOB4_PERCEPTOR",
         "frmDatosImpreso_B4",
         {{"txt_CodPerceptor", Valor::Codigo}, {"txt_Perceptor", Valor::Nombre}}},
        {"FRMDATOSIMPRESOB4_PROPIO_PERCEPTOR",
         "frmDatosImpreso_B4_Propio",
         {{"txt_CodPerceptor", Valor::Codigo}, {"txt_Perceptor", Valor::Nombre}}},
        {"FRMDATOSIMPRESOB1B3B4_EMISOR",
         "frmDatosImpreso_B1_B3_B4",
         {{"txt_CodEmisor", Valor::Codigo}, {"txt_Emisor", Valor::Nombre}}},
        {"FRMDATOSIMPRESO_CERTIFICADO",
         "frmDatosImpreso_Certificado",
         {{"txt_CodArq", Valor::Codigo}, {"txt_NomArq", Valor::Nombre}}},
        {"FRMCONFIGURACION_ARQUITECTO_1",
         "frmConfiguracion",
         {{"txt_CodArq_1", Valor::Codigo}, {"txt_Arquitecto_1", Valor::Nombre}, {"txt_NumColegiado_1", Valor::Numero}},
         Extra::ContactoSinSociedad},
        {"FRMCONFIGURACION_ARQUITECTO_2",
         "frmConfiguracion",
         {{"txt_CodArq_2", Valor::Codigo}, {"txt_Arquitecto_2", Valor::Nombre}, {"txt_NumColegiado_2", Valor::Numero}}},
        {"FRMCONFIGURACION_ARQUITECTO_3",
         "frmConfiguracion",
         {{"txt_CodArq_3", Valor::Codigo}, {"txt_Arquitecto_3", Valor::Nombre}, {"txt_NumColegiado_3", Valor::Numero}}},
        {"FRMCONFIGURACION_ARQUITECTO_4",
         "frmConfiguracion",
         {{"txt_CodArq_4", Valor::Codigo}, {"txt_Arquitecto_4", Valor::Nombre}, {"txt_NumColegiado_4", Valor::Numero}}},
        {"FRMCONFIGURACION_SOCIEDAD_PROFESIONAL",
         "frmConfiguracion",
         {{"txt_CodSoc", Valor::Codigo}, {"txt_Sociedad", Valor::Nombre}, {"txt_NumRegistro", Valor::Numero}},
         Extra::Contacto},
    };
    devolver(destinos, desde, origen, registro);
}

void devolverContratista(const QWidget* desde, const QString& origen, const RegistroDevuelto& registro)
{
    static const std::vector<Destino> destinos = {
        {"FRMPROYECTO_CONSTRUCTOR",
         "frmProyecto",
         {{"lbl_CodConstructor", Valor::Codigo}, {"txt_Constructor", Valor::Nombre}}},
        {"FRMDATOSIMPRESOB4_PROPIO_PERCEPTOR",
         "frmDatosImpreso_B4_Propio",
         {{"txt_CodPerceptor", Valor::Codigo}, {"txt_Perceptor", Valor::Nombre}}},
    };
    devolver(destinos, desde, origen, registro);
}

void devolverAparejador(const QWidget* desde, const QString& origen, const RegistroDevuelto& registro)
{
    // The other caller keys (the site-direction notice's lists) store the record without handing it back.
    static const std::vector<Destino> destinos = {
        {"FRMPROYECTO_APAREJADOR",
         "frmProyecto",
         {{"lbl_ClaveAparejador", Valor::Codigo},
          {"lbl_CodAparejador", Valor::Numero},
          {"txt_Aparejador", Valor::Nombre}}},
        {"FRMDATOSIMPRESOB4_PROPIO_PERCEPTOR",
         "frmDatosImpreso_B4_Propio",
         {{"txt_CodPerceptor", Valor::Codigo}, {"txt_Perceptor", Valor::Nombre}}},
    };
    devolver(destinos, desde, origen, registro);
}

void devolverCliente(const QWidget* desde, const QString& origen, const RegistroDevuelto& registro,
                     const std::optional<RepresentanteDevuelto>& representante)
{
    static const std::vector<Destino> destinos = {
        {"FRMPROYECTO_CLIENTE",
         "frmProyecto",
         {{"lbl_CodCliente", Valor::Codigo}, {"lbl_NIFCliente", Valor::NIF}, {"txt_Cliente", Valor::Nombre}},
         Extra::Representante},
        {"FRMDATOSIMPRESOB4_PAGADOR",
         "frmDatosImpreso_B4",
         {{"txt_CodPagador", Valor::Codigo}, {"txt_Pagador", Valor::Nombre}}},
        {"FRMDATOSIMPRESOB4_PROPIO_PERCEPTOR",
         "frmDatosImpreso_B4_Propio",
         {{"txt_CodPerceptor", Valor::Codigo}, {"txt_Perceptor", Valor::Nombre}}},
    };
    devolver(destinos, desde, origen, registro, representante);
}

void marcarListaParaActualizar(const QWidget* desde)
{
    if (QWidget* lista = procedimiento::buscarVentana(desde, QStringLiteral("frmBuscar")))
        lista->setProperty("Actualizar", true);
}

void escribir(QWidget* ventana, const QString& campo, const QString& texto)
{
    QWidget* control = ventana->findChild<QWidget*>(campo);
    if (auto* caja = qobject_cast<QLineEdit*>(control))
        caja->setText(texto);
    else if (auto* etiqueta = qobject_cast<QLabel*>(control))
        etiqueta->setText(texto);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setEditText(texto);
    else if (auto* plano = qobject_cast<QPlainTextEdit*>(control))
        plano->setPlainText(texto);
    else if (auto* rico = qobject_cast<QTextEdit*>(control))
        rico->setPlainText(texto);
    else
        faltaControl(ventana, campo);
}

QString leer(const QWidget* ventana, const QString& campo)
{
    const QWidget* control = ventana->findChild<QWidget*>(campo);
    if (const auto* caja = qobject_cast<const QLineEdit*>(control))
        return caja->text();
    if (const auto* etiqueta = qobject_cast<const QLabel*>(control))
        return etiqueta->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (const auto* plano = qobject_cast<const QPlainTextEdit*>(control))
        return plano->toPlainText();
    if (const auto* rico = qobject_cast<const QTextEdit*>(control))
        return rico->toPlainText();
    faltaControl(ventana, campo);
}

void agregarFila(QWidget* ventana, const QString& lista, const QString& codigo, const QStringList& textos, bool marcada)
{
    const auto* vista = ventana->findChild<QAbstractItemView*>(lista);
    ModeloLista* modelo = vista ? modeloDe(vista) : nullptr;
    if (!modelo)
        faltaControl(ventana, lista);
    FilaLista fila;
    fila.clave = QStringLiteral("K") + codigo;
    fila.textos = textos;
    fila.marcada = marcada;
    modelo->agregarFila(std::move(fila));
}

} // namespace devolucion
