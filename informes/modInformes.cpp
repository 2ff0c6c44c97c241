#include "informes/modInformes.h"

#include "base/fallosBaseDatosLectura.h"
#include "base/formatoNumeros.h"
#include "base/procedimiento.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "informes/frmVisorCrystal.h"
#include "informes/registroImpresos.h"
#include "platform/core/error.h"
#include "platform/report/formatters.h"
#include "platform/report/pdffile.h"

#include <QDateTime>
#include <QStringList>

namespace modInformes {

namespace {

using consultasListados::Consulta;

const QString Modulo = QStringLiteral("modInformes");

void registrar(const platform::Error& error, const QString& nombre)
{
    procedimiento::registrar(error, Modulo, nombre);
}

platform::report::Report& informePreparado(Sesion& sesion)
{
    const std::unique_ptr<platform::report::Report>& informe = informeActual(sesion);
    if (!informe)
        throw platform::Error(platform::errors::ObjectClosed,
                              QStringLiteral("No hay ningún informe preparado al que dar los datos."));
    return *informe;
}

QString entreComillas(const QString& columna)
{
    return u'"' + QString(columna).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The statement reduced to the columns the current report reads, as the statement names them:
// a listing of many rows held most of its memory in columns it never printed. A column the
// statement lacks stays out (the report then names it as missing, or its formatter does without
// it); the statement itself when the report may read any column or there is no row to tell its
// columns by.
Consulta soloColumnasLeidas(Sesion& sesion, const Consulta& consulta)
{
    // The first row is read in any case: a database that cannot be read now (another workstation
    // holds it) is found here, before a preview or a file is made, not as an empty listing.
    const QString origen = QStringLiteral(" FROM (") + consulta.sql + u')';
    const platform::db::Rows muestra = conexionInformes(sesion).query(
        QStringLiteral("SELECT *") + origen + QStringLiteral(" LIMIT 1"), consulta.parametros);
    const std::optional<QStringList> leidas = informePreparado(sesion).columnsRead();
    if (!leidas || muestra.isEmpty())
        return consulta;
    QStringList columnas;
    for (const QString& columna : *leidas) {
        const int posicion = muestra.first().indexOf(columna);
        if (posicion >= 0)
            columnas.append(entreComillas(muestra.first().columnName(posicion)));
    }
    if (columnas.isEmpty())
        return consulta;
    return {QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) + origen, consulta.parametros};
}

// Runs one listing procedure: its statement becomes the main data of the current report, read
// (and sorted by the database) as the report is laid out, so that no listing holds its rows. A
// fault of the database goes on to the print order, which says it plainly and offers to retry.
void enlazarListado(Sesion& sesion, const Consulta& consulta, const QString& procedimiento)
{
    try {
        const Consulta reducida = soloColumnasLeidas(sesion, consulta);
        informePreparado(sesion).setDataQuery(conexionInformes(sesion), reducida.sql, reducida.parametros);
    } catch (const platform::Error& error) {
        if (fallosBaseDatos::avisoLectura(error))
            throw;
        registrar(error, procedimiento);
    }
}

QString textoCampo(const platform::db::Row& fila, const QString& columna)
{
    return fila.contains(columna) ? fila.text(columna).trimmed() : QString();
}

// "Surnames, name" as a listing sorted by surname shows a person; a company has only its name.
std::optional<QString> nombreListado(const platform::db::Row& fila)
{
    const QString nombre = textoCampo(fila, QStringLiteral("Nombre_Cli"));
    const QString apellidos = textoCampo(fila, QStringLiteral("Ape_Cli"));
    if (apellidos.isEmpty() || nombre.isEmpty())
        return apellidos.isEmpty() ? nombre : apellidos;
    return apellidos + QStringLiteral(", ") + nombre;
}

QStringList columnasNombre()
{
    return {QStringLiteral("Nombre_Cli"), QStringLiteral("Ape_Cli")};
}

// The telephones, fax and e-mail of a person, each after its label. Clients keep their second
// telephone in tf.
constexpr std::pair<const char*, const char*> PartesContacto[] = {
    {"Tel.: ", "Tfno_Cli"},  {"Tel. 2: ", "Tfno_Cli1"}, {"Tel. 2: ", "tf"},
    {"Móvil: ", "TelMovil"}, {"Fax: ", "Fax_Cli"},      {"Correo: ", "Correo_Cli"},
};

QStringList columnasContacto()
{
    QStringList columnas;
    for (const auto& parte : PartesContacto)
        columnas.append(QString::fromLatin1(parte.second));
    return columnas;
}

// The contact parts a person has, only those.
std::optional<QString> contactoListado(const platform::db::Row& fila)
{
    QStringList textos;
    for (const auto& [etiqueta, columna] : PartesContacto) {
        const QString valor = textoCampo(fila, QString::fromLatin1(columna));
        if (!valor.isEmpty())
            textos.append(QString::fromUtf8(etiqueta) + valor);
    }
    return textos.join(QStringLiteral("    "));
}

std::optional<QString> provinciaListado(const platform::db::Row& fila)
{
    const QString provincia = textoCampo(fila, QStringLiteral("Provincia"));
    return provincia.isEmpty() ? QStringLiteral("Provincia no indicada") : QStringLiteral("Provincia: ") + provincia;
}

QString formatoNumero(const QVariant& valor, int decimales)
{
    // Figures kept as the text a window showed ("1.234,50") are read back the same way.
    if (valor.typeId() == QMetaType::QString) {
        const std::optional<double> numero = formatoNumeros::leer(valor.toString());
        return numero ? formatoNumeros::formatear(*numero, decimales) : valor.toString();
    }
    bool esNumero = false;
    const double numero = valor.toDouble(&esNumero);
    return esNumero ? formatoNumeros::formatear(numero, decimales) : valor.toString();
}

QString formatoFecha(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime)
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The project dates are held as yyyy-mm-dd text.
    const QString texto = valor.toString();
    const QDate fecha = QDate::fromString(texto, Qt::ISODate);
    return fecha.isValid() && texto.size() == 10 ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : texto;
}

} // namespace

