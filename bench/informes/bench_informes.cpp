#include "base/carpetas.h"
#include "base/sesion.h"
#include "database/basedatos.h"
#include "informes/consultasListados.h"
#include "informes/modExcel.h"
#include "informes/modInformes.h"
#include "informes/plantillasExcel.h"
#include "platform/db/connection.h"
#include "platform/report/pagepainter.h"
#include "platform/report/pdffile.h"
#include "platform/report/report.h"
#include "platform/ui/dialogservice.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QPdfWriter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#include <sqlite3.h>
#include <sys/resource.h>
#include <time.h>

// Times the project listing (10,000 rows laid out and written to PDF, a page at a time as the
// program writes it and, for comparison, all pages held first) and the spreadsheet export (100,000
// rows), each against SQLite alone reading the same rows:
//   bench_informes [folder to keep the PDF and the workbook in]
// and the project listing of many rows to PDF with the run's peak memory (one size a run) and the
// shares of sorting and reading the rows, laying them out and writing the PDF:
//   bench_informes listado <rows> [folder]
// and the listing's pages written by the report's own PDF writer against Qt's PDF engine:
//   bench_informes pdf [folder]
namespace {

constexpr int FilasListado = 10000;
constexpr int FilasExcel = 100000;
constexpr int Repeticiones = 3;
constexpr double Infinito = std::numeric_limits<double>::infinity();

// Answers every dialog without showing it: the export "opens" its workbook at once.
class DialogosMudos final : public platform::ui::UnattendedDialogService
{
public:
    platform::ui::Button message(QWidget*, const platform::ui::Message& mensaje) override
    {
        QTextStream(stderr) << "Mensaje: " << mensaje.text << '\n';
        return platform::ui::Button::Ok;
    }
    int openDocument(QWidget*, const QString&) override { return platform::ui::DocumentOpened; }
};

void insertarProyectos(platform::db::Connection& conexion, int desde, int hasta)
{
    static const QStringList provincias {QStringLiteral("Barcelona"), QStringLiteral("Girona"),
                                         QStringLiteral("Lleida"), QStringLiteral("Tarragona")};
    platform::db::Transaction transaccion(conexion);
    for (int i = desde; i < hasta; ++i) {
        const QDate visado = QDate(2000, 1, 1).addDays((i * 37) % 9000);
        conexion.execute(
            QStringLiteral("INSERT INTO Proyectos_A (EXPNUM, EXPREF, Trabajo, Emplazamiento, Municipio, Provincia, "
                           "CLINOM, EXPFV, EXPFFO) VALUES (:Num, :Ref, :Trabajo, :Emplazamiento, 'Sant Cugat del "
                           "Vallès', :Provincia, :Cliente, :Visado, :FinObra)"),
            {{QStringLiteral(":Num"), QStringLiteral("%1/%2").arg(2000 + i % 25).arg(i, 6, 10, QLatin1Char('0'))},
             {QStringLiteral(":Ref"), QStringLiteral("REF-%1").arg(i)},
             {QStringLiteral(":Trabajo"),
              i % 5 == 0 ? QStringLiteral("Rehabilitación de edificio plurifamiliar entre medianeras con local "
                                          "comercial en planta baja")
                         : QStringLiteral("Vivienda unifamiliar aislada %1").arg(i)},
             {QStringLiteral(":Emplazamiento"), QStringLiteral("Carrer de la Riera, %1").arg(i % 200 + 1)},
             {QStringLiteral(":Provincia"), provincias.at(i % provincias.size())},
             {QStringLiteral(":Cliente"), QStringLiteral("Cliente número %1").arg(i % 3000)},
             {QStringLiteral(":Visado"), visado.toString(Qt::ISODate)},
             {QStringLiteral(":FinObra"),
              i % 3 == 0 ? QVariant() : QVariant(visado.addDays(500).toString(Qt::ISODate))}});
    }
    transaccion.commit();
}

// Wall-clock and CPU time of this thread since the last restart, in milliseconds. Everything runs
// on the one thread, so the CPU time says what the work costs even on a busy machine.
class Reloj
{
public:
    Reloj() { restart(); }
    void restart()
    {
        m_pared.start();
        m_cpu = cpuAhora();
    }
    double pared() const { return double(m_pared.nsecsElapsed()) / 1e6; }
    double cpu() const { return cpuAhora() - m_cpu; }

private:
    static double cpuAhora()
    {
        timespec ahora {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ahora);
        return double(ahora.tv_sec) * 1e3 + double(ahora.tv_nsec) / 1e6;
    }

