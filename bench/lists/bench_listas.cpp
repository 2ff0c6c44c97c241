// The pick list and the maintenance list over 100,000 people and 100,000 projects: the CPU time from
// asking for the list to its first rows painted, against SQLite alone stepping through the same
// statement; the header-click sort; and the memory a list of 100,000 rows adds. Besides its
// details it prints one tab-separated line per goal:
// RATIO <work> <ours> <reference or -> <ratio or -> <goal>.
#include "base/carpetas.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "database/basedatos.h"
#include "informes/consultasListados.h"
#include "lists/consultaListas.h"
#include "lists/frmBuscar.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/integracion.h"
#include "lists/modeloLista.h"
#include "lists/ventanaLista.h"
#include "platform/db/connection.h"
#include "platform/ui/translation.h"
#include "shell/frmMenu.h"
#include "tests/support/listasRegistradas.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

#include <malloc.h>
#include <sqlite3.h>
#include <time.h>

namespace {

const QStringList Apellidos = {
    "García",  "Fernández", "González",  "Rodríguez", "López",  "Martínez", "Sánchez", "Pérez",   "Gómez",  "Martín",
    "Jiménez", "Ruiz",      "Hernández", "Díaz",      "Moreno", "Muñoz",    "Álvarez", "Romero",  "Alonso", "Gutiérrez",
    "Navarro", "Torres",    "Domínguez", "Vázquez",   "Ramos",  "Gil",      "Ramírez", "Serrano", "Blanco", "Molina",
    "Morales", "Suárez",    "Ortega",    "Delgado",   "Castro", "Ortiz",    "Rubio",   "Marín",   "Sanz",   "Núñez",
};
const QStringList Nombres = {
    "Antonio", "José",   "Manuel", "Francisco", "David", "Juan",     "Javier", "Daniel", "Carlos", "Jesús",
    "María",   "Carmen", "Ana",    "Isabel",    "Laura", "Cristina", "Marta",  "Lucía",  "Elena",  "Sofía",
    "Ángel",   "Óscar",  "Iñaki",  "Begoña",    "Raúl",  "Adrián",   "Rocío",  "Inés",   "Nuria",  "Pilar",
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
        conexion.execute(
            QStringLiteral("INSERT INTO Proyectos_A (EXPNUM, Trabajo, Emplazamiento, Municipio, Provincia, "
                           "EXPFV, EXPFFO) VALUES (:Num, :Trabajo, :Sitio, :Mun, :Mun, :Fv, :Ffo)"),
            {{":Num", QStringLiteral("%1/%2").arg(2000 + i % 25).arg(i, 5, 10, QLatin1Char('0'))},
             {":Trabajo", QStringLiteral("Vivienda unifamiliar de %1 %2").arg(Nombres.at(i % 30)).arg(i)},
             {":Sitio", QStringLiteral("Plaza de España %1").arg(i % 97)},
             {":Mun", municipio},
             {":Fv",
              QStringLiteral("%1-%2-%3")
                  .arg(2000 + i % 25)
                  .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                  .arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
             {":Ffo", i % 3 ? QVariant() : QVariant(QStringLiteral("2024-06-30"))}});
    }
    transaccion.commit();
}

// The CPU time of the whole process (every thread) since it was made, in milliseconds: what the work
// costs even on a machine other programs keep busy, where the clock on the wall says little.
class RelojCpu
{
public:
    RelojCpu()
        : m_inicio(ahora())
    { }
    qint64 elapsed() const { return (ahora() - m_inicio) / 1000000; }
    qint64 microsegundos() const { return (ahora() - m_inicio) / 1000; }

private:
    static qint64 ahora()
    {
        timespec momento {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &momento);
        return qint64(momento.tv_sec) * 1000000000 + momento.tv_nsec;
    }
    qint64 m_inicio;
};

// SQLite alone: the same statement stepped to its end, every column read as text.
qint64 soloSqlite(platform::db::Connection& conexion, const consultaListas::Consulta& consulta)
{
    sqlite3* db = *static_cast<sqlite3* const*>(conexion.database().driver()->handle().constData());
    const RelojCpu reloj;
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

// A value of /proc/self/status in kB (VmRSS, VmHWM).
qint64 estadoKb(const char* campo)
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefijo = QByteArray(campo) + ':';
    for (const QByteArray& linea : estado.readAll().split('\n')) {
        if (linea.startsWith(prefijo))
            return linea.mid(prefijo.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// The peak resident memory that work adds, in MB: freed memory is handed back and the peak reset
// first, so that only what the work itself takes counts.
double memoriaAnadidaMb(const std::function<void()>& trabajo)
{
    malloc_trim(0);
    QFile reinicio(QStringLiteral("/proc/self/clear_refs"));
    if (reinicio.open(QIODevice::WriteOnly))
        reinicio.write("5");
    reinicio.close();
    const qint64 antes = estadoKb("VmRSS");
    trabajo();
    return double(estadoKb("VmHWM") - antes) / 1024.0;
}

qint64 mejorDe(int veces, const std::function<qint64()>& medida)
{
    qint64 mejor = std::numeric_limits<qint64>::max();
    for (int vez = 0; vez < veces; ++vez)
        mejor = std::min(mejor, medida());
    return mejor;
}

// Ours and SQLite alone run in turns, each run of ours right after one of SQLite's, so that on a
// shared machine both meet the same load; the best of each.
struct Mejores
{
    qint64 nuestro = std::numeric_limits<qint64>::max();
    qint64 sqlite = std::numeric_limits<qint64>::max();
};
Mejores enTurnos(int veces, const std::function<qint64()>& nuestro, const std::function<qint64()>& sqlite)
{
    Mejores mejores;
    for (int vez = 0; vez < veces; ++vez) {
        mejores.sqlite = std::min(mejores.sqlite, sqlite());
        mejores.nuestro = std::min(mejores.nuestro, nuestro());
    }
    return mejores;
}

class Informe
{
public:
    explicit Informe(QTextStream& salida)
        : m_salida(salida)
    { }

    void detalle(const QString& texto) { m_salida << texto << '\n' << Qt::flush; }

    void frenteA(const QString& trabajo, qint64 nuestro, qint64 referencia, double objetivo)
    {
        const double cociente = double(nuestro) / double(std::max<qint64>(1, referencia));
        detalle(QStringLiteral("%1: %2 ms, SQLite alone %3 ms, ratio %4")
                    .arg(trabajo)
                    .arg(nuestro)
                    .arg(referencia)
                    .arg(cociente, 0, 'f', 2));
        m_lineas << QStringLiteral("RATIO\t%1\t%2\t%3\t%4\twithin %5x SQLite alone")
                        .arg(trabajo)
                        .arg(nuestro)
                        .arg(referencia)
                        .arg(cociente, 0, 'f', 2)
                        .arg(objetivo, 0, 'f', 1);
    }

    void limite(const QString& trabajo, double nuestro, const QString& unidad, double objetivo)
    {
        detalle(QStringLiteral("%1: %2 %3").arg(trabajo).arg(nuestro, 0, 'f', 0).arg(unidad));
        m_lineas << QStringLiteral("RATIO\t%1 (%2)\t%3\t-\t-\tunder %4 %2")
                        .arg(trabajo, unidad)
                        .arg(nuestro, 0, 'f', 0)
                        .arg(objetivo, 0, 'f', 0);
    }

    ~Informe()
    {
        for (const QString& linea : std::as_const(m_lineas))
            m_salida << linea << '\n';
        m_salida.flush();
    }

private:
    QTextStream& m_salida;
    QStringList m_lineas;
};

// The CPU time from fn to the list's first rows painted; pared, when given, gets the wall-clock
// time.
qint64 hastaPintar(const std::function<VentanaLista*()>& abrir, qint64* pared = nullptr)
{
    QElapsedTimer relojPared;
    relojPared.start();
    const RelojCpu reloj;
    VentanaLista* lista = abrir();
    lista->lvw_Resultados->viewport()->grab();
    if (pared)
        *pared = relojPared.elapsed();
    return reloj.elapsed();
}

// The benches of one size: a fresh database of total people and projects, both lists opened,
// searched and sorted. goal: the ratio to SQLite alone the lists must keep at that size.
void medir(int total, const QString& solo, double objetivo, Informe& informe)
{
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("Usuarios.qst"));
    database::crearBaseDeDatos(fichero);
    modFunciones::establecerCarpetaPrograma(carpeta.path());
    Sesion sesion(carpeta.path());
    sesion.establecerCadenaConexion(platform::db::connectionStringFor(fichero));
    {
        platform::db::Connection conexion;
        conexion.open(sesion.cadenaConexion());
        rellenar(conexion, total);
    }

    // The lists wired as the program wires them, with every owner's list registered.
    frmMenu menu(sesion);
    integrarListas(menu);
    testsupport::registrarListas(consultaListas::definiciones(sesion.partes()),
                                 consultasListados::listados(sesion.partes()));
    menu.resize(1600, 1000);
    menu.show();
    constexpr int Veces = 5;
    informe.detalle(QStringLiteral("%1 rows per list; times are the best of %2 runs").arg(total).arg(Veces));
    const QString filas = QLocale(QLocale::English).toString(total);
    for (const auto& [tipo, nombre] : {std::pair {TipoLista::Arquitectos, QStringLiteral("architects")},
                                       std::pair {TipoLista::Proyectos, QStringLiteral("projects")}}) {
        if (!solo.isEmpty() && solo != nombre)
            continue;
        const auto definicion = *consultaListas::definiciones(sesion.partes()).definicion(tipo);
        const auto consulta = consultaListas::construirConsulta(definicion, 0, {});
        const auto abrirSeleccion = [&, tipo = tipo, nombre = nombre]() -> VentanaLista* {
            return frmBuscarSeleccionar::abrir(&menu, {tipo, nombre, {}, 0, {}});
        };
        const auto abrirMantenimiento = [&, tipo = tipo, nombre = nombre]() -> VentanaLista* {
            return frmBuscar::abrir(menu.gestorVentanas(), {tipo, {}, nombre},
                                    testsupport::partesListas(sesion.partes()));
        };
        const auto cerrarListas = [&] {
            procedimiento::cerrarVentana(frmBuscarSeleccionar::abierta(&menu));
            procedimiento::cerrarVentana(menu.gestorVentanas().buscar(QStringLiteral("frmBuscar")));
            // What the event loop does between two clicks: the closed windows go.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };

        // Each on a connection just opened, as a search finds it.
        const auto sqlite = [&] {
            platform::db::Connection conexion;
            conexion.open(sesion.cadenaConexion());
            return soloSqlite(conexion, consulta);
        };
        // The search read into list rows, and the same statement only stepped through platform::db,
        // each on a connection just opened; in microseconds.
        const auto leerEnFilas = [&] {
            platform::db::Connection conexion;
            conexion.open(sesion.cadenaConexion());
            const RelojCpu reloj;
            consultaListas::leer(conexion, definicion, 0, {});
            return reloj.microsegundos();
        };
        const auto soloPasos = [&] {
            platform::db::Connection conexion;
            conexion.open(sesion.cadenaConexion());
            const RelojCpu reloj;
            conexion.forEachRow(consulta.sql, consulta.parametros, [](const platform::db::RowView&) {});
            return reloj.microsegundos();
        };
        const Mejores lectura = enTurnos(
            Veces, [&] { return leerEnFilas() / 1000; }, sqlite);
        const qint64 pasos = mejorDe(Veces, soloPasos) / 1000;
        // The list's own share of the read: the two in turns, to the microsecond; what lies between
        // is the rows' writing.
        const Mejores propia = enTurnos(3 * Veces, leerEnFilas, soloPasos);
        informe.detalle(QStringLiteral("%1: the list's own share of the read %2 ms (read into list rows %3 ms, "
                                       "stepped alone %4 ms; best of %5 in turns)")
                            .arg(tipoLista::clave(tipo))
                            .arg(double(propia.nuestro - propia.sqlite) / 1000.0, 0, 'f', 1)
                            .arg(double(propia.nuestro) / 1000.0, 0, 'f', 1)
                            .arg(double(propia.sqlite) / 1000.0, 0, 'f', 1)
                            .arg(3 * Veces));
        const double memoriaFilas = memoriaAnadidaMb([&] {
            platform::db::Connection conexion;
            conexion.open(sesion.cadenaConexion());
            const FilasLista filasLeidas = consultaListas::leer(conexion, definicion, 0, {});
        });
        informe.detalle(QStringLiteral("%1: the search read into list rows %2 ms, SQLite alone %3 ms, ratio %4 (the "
                                       "statement stepped through platform::db alone %5 ms); the rows alone hold %6 MB "
                                       "at their peak")
                            .arg(tipoLista::clave(tipo))
                            .arg(lectura.nuestro)
                            .arg(lectura.sqlite)
                            .arg(double(lectura.nuestro) / double(std::max<qint64>(1, lectura.sqlite)), 0, 'f', 2)
                            .arg(pasos)
                            .arg(memoriaFilas, 0, 'f', 0));

        const double memoria = memoriaAnadidaMb([&] { hastaPintar(abrirSeleccion); });
        cerrarListas();
        // The previous window of a kind is closed before the clock starts: its rows are the
        // earlier search's, not this one's.
        const Mejores seleccion = enTurnos(
            Veces,
            [&] {
                cerrarListas();
                return hastaPintar(abrirSeleccion);
            },
            sqlite);
        const Mejores mantenimiento = enTurnos(
            Veces,
            [&] {
                cerrarListas();
                return hastaPintar(abrirMantenimiento);
            },
            sqlite);
        // The search button of the open list: its rows emptied, read again and painted.
        const Mejores boton = enTurnos(
            Veces,
            [&] {
                return hastaPintar([&] {
                    auto* lista
                        = qobject_cast<VentanaLista*>(menu.gestorVentanas().buscar(QStringLiteral("frmBuscar")));
                    lista->tlb_BotoneraBuscar->actions().constFirst()->trigger();
                    return lista;
                });
            },
            sqlite);
        // The list window opened from the main window, its rows read, shown and painted once, as
        // the event loop shows it.
        qint64 abrirPared = 0;
        const Mejores abrirVentana = enTurnos(
            Veces,
            [&] {
                cerrarListas();
                QElapsedTimer relojPared;
                relojPared.start();
                const RelojCpu reloj;
                frmBuscar::abrir(menu.gestorVentanas(), {tipo, {}, nombre}, testsupport::partesListas(sesion.partes()));
                QCoreApplication::processEvents();
                abrirPared = relojPared.elapsed();
                return reloj.elapsed();
            },
            sqlite);
        // A click on each column's header, each click reversing the order: the first click on a
        // column ranks its values, the others sort on those ranks. The slowest first click is the
        // one that counts.
        auto* ventana = qobject_cast<VentanaLista*>(menu.gestorVentanas().buscar(QStringLiteral("frmBuscar")));
        QHeaderView* encabezado = ventana->lvw_Resultados->header();
        qint64 pared = 0;
        qint64 menorPared = std::numeric_limits<qint64>::max();
        const auto clic = [&](int columna) {
            const qint64 cpu = hastaPintar(
                [&] {
                    emit encabezado->sectionClicked(columna);
                    return ventana;
                },
                &pared);
            menorPared = std::min(menorPared, pared);
            return cpu;
        };
        qint64 primerOrden = -1;
        qint64 primerOrdenPared = 0;
        QString columnaMasLenta;
        for (int columna = 0; columna < encabezado->count(); ++columna) {
            const qint64 cpu = clic(columna);
            const QString titulo = ventana->modelo().headerData(columna, Qt::Horizontal).toString();
            informe.detalle(QStringLiteral("first header click on \"%1\", %2 %3: %4 ms of CPU, %5 ms on the wall")
                                .arg(titulo, filas, nombre)
                                .arg(cpu)
                                .arg(pared));
            if (cpu > primerOrden) {
                primerOrden = cpu;
                primerOrdenPared = pared;
                columnaMasLenta = titulo;
            }
        }
        menorPared = std::numeric_limits<qint64>::max();
        const qint64 orden = mejorDe(Veces, [&] { return clic(1); });
        cerrarListas();

        informe.frenteA(QStringLiteral("pick list, %1 %2, opened to first painted rows").arg(filas, nombre),
                        seleccion.nuestro, seleccion.sqlite, objetivo);
        informe.frenteA(QStringLiteral("maintenance list, %1 %2, opened to first painted rows").arg(filas, nombre),
                        mantenimiento.nuestro, mantenimiento.sqlite, objetivo);
        informe.frenteA(
            QStringLiteral("maintenance list, %1 %2, search button to first painted rows").arg(filas, nombre),
            boton.nuestro, boton.sqlite, objetivo);
        informe.detalle(
            QStringLiteral("abrir ventana, %1 %2: %3 ms on the wall (last run)").arg(filas, nombre).arg(abrirPared));
        informe.frenteA(QStringLiteral("abrir ventana, %1 %2, to the window shown and painted").arg(filas, nombre),
                        abrirVentana.nuestro, abrirVentana.sqlite, objetivo);
        informe.detalle(
            QStringLiteral("first header click, %1 %2, slowest column \"%3\": %4 ms of CPU, %5 ms on the wall")
                .arg(filas, nombre, columnaMasLenta)
                .arg(primerOrden)
                .arg(primerOrdenPared));
        informe.detalle(
            QStringLiteral("header-click sort, %1 %2: %3 ms on the wall").arg(filas, nombre).arg(menorPared));
        informe.limite(QStringLiteral("first header click, %1 %2, to painted rows").arg(filas, nombre),
                       double(primerOrden), QStringLiteral("ms"), total > 100000 ? 1000 : 150);
        informe.limite(QStringLiteral("header-click sort, %1 %2, to painted rows").arg(filas, nombre), double(orden),
                       QStringLiteral("ms"), total > 100000 ? 1000 : 150);
        informe.limite(QStringLiteral("memory a list of %1 %2 adds, peak").arg(filas, nombre), memoria,
                       QStringLiteral("MB"), 150);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application object: its locale, its catalogue and its style.
    const std::unique_ptr<QApplication> app = platform::ui::createSpanishApplication(argc, argv);
    // Without arguments: 100,000 and 1,000,000 rows. A first argument runs that many rows alone;
    // an optional second one limits the bench to one list kind (architects or projects).
    const QString solo = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QTextStream salida(stdout);
    {
        Informe informe(salida);
        if (argc > 1) {
            const int total = QString::fromLocal8Bit(argv[1]).toInt();
            medir(total, solo, total > 100000 ? 1.3 : 1.2, informe);
        } else {
            medir(100000, solo, 1.2, informe);
            medir(1000000, solo, 1.3, informe);
        }
        informe.detalle(QStringLiteral("peak resident memory of the whole bench: %1 MB").arg(estadoKb("VmHWM") / 1024));
    }
    return 0;
}