namespace {

// conectar, save that a fault of the database goes on to the caller.
void conectarSinOcultarFallos(Sesion& sesion)
{
    try {
        platform::db::Connection& conexionActual = conexionInformes(sesion);
        if (conexionActual.isOpen())
            conexionActual.close();
        // The database has no accounts: the report connection is the shared connection's string
        // opened a second time, so that reading the print tables never touches conexion().
        conexionActual.open(platform::db::connectionStringFor(sesion.ficheroBaseDatos()));
    } catch (const platform::Error& error) {
        if (fallosBaseDatos::avisoLectura(error))
            throw;
        registrar(error, QStringLiteral("conectar"));
    }
}

} // namespace

void conectar(Sesion& sesion)
{
    try {
        conectarSinOcultarFallos(sesion);
    } catch (const platform::Error& error) {
        registrar(error, QStringLiteral("conectar"));
    }
}

namespace {

// Reads the print table of a report code, then each of its sub-reports, handing each set of rows
// on as it is read (the main rows under an empty name).
void recorrerImpreso(const RegistroImpresos& impresos, platform::db::Connection& conexionLectura, const QString& codigo,
                     const std::function<void(const QString&, platform::db::Rows)>& entregar)
{
    const RegistroImpresos::DatosDeInforme* datos = impresos.buscar(codigo);
    if (!datos)
        throw platform::Error(platform::errors::DatabaseCommand,
                              QStringLiteral("No hay ningún impreso con el código '%1'.").arg(codigo));
    entregar({}, conexionLectura.query(QStringLiteral("SELECT * FROM ") + datos->tablaPrincipal));
    for (const RegistroImpresos::Subinforme& subinforme : datos->subinformes)
        entregar(subinforme.nombre, conexionLectura.query(subinforme.sql));
}

void enlazar(platform::report::Report& informe, const QString& subinforme, platform::db::Rows filas)
{
    if (subinforme.isEmpty())
        informe.setDataSource(std::move(filas));
    else
        informe.setSubreportDataSource(subinforme, std::move(filas));
}

} // namespace

DatosImpreso leerImpreso(const RegistroImpresos& impresos, platform::db::Connection& conexionLectura,
                         const QString& codigo)
{
    DatosImpreso datos;
    recorrerImpreso(impresos, conexionLectura, codigo, [&datos](const QString& subinforme, platform::db::Rows filas) {
        if (subinforme.isEmpty())
            datos.filas = std::move(filas);
        else
            datos.subinformes.append({subinforme, std::move(filas)});
    });
    return datos;
}

void iniciarInforme_Impreso(Sesion& sesion, const RegistroImpresos& impresos, const QString& codigo)
{
    try {
        platform::report::Report& informe = informePreparado(sesion);
        // A failure part-way leaves bound what was bound before it.
        recorrerImpreso(impresos, conexionInformes(sesion), codigo,
                        [&informe](const QString& subinforme, platform::db::Rows filas) {
                            enlazar(informe, subinforme, std::move(filas));
                        });
    } catch (const platform::Error& error) {
        // A database that cannot be read now goes on to the print order, as a listing's does: an
        // impreso printed without its rows would stand for the one the user asked for.
        if (fallosBaseDatos::avisoLectura(error))
            throw;
        registrar(error, QStringLiteral("iniciarInforme_Impreso"));
    }
}

void iniciarInforme_Impreso(Sesion& sesion, const DatosImpreso& datos)
{
    try {
        platform::report::Report& informe = informePreparado(sesion);
        enlazar(informe, {}, datos.filas);
        for (const auto& [subinforme, filas] : datos.subinformes)
            enlazar(informe, subinforme, filas);
    } catch (const platform::Error& error) {
        registrar(error, QStringLiteral("iniciarInforme_Impreso"));
    }
}

void iniciarInforme_CostesReferencia(Sesion& sesion, const consultasListados::Listados& listados)
{
    enlazarListado(sesion, consultasListados::costes(listados), QStringLiteral("iniciarInforme_CostesReferencia"));
}

