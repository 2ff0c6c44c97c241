/*
 * Supplies the contract tests with their starting options, whole-file reading and writing, and
 * direct access to the Contratos table. The row helpers work on the database of the environment
 * they are given, so a test can prepare rows before a window opens and inspect them after it has
 * acted.
 */
#include "tests/contracts/ayudasContratos.h"

#include "contracts/integracion.h"
#include "platform/db/connection.h"

#include <QFile>

using namespace Qt::StringLiterals;

testsupport::OpcionesEntorno opcionesContratos()
{
    testsupport::OpcionesEntorno opciones;
    opciones.ini = {{u"Opciones"_s, u"inicio"_s, u"1"_s}};
    opciones.iniNombraBaseDatos = true;
    opciones.plantillasContratos = true;
    opciones.integrar = integrarContratos;
    opciones.menu = testsupport::OpcionesEntorno::Menu::AlUsarlo;
    opciones.tamano = {1200, 800};
    return opciones;
}

bool escribirFichero(const QString& ruta, const QByteArray& contenido)
{
    QFile fichero(ruta);
    // Old content is truncated, and a write that stores fewer bytes than given counts as failure.
    return fichero.open(QIODevice::WriteOnly | QIODevice::Truncate) && fichero.write(contenido) == contenido.size();
}

QByteArray leerFichero(const QString& ruta)
{
    QFile fichero(ruta);
    // A file that cannot be opened and an empty one give the same result; use QFile::exists to
    // tell them apart.
    return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
}

qint64 insertarContrato(const testsupport::EntornoPrograma& entorno, const QString& nombre, const QString& tipo,
                        const std::optional<QString>& ruta, const std::optional<QString>& plantilla,
                        const std::optional<bool>& esPlantilla)
{
    platform::db::Connection conexion;
    // The guard is a named variable so that it lives until the return, past the reading of
    // lastInsertId().
    platform::db::ConnectionGuard abierta(conexion, entorno.baseDatos.connectionString());
    // An unset optional is bound as NULL, which stays distinct from an empty text or a 0.
    conexion.execute(u"INSERT INTO Contratos (Nombre, TipoDocumento, RutaDocumento, PlantillaEmpleada, EsPlantilla) "
                     "VALUES (:Nombre, :Tipo, :Ruta, :Plantilla, :EsPlantilla)"_s,
                     {{u":Nombre"_s, nombre},
                      {u":Tipo"_s, tipo},
                      {u":Ruta"_s, ruta ? QVariant(*ruta) : QVariant()},
                      {u":Plantilla"_s, plantilla ? QVariant(*plantilla) : QVariant()},
                      {u":EsPlantilla"_s, esPlantilla ? QVariant(*esPlantilla ? 1 : 0) : QVariant()}});
    return conexion.lastInsertId();
}

platform::db::Rows filasContratos(const testsupport::EntornoPrograma& entorno)
{
    return entorno.consultar(u"SELECT Clave, Nombre, TipoDocumento, RutaDocumento, PlantillaEmpleada, EsPlantilla "
                             "FROM Contratos ORDER BY Clave"_s);
}
