// The pick list over 100,000 people and 100,000 projects: the time from asking for the list to
// its first rows painted, against SQLite alone stepping through the same statement.
#include "database/basedatos.h"
#include "lists/consultaListas.h"
#include "lists/frmBuscar.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/modeloLista.h"
#include "platform/db/connection.h"
#include "shell/frmMenu.h"
#include "shell/modFunciones.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeView>

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace {

const QStringList Apellidos = {
    "García",  "Fernández", "González",  "Rodríguez", "López",  "Martínez", "Sánchez", "Pérez",  "Gómez", "Martín",
    "Jiménez", "Ruiz",      "Hernández", "Díaz",      "Moreno", "Muñoz",    "Álvarez", "Romero", "Alonso", "Gutiérrez",
    "Navarro", "Torres",    "Domínguez", "Vázquez",   "Ramos",  "Gil",      "Ramírez", "Serrano", "Blanco", "Molina",
    "Morales", "Suárez",    "Ortega",    "Delgado",   "Castro", "Ortiz",    "Rubio",   "Marín",  "Sanz",  "Núñez",
};
const QStringList Nombres = {
    "Antonio", "José",  "Manuel", "Francisco", "David",  "Juan",     "Javier", "Daniel", "Carlos", "Jesús",
    "María",   "Carmen", "Ana",   "Isabel",    "Laura",  "Cristina", "Marta",  "Lucía",  "Elena",  "Sofía",
    "Ángel",   "Óscar", "Iñaki",  "Begoña",    "Raúl",   "Adrián",   "Rocío",  "Inés",   "Nuria",  "Pilar",
};
const QStringList Municipios = {"Valladolid", "Ávila", "León", "Segovia", "Soria", "Zamora", "Burgos", "Palencia"};

void rellenar(platform::db::Connection& conexion, int total)
{
    platform::db::Transaction transaccion(conexion);
    for (int i = 0; i < total; ++i) {
        const int a = int((qint64(i) * 7919) % 1600);
        const QString municipio = Municipios.at(i % Municipios.size());
        conexion.execute(QStringLiteral("INSERT INTO OTROS (Categoria, esS, NumColegiado, Nombre_Cli, Ape_Cli, NIF, "
                                        "\"Dirección_Cli\", Municipio_Cli, Provincia_Cli) VALUES ('ARQUITECTO', 0, :N, "
                                        ":Nombre, :Ape, :NIF, :Dir, :Mun, :Mun)"),
                         {{":N", i + 1},
                          {":Nombre", Nombres.at((i * 31) % Nombres.size())},
                          {":Ape", Apellidos.at(a % 40) + u' ' + Apellidos.at(a / 40)},
                          {":NIF", QStringLiteral("%1X").arg(i, 8, 10, QLatin1Char('0'))},
                          {":Dir", QStringLiteral("Calle Mayor %1").arg(i % 300)},
                          {":Mun", municipio}});
        conexion.execute(QStringLiteral("INSERT INTO Proyectos_A (EXPNUM, Trabajo, Emplazamiento, Municipio, Provincia, "
                                        "EXPFV, EXPFFO) VALUES (:Num, :Trabajo, :Sitio, :Mun, :Mun, :Fv, :Ffo)"),
                         {{":Num", QStringLiteral("%1/%2").arg(2000 + i % 25).arg(i, 5, 10, QLatin1Char('0'))},
                          {":Trabajo", QStringLiteral("Vivienda unifamiliar de %1 %2").arg(Nombres.at(i % 30)).arg(i)},
                          {":Sitio", QStringLiteral("Plaza de España %1").arg(i % 97)},
                          {":Mun", municipio},
                          {":Fv", QStringLiteral("%1-%2-%3").arg(2000 + i % 25).arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                      .arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
                          {":Ffo", i % 3 ? QVariant() : QVariant(QStringLiteral("2024-06-30"))}});
    }
    transaccion.commit();
}

// SQLite alone: the same statement stepped to its end, every column read as text.
qint64 soloSqlite(platform::db::Connection& conexion, const consultaListas::Consulta& consulta)
{
    sqlite3* db = *static_cast<sqlite3* const*>(conexion.database().driver()->handle().constData());
    QElapsedTimer reloj;
    reloj.start();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, consulta.sql.toUtf8().constData(), -1, &stmt, nullptr);
    for (const auto& [nombre, valor] : consulta.parametros) {
        const QByteArray texto = valor.toString().toUtf8();
        sqlite3_bind_text(stmt, sqlite3_bind_parameter_index(stmt, nombre.toUtf8().constData()), texto.constData(),
                          int(texto.size()), SQLITE_TRANSIENT);
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            sqlite3_column_text(stmt, c);
    }
    sqlite3_finalize(stmt);
    return reloj.elapsed();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int total = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("Usuarios.qst"));
    database::crearBaseDeDatos(fichero);
    modFunciones::establecerCarpetaPrograma(carpeta.path());
    modFunciones::cadenaConexion = platform::db::connectionStringFor(fichero);
    {
        platform::db::Connection conexion;
        conexion.open(modFunciones::cadenaConexion);
        rellenar(conexion, total);
    }

    frmMenu menu;
    menu.resize(1600, 1000);
    menu.show();
    QTextStream salida(stdout);
    salida << total << " rows per list\n";
    constexpr int Veces = 5;
    for (const QString& tipo : {QStringLiteral("ARQUITECTOS"), QStringLiteral("PROYECTOS_A")}) {
        const auto consulta = consultaListas::construirConsulta(*consultaListas::definicion(tipo), 0, {});
        qint64 mejorLista = std::numeric_limits<qint64>::max();
        qint64 mejorSqlite = mejorLista;
        qint64 mejorLectura = mejorLista;
        qint64 mejorBuscar = mejorLista;
        qint64 mejorOrden = mejorLista;
        qint64 mejorMantenimiento = mejorLista;
        int filasListadas = 0;
        for (int vez = 0; vez < Veces; ++vez) {
            QElapsedTimer reloj;
            reloj.start();
            frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abrir(&menu, {tipo, QStringLiteral("X"), tipo, {}, 0});
            lista->lvw_Resultados->viewport()->grab();
            mejorLista = std::min(mejorLista, reloj.elapsed());
            filasListadas = lista->modelo().numeroFilas();
            reloj.restart();
            lista->modelo().ordenarPorClic(1);
            mejorOrden = std::min(mejorOrden, reloj.elapsed());

            // The maintenance list of the same kind, opened as the main window's menu opens it.
            reloj.restart();
            frmBuscar* mantenimiento = frmBuscar::abrir(menu.gestorVentanas(), {tipo, {}, tipo});
            mantenimiento->lvw_Resultados->viewport()->grab();
            mejorMantenimiento = std::min(mejorMantenimiento, reloj.elapsed());

            // Each on a connection just opened, as a search finds it.
            {
                platform::db::Connection conexion;
                conexion.open(modFunciones::cadenaConexion);
                mejorSqlite = std::min(mejorSqlite, soloSqlite(conexion, consulta));
            }
            {
                platform::db::Connection conexion;
                conexion.open(modFunciones::cadenaConexion);
                reloj.restart();
                conexion.query(consulta.sql, consulta.parametros);
                mejorLectura = std::min(mejorLectura, reloj.elapsed());
            }
            {
                platform::db::Connection conexion;
                conexion.open(modFunciones::cadenaConexion);
                reloj.restart();
                consultaListas::buscar(conexion, *consultaListas::definicion(tipo), 0, {});
                mejorBuscar = std::min(mejorBuscar, reloj.elapsed());
            }
        }
        salida << tipo << " (" << filasListadas << " rows, best of " << Veces << "): pick list opened, filled and first rows painted "
               << mejorLista << " ms; SQLite alone " << mejorSqlite << " ms; ratio "
               << QString::number(double(mejorLista) / double(std::max<qint64>(1, mejorSqlite)), 'f', 2)
               << "\n  of which: rows read through platform::db " << mejorLectura << " ms, turned into list rows "
               << mejorBuscar << " ms; a header-click sort " << mejorOrden << " ms\n"
               << "  maintenance list opened, filled and first rows painted " << mejorMantenimiento
               << " ms; ratio "
               << QString::number(double(mejorMantenimiento) / double(std::max<qint64>(1, mejorSqlite)), 'f', 2)
               << "\n";
        salida.flush();
    }
    return 0;
}
