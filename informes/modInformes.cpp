#include "informes/modInformes.h"

#include "base/fallosBaseDatosLectura.h"
#include "base/formatoNumeros.h"
#include "base/procedimiento.h"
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

platform::report::Report& informePreparado()
{
    const std::unique_ptr<platform::report::Report>& informe = informeActual();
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
Consulta soloColumnasLeidas(const Consulta& consulta)
{
    // The first row is read in any case: a database that cannot be read now (another workstation
    // holds it) is found here, before a preview or a file is made, not as an empty listing.
    const QString origen = QStringLiteral(" FROM (") + consulta.sql + u')';
    const platform::db::Rows muestra = conexionInformes().query(
        QStringLiteral("SELECT *") + origen + QStringLiteral(" LIMIT 1"), consulta.parametros);
    const std::optional<QStringList> leidas = informePreparado().columnsRead();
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
void enlazarListado(const Consulta& consulta, const QString& procedimiento)
{
    try {
        const Consulta reducida = soloColumnasLeidas(consulta);
        informePreparado().setDataQuery(conexionInformes(), reducida.sql, reducida.parametros);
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
void conectarSinOcultarFallos(const Sesion& sesion)
{
    try {
        platform::db::Connection& conexionActual = conexionInformes();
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

void conectar(const Sesion& sesion)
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
void recorrerImpreso(platform::db::Connection& conexionLectura, const QString& codigo,
                     const std::function<void(const QString&, platform::db::Rows)>& entregar)
{
    const registroImpresos::DatosDeInforme* datos = registroImpresos::buscar(codigo);
    if (!datos)
        throw platform::Error(platform::errors::DatabaseCommand,
                              QStringLiteral("No hay ningún impreso con el código '%1'.").arg(codigo));
    entregar({}, conexionLectura.query(QStringLiteral("SELECT * FROM ") + datos->tablaPrincipal));
    for (const registroImpresos::Subinforme& subinforme : datos->subinformes)
        entregar(subinforme.nombre, conexionLectura.query(subinforme.sql));
}

void enlazar(const QString& subinforme, platform::db::Rows filas)
{
    if (subinforme.isEmpty())
        informePreparado().setDataSource(std::move(filas));
    else
        informePreparado().setSubreportDataSource(subinforme, std::move(filas));
}

} // namespace

DatosImpreso leerImpreso(platform::db::Connection& conexionLectura, const QString& codigo)
{
    DatosImpreso datos;
    recorrerImpreso(conexionLectura, codigo, [&datos](const QString& subinforme, platform::db::Rows filas) {
        if (subinforme.isEmpty())
            datos.filas = std::move(filas);
        else
            datos.subinformes.append({subinforme, std::move(filas)});
    });
    return datos;
}

void iniciarInforme_Impreso(const QString& codigo)
{
    try {
        // A failure part-way leaves bound what was bound before it.
        recorrerImpreso(conexionInformes(), codigo, enlazar);
    } catch (const platform::Error& error) {
        registrar(error, QStringLiteral("iniciarInforme_Impreso"));
    }
}

void iniciarInforme_Impreso(const DatosImpreso& datos)
{
    try {
        enlazar({}, datos.filas);
        for (const auto& [subinforme, filas] : datos.subinformes)
            enlazar(subinforme, filas);
    } catch (const platform::Error& error) {
        registrar(error, QStringLiteral("iniciarInforme_Impreso"));
    }
}

void iniciarInforme_CostesReferencia()
{
    enlazarListado(consultasListados::costes(), QStringLiteral("iniciarInforme_CostesReferencia"));
}

void iniciarInforme_ListadoProyectos(const consultasListados::FiltroProyectos& filtro)
{
    enlazarListado(consultasListados::proyectos(filtro), QStringLiteral("iniciarInforme_ListadoProyectos"));
}

void iniciarInforme_ListadoArquitectos(consultasListados::TipoArquitecto tipo)
{
    enlazarListado(consultasListados::arquitectos(tipo), QStringLiteral("iniciarInforme_ListadoArquitectos"));
}

void iniciarInforme_ListadoAparejadores()
{
    enlazarListado(consultasListados::aparejadores(), QStringLiteral("iniciarInforme_ListadoAparejadores"));
}

void iniciarInforme_ListadoContratistas()
{
    enlazarListado(consultasListados::contratistas(), QStringLiteral("iniciarInforme_ListadoContratistas"));
}

void iniciarInforme_ListadoClientes()
{
    enlazarListado(consultasListados::clientes(), QStringLiteral("iniciarInforme_ListadoClientes"));
}

void crearInforme(const QString& nombre)
{
    registrarFormatos();
    informeActual() = std::make_unique<platform::report::Report>(platform::report::Layout::fromResource(nombre));
}

void registrarFormatos()
{
    static bool registrados = false;
    if (registrados)
        return;
    registrados = true;
    platform::report::FormatterRegistry& registro = platform::report::formatters();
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

bool mostrarInforme(const Sesion& sesion, const QString& nombre, const QString& titulo,
                    const std::function<void()>& iniciar)
{
    try {
        bool preparado = false;
        {
            const procedimiento::CursorEspera espera;
            // A database that cannot be read now is said plainly, with a retry; given up, no
            // preview opens, so that no empty listing stands for the answer.
            preparado = fallosBaseDatos::leerConReintento(nullptr, Modulo, QStringLiteral("mostrarInforme"), [&] {
                frmVisorCrystal::cerrarAbierto();
                crearInforme(nombre);
                conectarSinOcultarFallos(sesion);
                iniciar();
            });
        }
        if (!preparado) {
            cerrar();
            return false;
        }
        return frmVisorCrystal::mostrar(sesion.ini(), titulo) != nullptr;
    } catch (const platform::Error& error) {
        registrar(error, QStringLiteral("mostrarInforme"));
        return false;
    }
}

bool mostrarImpreso(const Sesion& sesion, const QString& nombre, const QString& codigo, const QString& titulo)
{
    return mostrarInforme(sesion, nombre, titulo, [&codigo] { iniciarInforme_Impreso(codigo); });
}

bool mostrarImpreso(const Sesion& sesion, const QString& nombre, const DatosImpreso& datos, const QString& titulo)
{
    return mostrarInforme(sesion, nombre, titulo, [&datos] { iniciarInforme_Impreso(datos); });
}

void exportarInformePdf(const Sesion& sesion, const QString& nombre, const QString& titulo,
                        const std::function<void()>& iniciar, const QString& ruta)
{
    const procedimiento::CursorEspera espera;
    crearInforme(nombre);
    conectarSinOcultarFallos(sesion);
    iniciar();
    platform::report::exportPdf(informePreparado(), ruta, titulo);
}

} // namespace modInformes
