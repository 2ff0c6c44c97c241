/*
 * Checks databases made by crearBaseDeDatos, and the program's statements run on them, through one
 * Qt Test class. Qt Test calls initTestCase first and cleanupTestCase last, and runs the other
 * slots in declaration order; a slot ending in _data supplies the rows for its namesake. Tests
 * that change a file build their own, while the statement tests share m_conexion.
 */
#pragma once

#include "base/comprobaciones.h"
#include "base/formatoNumeros.h"
#include "base/propietariosRegistros.h"
#include "base/sesion.h"
#include "contracts/datosContratos.h"
#include "database/basedatos.h"
#include "database/muestra/muestra.h"
#include "impresos/certificates/datosComunicado.h"
#include "impresos/common/catalogoImpresos.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/hojasArquitectos.h"
#include "impresos/common/integracion.h"
#include "impresos/common/propietarioImpresos.h"
#include "impresos/fees/copiasPersonas.h"
#include "impresos/fees/datosB4.h"
#include "informes/consultasListados.h"
#include "informes/modInformes.h"
#include "lists/borradoRegistros.h"
#include "lists/consultaListas.h"
#include "people/copiasEnProyectos.h"
#include "people/datosClientes.h"
#include "people/datosProfesionales.h"
#include "people/datosSeleccion.h"
#include "people/propietarioPersonas.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/exclusive.h"
#include "projects/datosProyectos.h"
#include "projects/propietarioProyectos.h"
#include "settings/datosConfiguracion.h"
#include "tests/support/listasRegistradas.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/volcadoSqlite.h"
#include "updater/modMigracion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The texts of one column of the rows, in their order.
inline QStringList columna(const platform::db::Rows& filas, const QString& nombre)
{
    QStringList valores;
    for (const auto& fila : filas)
        valores.append(fila.text(nombre));
    return valores;
}

// What one row of the program's statements runs on the connection.
struct Uso
{
    // The rows are built before any of them runs, so a callable must own what it captures, as the
    // SQL text and parameters are captured by value.
    std::function<void(platform::db::Connection&)> ejecutar;
};

// QTest::addColumn and QFETCH carry values as QVariant, which needs these types registered.
Q_DECLARE_METATYPE(Uso)
Q_DECLARE_METATYPE(database::VersionDeLaBase)

class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void columnas_data();
    void columnas();
    void todasLasTablasEnSuOrden();
    void tablasDelEsquemaComoLasDeUnaBaseNueva();
    void tiposDeColumna_data();
    void tiposDeColumna();
    void clavesNoReutilizadas_data();
    void clavesNoReutilizadas();
    void enlacesEnOrdenDeGuardado();
    void provincias_data();
    void provincias();
    void listasDeProvinciasIguales();
    void tablasVaciasSalvoProvincias();
    void costesPorPosicion();
    void consultasDelPrograma_data();
    // Each row runs in its own transaction on the shared connection, with no commit after it, even
    // when the row inserts or deletes.
    void consultasDelPrograma();
    void migracionSobreBaseNueva();
    void muestraComoLaGuardanSusVentanas();
    void sinIntercalacionesPropias();
    void herramientaSqlite3();
    // Text is written at the row's path only if nothing exists there; a file already present is
    // compared byte for byte as it stands.
    void rechazaFicheroExistente_data();
    void rechazaFicheroExistente();
    void carpetaInexistente();
    void noDejaFicherosAuxiliares();
    // For example, user_version 0 with every table expects SinNumero, but with
    // Aparejadores_Proyecto dropped it expects Anterior.
    void versionPorNumeroYForma_data();
    void versionPorNumeroYForma();

private:
    QString nuevaRuta(const QString& nombre) const { return m_carpeta.filePath(nombre); }

    // Must stay declared before m_sesion, whose initializer reads this folder's path; members are
    // initialized in declaration order.
    QTemporaryDir m_carpeta;
    // The program's session, whose connection the data functions that take none use.
    Sesion m_sesion {m_carpeta.path()};
    // What the owners register for the lists and listings, as the program's wiring hands them on.
    consultaListas::Definiciones m_listas;
    consultasListados::Listados m_listados;
    platform::db::Connection* m_conexion = nullptr;
};