    QElapsedTimer m_pared;
    double m_cpu = 0;
};

// CPU milliseconds that SQLite's own API takes to step through a statement reading every column.
double soloSqlite(platform::db::Connection& conexion, const char* sql)
{
    sqlite3* db = *static_cast<sqlite3* const*>(conexion.database().driver()->handle().constData());
    const Reloj reloj;
    sqlite3_stmt* sentencia = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &sentencia, nullptr);
    while (sqlite3_step(sentencia) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(sentencia); ++c)
            sqlite3_column_text(sentencia, c);
    }
    sqlite3_finalize(sentencia);
    return reloj.cpu();
}

// One machine-readable line per goal: work, our milliseconds, the reference's and the ratio (or
// "-" where the goal is a time of its own), and the goal.
QString ratio(const QString& trabajo, double nuestro, std::optional<double> referencia, const QString& objetivo)
{
    const auto numero = [](double valor, int decimales) {
        return QString::number(valor, 'f', decimales);
    };
    return QStringLiteral("RATIO\t%1\t%2\t%3\t%4\t%5\n")
        .arg(trabajo, numero(nuestro, 1), referencia ? numero(*referencia, 1) : QStringLiteral("-"),
             referencia ? numero(nuestro / *referencia, 1) : QStringLiteral("-"), objetivo);
}

QString tiempo(double cpu, double base)
{
    return QStringLiteral("%1 ms (%2 veces SQLite)").arg(cpu, 0, 'f', 1).arg(cpu / base, 0, 'f', 1);
}

// The program folder and a new database in carpeta, as the program finds them, and the program's
// session on them.
void prepararCarpeta(Sesion& sesion, const QString& carpeta)
{
    QDir().mkpath(carpeta + QStringLiteral("Logs"));
    modFunciones::establecerCarpetaPrograma(carpeta);
    sesion.establecerRutaBD(carpeta);
    const QString fichero = carpeta + modFunciones::nombreBaseDatos;
    QFile::remove(fichero);
    database::crearBaseDeDatos(fichero);
    sesion.establecerCadenaConexion(platform::db::connectionStringFor(fichero));
}