void iniciarInforme_ListadoProyectos(Sesion& sesion, const consultasListados::FiltroProyectos& filtro)
{
    enlazarListado(sesion, consultasListados::proyectos(filtro), QStringLiteral("iniciarInforme_ListadoProyectos"));
}

void iniciarInforme_ListadoArquitectos(Sesion& sesion, const consultasListados::Listados& listados,
                                       consultasListados::TipoArquitecto tipo)
{
    enlazarListado(sesion, consultasListados::arquitectos(listados, tipo),
                   QStringLiteral("iniciarInforme_ListadoArquitectos"));
}

void iniciarInforme_ListadoAparejadores(Sesion& sesion, const consultasListados::Listados& listados)
{
    enlazarListado(sesion, consultasListados::aparejadores(listados),
                   QStringLiteral("iniciarInforme_ListadoAparejadores"));
}

void iniciarInforme_ListadoContratistas(Sesion& sesion, const consultasListados::Listados& listados)
{
    enlazarListado(sesion, consultasListados::contratistas(listados),
                   QStringLiteral("iniciarInforme_ListadoContratistas"));
}

void iniciarInforme_ListadoClientes(Sesion& sesion, const consultasListados::Listados& listados)
{
    enlazarListado(sesion, consultasListados::clientes(listados), QStringLiteral("iniciarInforme_ListadoClientes"));
}

void crearInforme(Sesion& sesion, const QString& nombre)
{
    platform::report::FormatterRegistry& formatos = sesion.registros().formatos;
    if (!formatos.format(QStringLiteral("#,##0.00")))
        registrarFormatos(formatos);
    auto informe = std::make_unique<platform::report::Report>(platform::report::Layout::fromResource(nombre));
    informe->setFormatters(formatos);
    informeActual(sesion) = std::move(informe);
}

void registrarFormatos(platform::report::FormatterRegistry& registro)
{
    registro.addFormat(QStringLiteral("#,##0.00"), [](const QVariant& valor) { return formatoNumero(valor, 2); });
    registro.addFormat(QStringLiteral("#,##0.0000"), [](const QVariant& valor) { return formatoNumero(valor, 4); });
    registro.addFormat(QStringLiteral("dd/mm/yyyy"), formatoFecha);
    registro.addFormatter(QStringLiteral("listados.nombre"), nombreListado, columnasNombre());
    registro.addFormatter(QStringLiteral("listados.contacto"), contactoListado, columnasContacto());
    registro.addFormatter(QStringLiteral("listados.provincia"), provinciaListado, {QStringLiteral("Provincia")});
    registro.addCondition(QStringLiteral("listados.esSociedad"),
                          [](const platform::db::Row& fila) { return fila.flag(QStringLiteral("esS")); },
                          {QStringLiteral("esS")});
    registro.addCondition(QStringLiteral("listados.noEsSociedad"),
                          [](const platform::db::Row& fila) { return !fila.flag(QStringLiteral("esS")); },
                          {QStringLiteral("esS")});
}

bool mostrarInforme(Sesion& sesion, const QString& nombre, const QString& titulo,
                    const std::function<void(Sesion&)>& iniciar)
{
    try {
        bool preparado = false;
        {
            const procedimiento::CursorEspera espera;
            // A database that cannot be read now is said plainly, with a retry; given up, no
            // preview opens, so that no empty listing stands for the answer.
            preparado = fallosBaseDatos::leerConReintento(nullptr, Modulo, QStringLiteral("mostrarInforme"), [&] {
                frmVisorCrystal::cerrarAbierto(sesion);
                crearInforme(sesion, nombre);
                conectarSinOcultarFallos(sesion);
                iniciar(sesion);
            });
        }
        if (!preparado) {
            cerrar(sesion);
            return false;
        }
        return frmVisorCrystal::mostrar(sesion, titulo) != nullptr;
    } catch (const platform::Error& error) {
        registrar(error, QStringLiteral("mostrarInforme"));
        return false;
    }
}

bool mostrarImpreso(Sesion& sesion, const RegistroImpresos& impresos, const QString& nombre, const QString& codigo,
                    const QString& titulo, const std::function<void(Sesion&)>& preparar)
{
    return mostrarInforme(sesion, nombre, titulo, [&](Sesion& actual) {
        if (preparar)
            preparar(actual);
        iniciarInforme_Impreso(actual, impresos, codigo);
    });
}

bool mostrarImpreso(Sesion& sesion, const QString& nombre, const DatosImpreso& datos, const QString& titulo)
{
    return mostrarInforme(sesion, nombre, titulo, [&datos](Sesion& actual) { iniciarInforme_Impreso(actual, datos); });
}

void exportarInformePdf(Sesion& sesion, const QString& nombre, const QString& titulo,
                        const std::function<void(Sesion&)>& iniciar, const QString& ruta)
{
    const procedimiento::CursorEspera espera;
    crearInforme(sesion, nombre);
    conectarSinOcultarFallos(sesion);
    iniciar(sesion);
    platform::report::exportPdf(informePreparado(sesion), ruta, titulo);
}

} // namespace modInformes
