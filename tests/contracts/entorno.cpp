/*
 * Builds the files and the main window that contract tests run against, and gives them direct
 * access to the database. The constructor prepares the program folder and sets m_valido only when
 * all of it worked, so esValido() has to be checked before anything else is used. The database
 * methods each open a connection of their own on modFunciones::cadenaConexion and close it again.
 * The window is made when menu() is first called.
 */
#include "tests/contracts/entorno.h"

#include "base/modFunciones.h"
#include "contracts/integracion.h"
#include "platform/db/connection.h"
#include "shell/frmMenu.h"

#include <QFile>

namespace {

// The position is the document type less one: plantilla(1) takes the first name, and the
// constructor writes it under P1. Changing the order changes which file each type uses, and
// plantilla() needs a number from 1 to 5.
const char* const Plantillas[] = {"Nota_encargo.doc", "Tiempo_retribuido.doc", "Trabajos_de_edificacion.doc",
                                  "Trabajos_de_urbanismo.doc", "Trabajos_especiales.doc"};

} // namespace

EntornoContratos::EntornoContratos()
{
    if (!m_programa.esValido() || !m_documentos.isValid())
        return;
    QByteArray ini = "[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_programa.baseDatos.folder().toUtf8() + "\r\n"
        + "[PLANTILLAS_CONTRATOS]\r\n";
    for (int numero = 1; numero <= 5; ++numero)
        ini += "P" + QByteArray::number(numero) + "=" + plantilla(numero).toUtf8() + "\r\n";
    // The copy is tried only if the ini was written. QFile::copy neither replaces an existing file
    // nor creates folders, so "Contratos" must already be there.
    m_valido = m_programa.programa.writeIni(ini)
        && QFile::copy(QStringLiteral(PLANORA_VACIO_RTF),
                       m_programa.programa.filePath(QStringLiteral("Contratos/Vacio.rtf")));
}

EntornoContratos::~EntornoContratos()
{
    // The window is destroyed while the program and document folders still exist. The destructor
    // is defined here because the header only declares frmMenu, and deleting it needs the full
    // type.
    m_menu.reset();
}

QString EntornoContratos::carpetaDocumentos() const
{
    return m_documentos.path() + QStringLiteral("/");
}

QString EntornoContratos::plantilla(int numero) const
{
    return m_programa.programa.filePath(QStringLiteral("Contratos/") + QString::fromLatin1(Plantillas[numero - 1]));
}

bool EntornoContratos::escribirFichero(const QString& ruta, const QByteArray& contenido)
{
    QFile fichero(ruta);
    return fichero.open(QIODevice::WriteOnly | QIODevice::Truncate) && fichero.write(contenido) == contenido.size();
}

QByteArray EntornoContratos::leerFichero(const QString& ruta)
{
    QFile fichero(ruta);
    return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
}

qint64 EntornoContratos::insertarContrato(const QString& nombre, const QString& tipo,
                                          const std::optional<QString>& ruta, const std::optional<QString>& plantilla,
                                          const std::optional<bool>& esPlantilla) const
{
    platform::db::Connection conexion;
    conexion.open(modFunciones::cadenaConexion);
    conexion.execute(QStringLiteral("INSERT INTO Contratos (Nombre, TipoDocumento, RutaDocumento, PlantillaEmpleada, "
                                    "EsPlantilla) VALUES (:Nombre, :Tipo, :Ruta, :Plantilla, :EsPlantilla)"),
                     {{QStringLiteral(":Nombre"), nombre},
                      {QStringLiteral(":Tipo"), tipo},
                      {QStringLiteral(":Ruta"), ruta ? QVariant(*ruta) : QVariant()},
                      {QStringLiteral(":Plantilla"), plantilla ? QVariant(*plantilla) : QVariant()},
                      {QStringLiteral(":EsPlantilla"), esPlantilla ? QVariant(*esPlantilla ? 1 : 0) : QVariant()}});
    // The key belongs to this connection, so it is read before the close.
    const qint64 clave = conexion.lastInsertId();
    conexion.close();
    return clave;
}

void EntornoContratos::ejecutar(const QString& sql, const platform::db::Params& parametros) const
{
    platform::db::Connection conexion;
    conexion.open(modFunciones::cadenaConexion);
    conexion.execute(sql, parametros);
    conexion.close();
}

platform::db::Rows EntornoContratos::contratos() const
{
    platform::db::Connection conexion;
    conexion.open(modFunciones::cadenaConexion);
    const platform::db::Rows filas = conexion.query(
        QStringLiteral("SELECT Clave, Nombre, TipoDocumento, RutaDocumento, PlantillaEmpleada, EsPlantilla "
                       "FROM Contratos ORDER BY Clave"));
    conexion.close();
    return filas;
}

QString EntornoContratos::log() const
{
    return m_programa.log();
}

frmMenu& EntornoContratos::menu()
{
    // Later calls return the same window with whatever state it was left in. The contracts are
    // wired in before it is first shown.
    if (!m_menu) {
        m_menu = std::make_unique<frmMenu>();
        integrarContratos(*m_menu);
        m_menu->resize(1200, 800);
        m_menu->show();
    }
    return *m_menu;
}