qint64 picoMegas()
{
    rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

void exportarListado(Sesion& sesion, const QString& pdf)
{
    modInformes::exportarInformePdf(
        sesion, QStringLiteral("crListadoProyectos"), QStringLiteral("Listado de proyectos"),
        [](Sesion& actual) { modInformes::iniciarInforme_ListadoProyectos(actual); }, pdf);
    modInformes::cerrar(sesion);
}

// The listing's layout with its sort and groups and nothing to print but the number of pages, so
// that laying it out costs what sorting and reading the rows cost, as many times as the listing
// reads them (twice: once to count the pages).
platform::report::Layout sinBandas(platform::report::Layout layout)
{
    const auto vaciar = [](platform::report::Band& banda) {
        banda.items.removeIf([](const platform::report::LayoutItem& elemento) {
            return !elemento.text.contains(QStringLiteral("{pages}"));
        });
    };
    for (platform::report::Band* banda : {&layout.reportHeader, &layout.pageHeader, &layout.continuationHeader,
                                          &layout.detail, &layout.pageFooter, &layout.reportFooter})
        vaciar(*banda);
    for (platform::report::Group& grupo : layout.groups) {
        vaciar(grupo.header);
        vaciar(grupo.footer);
    }
    return layout;
}

// CPU milliseconds that laying out report's pages takes, every page dropped as it comes.
double maquetarSinEscribir(const platform::report::Report& informe)
{
    const Reloj reloj;
    informe.render([](platform::report::Page&&) {});
    return reloj.cpu();
}

// Where the listing's time goes: the rows sorted and read (the listing's query and order, nothing
// laid out), laid out (no PDF written), and the rest, the PDF. Laying out is timed only up to a
// hundred thousand rows, so that the million's run stays within the bench's time.
void repartoDelListado(Sesion& sesion, int filas, double total)
{
    modInformes::crearInforme(sesion, QStringLiteral("crListadoProyectos"));
    modInformes::conectar(sesion);
    modInformes::iniciarInforme_ListadoProyectos(sesion);
    const platform::report::Report& informe = *modInformes::informeActual(sesion);
    const consultasListados::Consulta consulta
        = consultasListados::proyectos({}, informe.columnsRead().value_or(QStringList()));
    platform::db::Connection datos;
    datos.open(sesion.cadenaConexion());
    platform::report::Report soloFilas(sinBandas(informe.layout()));
    soloFilas.setDataQuery(datos, consulta.sql, consulta.parametros);
    const double leer = maquetarSinEscribir(soloFilas);
    const bool conMaquetar = filas <= 100000;
    const double maquetar = conMaquetar ? maquetarSinEscribir(informe) - leer : 0;
    modInformes::cerrar(sesion);

    const auto parte = [total](double ms) {
        return QStringLiteral("%1 ms (%2 %)").arg(ms, 0, 'f', 1).arg(100 * ms / total, 0, 'f', 1);
    };
    QTextStream salida(stdout);
    salida << QStringLiteral("  ordenar y leer las filas: %1\n").arg(parte(leer));
    if (conMaquetar) {
        salida << QStringLiteral("  maquetar:                 %1\n").arg(parte(maquetar))
               << QStringLiteral("  escribir el PDF:          %1\n").arg(parte(total - leer - maquetar));
    }
    const QString trabajo = QStringLiteral("project listing to PDF, %1 rows").arg(filas);
    salida << ratio(trabajo + QStringLiteral(", sorting and reading the rows"), leer, std::nullopt,
                    QStringLiteral("-"));
    if (conMaquetar) {
        salida << ratio(trabajo + QStringLiteral(", layout"), maquetar, std::nullopt, QStringLiteral("-"))
               << ratio(trabajo + QStringLiteral(", PDF"), total - leer - maquetar, std::nullopt, QStringLiteral("-"));
    }
}

// The listing of `filas` projects to PDF once, with the run's peak memory, and where its time goes.
int listadoGrande(int filas, const QString& carpeta)
{
    Sesion sesion(carpeta);
    prepararCarpeta(sesion, carpeta);
    {
        platform::db::Connection datos;
        datos.open(sesion.cadenaConexion());
        constexpr int Lote = 100000;
        for (int desde = 0; desde < filas; desde += Lote)
            insertarProyectos(datos, desde, std::min(filas, desde + Lote));
    }
    const qint64 antes = picoMegas();
    const Reloj reloj;
    exportarListado(sesion, carpeta + QStringLiteral("ListadoDeProyectos.pdf"));
    const double cpu = reloj.cpu();
    const double pared = reloj.pared();
    const qint64 pico = picoMegas();

    const QString trabajo = QStringLiteral("project listing to PDF, %1 rows").arg(filas);
    QTextStream(stdout) << QStringLiteral("Listado de proyectos, %1 filas: %2 ms de CPU [%3 ms de reloj], %4 ms por "
                                          "1000 filas; pico %5 MB (%6 MB antes de exportar)\n")
                               .arg(filas)
                               .arg(cpu, 0, 'f', 1)
                               .arg(pared, 0, 'f', 1)
                               .arg(cpu * 1000 / filas, 0, 'f', 1)
                               .arg(pico)
                               .arg(antes)
                        << ratio(trabajo, cpu, std::nullopt,
                                 filas <= 100000 ? QStringLiteral("under %1 ms").arg(filas / 10)
                                                 : QStringLiteral("linear"))
                        << ratio(trabajo + QStringLiteral(", ms per 1000 rows"), cpu * 1000 / filas, std::nullopt,
                                 QStringLiteral("the same at every size"))
                        << ratio(trabajo + QStringLiteral(", peak MB"), double(pico), std::nullopt,
                                 QStringLiteral("under 200 MB"));
    repartoDelListado(sesion, filas, cpu);
    return 0;
}

// pdftotext's text or pdffonts' table of a PDF file; empty when the tool is not installed.
QString salidaDe(const QString& herramienta, const QStringList& argumentos)
{
    const QString programa = QStandardPaths::findExecutable(herramienta);
    if (programa.isEmpty())
        return {};
    QProcess proceso;
    proceso.start(programa, argumentos);
    proceso.waitForFinished(120000);
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

// The project listing's pages written to PDF by the report's own writer and by Qt's PDF engine (the
// printer's painter on a QPdfWriter): CPU time, file size, fonts embedded, text a reader can find,
// and whether writing the same pages twice gives the same bytes.
int pdfContraQt(const QString& carpeta)
{
    Sesion sesion(carpeta);
    prepararCarpeta(sesion, carpeta);
    {
        platform::db::Connection datos;
        datos.open(sesion.cadenaConexion());
        insertarProyectos(datos, 0, FilasListado);
    }
    modInformes::crearInforme(sesion, QStringLiteral("crListadoProyectos"));
    modInformes::conectar(sesion);
    modInformes::iniciarInforme_ListadoProyectos(sesion);
    const platform::report::PageModel modelo = modInformes::informeActual(sesion)->render();
    modInformes::cerrar(sesion);

    struct Escritor
    {
        QString nombre;
        std::function<void(const QString&)> escribir;
        std::vector<double> cpu;
    };
    std::vector<Escritor> escritores;
    escritores.push_back({QStringLiteral("propio"),
                          [&](const QString& ruta) {
                              platform::report::exportPdf(modelo, ruta, QStringLiteral("Listado de proyectos"));
                          },
                          {}});
    escritores.push_back({QStringLiteral("QPdfWriter"),
                          [&](const QString& ruta) {
                              QPdfWriter escritor(ruta);
                              escritor.setTitle(QStringLiteral("Listado de proyectos"));
                              escritor.setPageLayout(modelo.pageLayout());
                              platform::report::paintPages(modelo, escritor);
                          },
                          {}});
    constexpr int Veces = 5;
    for (int vez = 0; vez < Veces; ++vez) {
        for (Escritor& escritor : escritores) {
            const Reloj reloj;
            escritor.escribir(carpeta + escritor.nombre + QStringLiteral(".pdf"));
            escritor.cpu.push_back(reloj.cpu());
            // The first file kept aside, to compare with the last.
            if (vez == 0)
                QFile::copy(carpeta + escritor.nombre + QStringLiteral(".pdf"),
                            carpeta + escritor.nombre + QStringLiteral("-1.pdf"));
        }
    }
    QTextStream salida(stdout);
    salida << "Listado de proyectos, " << FilasListado << " filas, " << modelo.pages.size() << " páginas; " << Veces
           << " veces cada escritor (CPU del hilo: mediana, mínimo y máximo)\n";
    std::vector<double> medianas;
    std::vector<qint64> tamanos;
    for (Escritor& escritor : escritores) {
        const QString ruta = carpeta + escritor.nombre + QStringLiteral(".pdf");
        std::sort(escritor.cpu.begin(), escritor.cpu.end());
        medianas.push_back(escritor.cpu[escritor.cpu.size() / 2]);
        tamanos.push_back(QFile(ruta).size());
        QFile primero(carpeta + escritor.nombre + QStringLiteral("-1.pdf"));
        QFile ultimo(ruta);
        const bool iguales = primero.open(QIODevice::ReadOnly) && ultimo.open(QIODevice::ReadOnly)
            && primero.readAll() == ultimo.readAll();
        const QString texto = salidaDe(QStringLiteral("pdftotext"), {ruta, QStringLiteral("-")});
        const QStringList fuentes
            = salidaDe(QStringLiteral("pdffonts"), {ruta}).split(u'\n', Qt::SkipEmptyParts).mid(2);
        salida << QStringLiteral("  %1: %2 ms (%3–%4), %5 KB; el mismo fichero dos veces: %6; pdftotext halla "
                                 "\"Rehabilitación de edificio\" %7 veces y \"Vallès\" %8 (filas: %9, %10)\n")
                      .arg(escritor.nombre)
                      .arg(medianas.back(), 0, 'f', 1)
                      .arg(escritor.cpu.front(), 0, 'f', 1)
                      .arg(escritor.cpu.back(), 0, 'f', 1)
                      .arg(tamanos.back() / 1024)
                      .arg(iguales ? QStringLiteral("sí") : QStringLiteral("no"))
                      .arg(texto.count(QStringLiteral("Rehabilitación de edificio")))
                      .arg(texto.count(QStringLiteral("Vallès")))
                      .arg(FilasListado)
                      .arg(FilasListado / 5);
        for (const QString& fuente : fuentes)
            salida << "    " << fuente.simplified() << '\n';
    }
    salida << ratio(QStringLiteral("project listing pages to PDF, %1 rows, against QPdfWriter").arg(FilasListado),
                    medianas[0], medianas[1], QStringLiteral("under 1"))
           << ratio(QStringLiteral("project listing PDF size (KB), %1 rows, against QPdfWriter").arg(FilasListado),
                    double(tamanos[0]) / 1024, double(tamanos[1]) / 1024, QStringLiteral("under 1"));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    platform::ui::installDialogService(std::make_unique<DialogosMudos>());
    QTextStream salida(stdout);

    QTemporaryDir temporal;
    QStringList argumentos = aplicacion.arguments().mid(1);
    if (!argumentos.isEmpty() && argumentos.first() == QLatin1String("pdf"))
        return pdfContraQt(argumentos.size() > 1 ? QDir(argumentos.at(1)).absolutePath() + u'/'
                                                 : temporal.path() + u'/');
    const bool grande = !argumentos.isEmpty() && argumentos.first() == QLatin1String("listado");
    int filasGrande = 0;
    if (grande) {
        filasGrande = argumentos.value(1).toInt();
        if (filasGrande <= 0) {
            QTextStream(stderr) << "usage: bench_informes [folder] | bench_informes listado <rows> [folder]\n";
            return 2;
        }
        argumentos = argumentos.mid(2);
    }
    const QString carpeta
        = argumentos.isEmpty() ? temporal.path() + u'/' : QDir(argumentos.first()).absolutePath() + u'/';
    if (grande)
        return listadoGrande(filasGrande, carpeta);
    Sesion sesion(carpeta);
    prepararCarpeta(sesion, carpeta);
    platform::db::Connection datos;
    datos.open(sesion.cadenaConexion());

    // Listing: 10,000 projects. Each figure is the best of several runs: the machine is shared.
    insertarProyectos(datos, 0, FilasListado);
    double leerListado = Infinito;
    for (int vez = 0; vez < Repeticiones; ++vez)
        leerListado = std::min(leerListado, soloSqlite(datos, "SELECT * FROM Proyectos_A"));
    const QString pdf = carpeta + QStringLiteral("ListadoDeProyectos.pdf");
    double enlazar = Infinito;
    double maquetar = Infinito;
    double escribir = Infinito;
    double listado = Infinito;
    double listadoPared = Infinito;
    qsizetype paginas = 0;
    for (int vez = 0; vez < Repeticiones; ++vez) {
        Reloj reloj;
        modInformes::crearInforme(sesion, QStringLiteral("crListadoProyectos"));
        modInformes::conectar(sesion);
        modInformes::iniciarInforme_ListadoProyectos(sesion);
        const double enlazado = reloj.cpu();
        const platform::report::PageModel modelo = modInformes::informeActual(sesion)->render();
        const double maquetado = reloj.cpu();
        platform::report::exportPdf(modelo, pdf, QStringLiteral("Listado de proyectos"));
        const double escrito = reloj.cpu();
        listadoPared = std::min(listadoPared, reloj.pared());
        modInformes::cerrar(sesion);
        paginas = modelo.pages.size();
        enlazar = std::min(enlazar, enlazado);
        maquetar = std::min(maquetar, maquetado - enlazado);
        escribir = std::min(escribir, escrito - maquetado);
        listado = std::min(listado, escrito);
    }

    // The PDF export as the program runs it: a page at a time, none kept.
    double exportarPdf = Infinito;
    double exportarPdfPared = Infinito;
    for (int vez = 0; vez < Repeticiones; ++vez) {
        const Reloj reloj;
        exportarListado(sesion, pdf);
        exportarPdf = std::min(exportarPdf, reloj.cpu());
        exportarPdfPared = std::min(exportarPdfPared, reloj.pared());
    }

    salida << "Tiempos de CPU del hilo, los mejores de " << Repeticiones
           << " veces; entre corchetes, el tiempo de reloj.\n"
           << "Listado de proyectos, " << FilasListado << " filas, " << paginas << " páginas\n"
           << QStringLiteral("  solo SQLite:          %1 ms\n").arg(leerListado, 0, 'f', 1)
           << QStringLiteral("  leer y enlazar:       %1\n").arg(tiempo(enlazar, leerListado))
           << QStringLiteral("  maquetar:             %1\n").arg(tiempo(maquetar, leerListado))
           << QStringLiteral("  escribir el PDF:      %1\n").arg(tiempo(escribir, leerListado))
           << QStringLiteral("  total, todas las páginas en memoria: %1 [%2 ms]\n")
                  .arg(tiempo(listado, leerListado))
                  .arg(listadoPared, 0, 'f', 1)
           << QStringLiteral("  exportarInformePdf, página a página: %1 [%2 ms]\n")
                  .arg(tiempo(exportarPdf, leerListado))
                  .arg(exportarPdfPared, 0, 'f', 1);

    // Spreadsheet: 100,000 projects.
    insertarProyectos(datos, FilasListado, FilasExcel);
    datos.close();
    sesion.conexion().open(sesion.cadenaConexion());
    const plantillasExcel::Plantilla& plantilla = *consultasListados::plantilla(TipoLista::Proyectos);
    QStringList campos;
    for (const plantillasExcel::Columna& columna : plantilla.columnas)
        campos.append(columna.campo);
    const QByteArray consultaExcel = consultasListados::proyectos({}, campos).sql.toUtf8();
    double leerTodo = Infinito;
    double leerExcel = Infinito;
    for (int vez = 0; vez < Repeticiones; ++vez) {
        leerTodo = std::min(leerTodo, soloSqlite(sesion.conexion(), "SELECT * FROM Proyectos_A"));
        leerExcel = std::min(leerExcel, soloSqlite(sesion.conexion(), consultaExcel.constData()));
    }
    sesion.conexion().close();
    const QString libro = carpeta + plantilla.listado;
    // The export reads its template from the program's "Excel" folder.
    QDir().mkpath(carpeta + QStringLiteral("Excel"));
    plantillasExcel::escribirPlantillas(carpeta + QStringLiteral("Excel"));
    double excel = Infinito;
    double excelPared = Infinito;
    for (int vez = 0; vez < Repeticiones; ++vez) {
        QFile::remove(libro);
        const Reloj reloj;
        // The projects' export reads the projects' data: no owner's listing is needed.
        modExcel::escribirExcel(sesion, consultasListados::Listados(), libro, TipoLista::Proyectos);
        excel = std::min(excel, reloj.cpu());
        excelPared = std::min(excelPared, reloj.pared());
    }
    salida << "Exportación a hoja de cálculo, " << FilasExcel << " filas, " << QFile(libro).size() / 1024 << " KB\n"
           << QStringLiteral("  solo SQLite, las %1 columnas de la hoja: %2 ms\n")
                  .arg(campos.size())
                  .arg(leerExcel, 0, 'f', 1)
           << QStringLiteral("  solo SQLite, todas las columnas:       %1 ms\n").arg(leerTodo, 0, 'f', 1)
           << QStringLiteral("  escribirExcel:        %1 [%2 ms]; %3 veces SQLite con todas las columnas\n")
                  .arg(tiempo(excel, leerExcel))
                  .arg(excelPared, 0, 'f', 1)
                  .arg(excel / leerTodo, 0, 'f', 1);

    const QString filas = QString::number(FilasListado);
    salida << ratio(QStringLiteral("project listing to PDF, %1 rows").arg(filas), exportarPdf, leerListado,
                    QStringLiteral("under 1000 ms"))
           << ratio(QStringLiteral("project listing to PDF, %1 rows, against all pages held").arg(filas), exportarPdf,
                    listado, QStringLiteral("-"))
           << ratio(QStringLiteral("project listing layout, %1 rows (pages held)").arg(filas), maquetar, std::nullopt,
                    QStringLiteral("under 300 ms"))
           << ratio(QStringLiteral("project listing PDF writing, %1 rows (pages held)").arg(filas), escribir,
                    std::nullopt, QStringLiteral("under 500 ms"))
           << ratio(QStringLiteral("spreadsheet export, %1 rows").arg(FilasExcel), excel, leerExcel,
                    QStringLiteral("under 3000 ms"));
    return 0;
}
