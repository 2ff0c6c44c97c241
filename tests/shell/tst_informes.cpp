/*
 * Tests the reports and the spreadsheet exports from the query to the finished output. Each case
 * starts with a new program folder and database holding a few people, costs and projects, and
 * cleanup takes them down again. modInformes keeps one current report and one connection as shared
 * state, so the binding tests set the report, call conectar, run a binding procedure and then read
 * the bound rows. Export tests copy a template, let modExcel fill it and read the workbook back
 * from its zipped XML. Expected dialogs are scripted before the call that raises them.
 */
#include "base/modFunciones.h"
#include "database/basedatos.h"
#include "informes/consultasListados.h"
#include "informes/frmVisorCrystal.h"
#include "informes/modExcel.h"
#include "informes/modInformes.h"
#include "informes/plantillasExcel.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/report/formatters.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "platform/xlsx/workbooktemplate.h"
#include "tests/support/gui.h"
#include "tests/support/programfolder.h"
#include "tests/support/referencia.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/textopdf.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <memory>

#include <zip.h>

using consultasListados::Comparacion;
using consultasListados::FechaProyecto;
using consultasListados::FiltroProyectos;
using consultasListados::TipoArquitecto;
using platform::ui::Button;
using testsupport::ScopedDialogs;

// Lets the filter travel in a QVariant, which the test data table needs for its column and for
// QFETCH. It has to stand at global scope, ahead of those uses.
Q_DECLARE_METATYPE(consultasListados::FiltroProyectos)

namespace {

// A fixed date keeps the rendered pages equal to the stored reference texts whatever day the tests
// run.
const QDate FechaImpresion(2024, 3, 15);

// The cells of a workbook's first sheet, as a spreadsheet program reads them: text (shared or
// inline), numbers, and numbers whose style shows a date.
struct LibroLeido
{
    // Row number → column (0 = A) → value: QString, double or QDate.
    QMap<int, QMap<int, QVariant>> filas;
    // Empty after a good read; otherwise it says that the file did not open as a zip or that the
    // sheet's XML is broken.
    QString error;
};

// Reads one part of the archive whole. A missing part, one that cannot be opened and a short read
// all give an empty array, so callers cannot tell them apart from an empty part.
QByteArray leerParte(zip_t* zip, const char* nombre)
{
    const zip_int64_t indice = zip_name_locate(zip, nombre, 0);
    if (indice < 0)
        return {};
    zip_stat_t estado;
    zip_stat_init(&estado);
    zip_stat_index(zip, zip_uint64_t(indice), 0, &estado);
    zip_file_t* fichero = zip_fopen_index(zip, zip_uint64_t(indice), 0);
    if (!fichero)
        return {};
    // The buffer needs no initial value: it is returned only if the read filled it completely.
    QByteArray datos(qsizetype(estado.size), Qt::Uninitialized);
    const zip_int64_t leidos = zip_fread(fichero, datos.data(), estado.size);
    zip_fclose(fichero);
    return leidos == zip_int64_t(estado.size) ? datos : QByteArray();
}

// The style indices whose number format shows a date.
QSet<int> estilosDeFecha(const QByteArray& estilos)
{
    // formatos maps the id of a declared number format to its code. formatosDeEstilo holds the
    // format id of each cell style in document order, so a position in that list is the style
    // index that cells refer to.
    QHash<int, QString> formatos;
    QList<int> formatosDeEstilo;
    QXmlStreamReader xml(estilos);
    // xf elements also appear in other sections of the style sheet. Counting those would shift the
    // indices, so only the ones inside cellXfs are taken.
    bool enEstilosDeCelda = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
            formatos.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                            xml.attributes().value(QLatin1String("formatCode")).toString());
        else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs"))
            enEstilosDeCelda = true;
        else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            enEstilosDeCelda = false;
        else if (enEstilosDeCelda && xml.isStartElement() && xml.name() == QLatin1String("xf"))
            formatosDeEstilo.append(xml.attributes().value(QLatin1String("numFmtId")).toInt());
    }
    QSet<int> fechas;
    for (int estilo = 0; estilo < formatosDeEstilo.size(); ++estilo) {
        const int formato = formatosDeEstilo.at(estilo);
        // Format 14 is a built-in date format that a workbook can use without a numFmt entry, so
        // it is recognised by its number. Declared formats count as dates when their code contains
        // yy, as dd/mm/yyyy does.
        if (formato == 14 || formatos.value(formato).contains(QLatin1String("yy")))
            fechas.insert(estilo);
    }
    return fechas;
}

// Reads the letters of a cell reference as a base 26 number with A as 1, then makes it zero-based.
// A5 gives 1 - 1 = 0; AB12 gives 1 * 26 + 2 = 28, so column 27. The letters must be capitals, and
// a reference without letters gives -1.
int columnaDeReferencia(QStringView referencia)
{
    int columna = 0;
    for (const QChar c : referencia) {
        if (!c.isLetter())
            break;
        columna = columna * 26 + (c.unicode() - 'A' + 1);
    }
    return columna - 1;
}

// Loads the shared texts and date styles before walking the sheet, because a cell holds only an
// index into the first and a style number checked against the second. Only sheet1.xml is read.
LibroLeido leerLibro(const QString& ruta)
{
    LibroLeido libro;
    int codigo = 0;
    zip_t* zip = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY, &codigo);
    if (!zip) {
        libro.error = QStringLiteral("no es un zip: ") + ruta;
        return libro;
    }
    const QByteArray hoja = leerParte(zip, "xl/worksheets/sheet1.xml");
    const QByteArray compartidas = leerParte(zip, "xl/sharedStrings.xml");
    const QSet<int> fechas = estilosDeFecha(leerParte(zip, "xl/styles.xml"));
    // The parts have been copied into byte arrays by now, so the archive can go before they are
    // parsed. Discarding closes it without writing anything.
    zip_discard(zip);

    // Cells refer to shared texts by the position of their si element. One si may split its text
    // over several t elements, which are joined here so that the list keeps one entry per si. A
    // workbook without shared texts leaves the list empty.
    QStringList textos;
    QXmlStreamReader xmlTextos(compartidas);
    while (!xmlTextos.atEnd()) {
        xmlTextos.readNext();
        if (xmlTextos.isStartElement() && xmlTextos.name() == QLatin1String("si"))
            textos.append(QString());
        else if (xmlTextos.isStartElement() && xmlTextos.name() == QLatin1String("t") && !textos.isEmpty())
            textos.last() += xmlTextos.readElementText();
    }

    QXmlStreamReader xml(hoja);
    int fila = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            fila = xml.attributes().value(QLatin1String("r")).toInt();
            // The subscript creates the row even if it has no cells, so lastKey also counts empty
            // rows present in the sheet.
            libro.filas[fila];
        } else if (xml.name() == QLatin1String("c")) {
            const QXmlStreamAttributes atributos = xml.attributes();
            // The column comes from the cell's own reference, not from its position in the row,
            // because a sheet may leave out empty cells.
            const int columna = columnaDeReferencia(atributos.value(QLatin1String("r")));
            const QString tipo = atributos.value(QLatin1String("t")).toString();
            const bool conEstilo = atributos.hasAttribute(QLatin1String("s"));
            const int estilo = atributos.value(QLatin1String("s")).toInt();
            QString texto;
            // Walks only the children of this cell and stops at its end tag. The value comes from
            // v, or from is for inline text; other children, such as a formula, are skipped whole.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("v"))
                    texto = xml.readElementText();
                else if (xml.name() == QLatin1String("is"))
                    texto = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                else
                    xml.skipCurrentElement();
            }
            // Text types are decided before the style is looked at, so a text in a date-styled
            // cell stays text. Dates are stored as days counted from 30/12/1899: 39478 becomes
            // 31/01/2008. Whatever is left is read as a number.
            QVariant valor;
            if (tipo == QLatin1String("s"))
                valor = textos.value(texto.toInt());
            else if (tipo == QLatin1String("inlineStr") || tipo == QLatin1String("str"))
                valor = texto;
            else if (conEstilo && fechas.contains(estilo))
                valor = QDate(1899, 12, 30).addDays(texto.toLongLong());
            else
                valor = texto.toDouble();
            libro.filas[fila].insert(columna, valor);
        }
    }
    // A missing sheet part also ends here, since parsing an empty document stops with an error.
    if (xml.hasError())
        libro.error = xml.errorString();
    return libro;
}

// Turns the sparse cells of a row into a list of fixed length. Columns without a cell become
// invalid variants, so gaps take part in the comparison.
QVariantList filaComoLista(const QMap<int, QVariant>& celdas, int columnas)
{
    QVariantList fila;
    for (int columna = 0; columna < columnas; ++columna)
        fila.append(celdas.value(columna));
    return fila;
}

// Collects column A from the first data row down, in row order because the map is sorted. The
// title and headings are left out, and a row with nothing in that column adds an empty text.
QStringList columnaA(const LibroLeido& libro)
{
    QStringList textos;
    for (auto it = libro.filas.cbegin(); it != libro.filas.cend(); ++it) {
        if (it.key() >= platform::xlsx::FirstDataRow)
            textos.append(it.value().value(0).toString());
    }
    return textos;
}

// A log that does not exist reads as empty text, which is how tests check that nothing was
// reported.
QString textoDelLog()
{
    QFile log(modFunciones::carpetaPrograma() + QStringLiteral("Logs/Log.txt"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// Keeps the order of the rows; tests that do not care about order sort the result themselves.
QStringList clavesDe(const platform::db::Rows& filas, const QString& columna)
{
    QStringList claves;
    for (const platform::db::Row& fila : filas)
        claves.append(fila.text(columna));
    return claves;
}

// A report whose layout prints nothing: the binding tests only read what was bound to it.
std::unique_ptr<platform::report::Report> informeVacio()
{
    return std::make_unique<platform::report::Report>(
        platform::report::Layout::fromJson(R"({ "detail": { "height": 5 } })", QStringLiteral("vacio")));
}

// Counts only visible previews, so one that is closed but not yet deleted does not appear.
QList<frmVisorCrystal*> vistasVisibles()
{
    QList<frmVisorCrystal*> vistas;
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    for (QWidget* ventana : ventanas) {
        if (auto* vista = qobject_cast<frmVisorCrystal*>(ventana); vista && vista->isVisible())
            vistas.append(vista);
    }
    return vistas;
}

// The leading true switches the date filter on. fecha2 matters only for Entre and otherwise stays
// an invalid date.
FiltroProyectos porFecha(FechaProyecto fecha, Comparacion comparacion, QDate fecha1, QDate fecha2 = {})
{
    return {true, fecha, comparacion, fecha1, fecha2};
}

} // namespace

// Qt Test runs init and cleanup around every data row, not just around every function, so no row
// sees the database or the current report left by another.
class TestInformes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listadosEnlazanSusFilas_data();
    void listadosEnlazanSusFilas();
    void filtroDeProyectos_data();
    void filtroDeProyectos();
    void filtroDeProyectosConValoresEnlazados();
    void impresosEnlazanSuTablaDeImpresion_data();
    void impresosEnlazanSuTablaDeImpresion();
    void codigoDeImpresoDesconocido();
    void conexionDeInformesSeparadaYReabierta();
    void fallosSeRegistranYNoDetienenLaImpresion();
    void impresoSinDisenoFallaLimpiamente();

    void formatos_data();
    void formatos();
    void listadoDeProyectosEnVariasPaginasConGrupos();
    void listadoDeArquitectosPorTipo();
    void pdfDeListadoLegible();

    void columnasDeLasPlantillas_data();
    void columnasDeLasPlantillas();
    void excelPorTipo_data();
    void excelPorTipo();
    void excelNoTocaLasFilasDeLaPlantilla();
    void excelDeCuarentaMilFilas();
    void excelSinProgramaQueLoAbra();
    void excelSinLibro();

    void dosImpresionesSeguidasDejanUnaVista();
    void vistaImprimeConPreparacionYDialogo();
    void vistaQueNoPuedeMostrarElInforme();

private:
    // Usable only between init and cleanup, because it dereferences the connection that they
    // create and destroy. It is the tests' own connection, apart from the two that the program
    // manages.
    platform::db::Connection& datos() { return *m_datos; }
    void insertarPersonas();
    void insertarProyecto(const QString& numero, const QString& provincia, const QVariant& visado,
                          const QVariant& finObra, const QString& trabajo = QStringLiteral("Vivienda unifamiliar"));
    void prepararInforme(const QString& diseno);
    QString copiarPlantilla(const QString& tipo);

    // Declared before m_datos so that the connection is destroyed first and the folder holding its
    // database afterwards; cleanup keeps the same order.
    std::unique_ptr<testsupport::TemporaryProgramFolder> m_carpeta;
    std::unique_ptr<platform::db::Connection> m_datos;
};

void TestInformes::initTestCase()
{
    // The expected texts use Spanish separators, as in 1.234,50, so the locale is set here and not
    // taken from the machine.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    modInformes::registrarFormatos();
}

// The steps depend on each other: the folder has to exist before the program paths point into it,
// the database has to be created before it is opened, and the tables have to be there before rows
// are inserted.
void TestInformes::init()
{
    m_carpeta = std::make_unique<testsupport::TemporaryProgramFolder>("[Opciones]\r\ninicio=1\r\ncopia=0\r\n");
    QVERIFY(m_carpeta->isValid());
    modFunciones::establecerCarpetaPrograma(m_carpeta->path());
    QVERIFY(QDir().mkpath(m_carpeta->filePath(QStringLiteral("Datos"))));
    // The final slash is needed because the database name is appended to this path directly.
    modFunciones::rutaBD = m_carpeta->filePath(QStringLiteral("Datos/"));
    const QString fichero = modFunciones::rutaBD + modFunciones::nombreBaseDatos;
    database::crearBaseDeDatos(fichero);
    modFunciones::cadenaConexion = platform::db::connectionStringFor(fichero);
    m_datos = std::make_unique<platform::db::Connection>();
    m_datos->open(modFunciones::cadenaConexion);
    insertarPersonas();
    // The insertion order gives these projects the codes 1 to 4 that the tests expect. Between
    // them they have a missing end date, a missing visa date and a missing province, and several
    // dates fall exactly on the limits used by the filter tests.
    insertarProyecto(QStringLiteral("2008/001"), QStringLiteral("Barcelona"), QStringLiteral("2008-01-31"),
                     QStringLiteral("2009-06-30"));
    insertarProyecto(QStringLiteral("2008/002"), QStringLiteral("Girona"), QStringLiteral("2008-05-31"), QVariant());
    insertarProyecto(QStringLiteral("2008/003"), QStringLiteral("Barcelona"), QVariant(), QStringLiteral("2008-05-31"));
    insertarProyecto(QStringLiteral("2008/004"), QString(), QStringLiteral("2008-12-31"), QStringLiteral("2010-01-01"));
}

void TestInformes::cleanup()
{
    // The list is taken before any window closes, so closing them does not disturb the loop.
    const QList<frmVisorCrystal*> vistas = vistasVisibles();
    for (frmVisorCrystal* vista : vistas)
        vista->close();
    // Binding tests open no preview, so nothing else releases their report and connection. After a
    // closed preview this is a second call, which cerrar accepts.
    modInformes::cerrar();
    // Gives pending events, deferred window deletions among them, a chance to run while the
    // database and the folder still exist.
    QTest::qWait(0);
    // Connections go before the folder, since some platforms refuse to delete a database file that
    // is still open.
    modFunciones::conexion().close();
    m_datos.reset();
    m_carpeta.reset();
}

// Inserts the people that the listings and exports are compared with. The keys expected by the
// tests follow the insertion order, so a new person belongs at the end, and even then the lists
// for that category change.
void TestInformes::insertarPersonas()
{
    const QString otros = QStringLiteral(
        "INSERT INTO OTROS (Categoria, esS, NumColegiado, Nombre_Cli, Ape_Cli, NIF, \"Dirección_Cli\", cp, "
        "Municipio_Cli, Provincia_Cli, Tfno_Cli, Tfno_Cli1, TelMovil, Fax_Cli, Correo_Cli) VALUES (:Categoria, :esS, "
        ":Num, :Nombre, :Ape, :NIF, :Dir, :cp, :Mun, :Pro, :Tf, :Tf1, :Movil, :Fax, :Correo)");
    // Holds only the columns that differ between professionals; the insert below gives everyone
    // the same address, NIF and remaining contact details.
    struct Profesional
    {
        const char* categoria;
        QVariant esS;
        QVariant numero;
        const char* nombre;
        QVariant apellidos;
        QVariant telefono2;
    };
    // The third category is in lower case on purpose, to check that the architects' listing
    // ignores case. esS is 1 for the company, 0 for persons and Null for the contractor. Missing
    // surnames and second telephones are Null, which the exports must show as empty cells.
    const Profesional profesionales[] = {
        {"ARQUITECTO", 0, 1234, "Ana", QStringLiteral("García Ruiz"), QVariant()},
        {"ARQUITECTO", 1, 77, "Estudio Norte S.L.P.", QVariant(), QStringLiteral("937770000")},
        {"arquitecto", 0, 2001, "Luis", QStringLiteral("Álvarez Peña"), QVariant()},
        {"ARQUITECTO TECNICO", 0, 501, "Marta", QStringLiteral("López Vidal"), QVariant()},
        {"CONSTRUCTOR", QVariant(), QVariant(), "Construcciones Sol S.A.", QVariant(), QVariant()},
    };
    for (const Profesional& p : profesionales) {
        datos().execute(otros,
                        {{QStringLiteral(":Categoria"), QString::fromLatin1(p.categoria)},
                         {QStringLiteral(":esS"), p.esS},
                         {QStringLiteral(":Num"), p.numero},
                         {QStringLiteral(":Nombre"), QString::fromUtf8(p.nombre)},
                         {QStringLiteral(":Ape"), p.apellidos},
                         {QStringLiteral(":NIF"), QStringLiteral("12345678Z")},
                         {QStringLiteral(":Dir"), QStringLiteral("Calle Mayor, 1")},
                         {QStringLiteral(":cp"), QStringLiteral("08001")},
                         {QStringLiteral(":Mun"), QStringLiteral("Barcelona")},
                         {QStringLiteral(":Pro"), QStringLiteral("Barcelona")},
                         {QStringLiteral(":Tf"), QStringLiteral("931112233")},
                         {QStringLiteral(":Tf1"), p.telefono2},
                         {QStringLiteral(":Movil"), QStringLiteral("600111222")},
                         {QStringLiteral(":Fax"), QVariant()},
                         {QStringLiteral(":Correo"), QStringLiteral("estudio@ejemplo.es")}});
    }
    // Clients keep their second telephone in tf, whereas OTROS uses Tfno_Cli1. Fixed values are
    // written into the statement and only the three that vary are bound.
    const QString clientes = QStringLiteral(
        "INSERT INTO CLIENTES (Nombre_Cli, Ape_Cli, NIF, \"Dirección_Cli\", cp, Municipio_Cli, Provincia_Cli, "
        "Tfno_Cli, tf, TelMovil, Fax_Cli, Correo_Cli) VALUES (:Nombre, :Ape, 'B12345678', 'Avda. Diagonal, 100', "
        "'08019', 'Barcelona', 'Barcelona', '932223344', :tf, NULL, '932223345', NULL)");
    datos().execute(clientes,
                    {{QStringLiteral(":Nombre"), QStringLiteral("Pedro")},
                     {QStringLiteral(":Ape"), QStringLiteral("Sánchez Gil")},
                     {QStringLiteral(":tf"), QStringLiteral("912223344")}});
    // This client has neither surname nor second telephone, so the listing has to print the name
    // alone, without a comma.
    datos().execute(clientes,
                    {{QStringLiteral(":Nombre"), QStringLiteral("Inmobiliaria Río S.A.")},
                     {QStringLiteral(":Ape"), QVariant()},
                     {QStringLiteral(":tf"), QVariant()}});
    datos().execute(QStringLiteral("INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC) VALUES "
                                   "('1.1', 'Residencial', 'Vivienda unifamiliar aislada', 1.2, 1.05), "
                                   "('2.4', 'Residencial', 'Vivienda plurifamiliar', 1.1, 1), "
                                   "('10.1', 'Industrial', 'Nave industrial', 0.6, 0.7)"));
}

// Builds the reference from the last three digits of the number: 2008/001 gets REF-001. Dates are
// passed as ISO text or as an invalid variant, which is stored as Null, and an empty province
// becomes Null too.
void TestInformes::insertarProyecto(const QString& numero, const QString& provincia, const QVariant& visado,
                                    const QVariant& finObra, const QString& trabajo)
{
    datos().execute(QStringLiteral("INSERT INTO Proyectos_A (EXPNUM, EXPREF, Trabajo, Emplazamiento, Municipio, "
                                   "Provincia, CLINOM, EXPFV, EXPFFO) VALUES (:Num, :Ref, :Trabajo, 'Calle Sol, 3', "
                                   "'Sitges', :Provincia, 'Pedro Sánchez Gil', :Visado, :FinObra)"),
                    {{QStringLiteral(":Num"), numero},
                     {QStringLiteral(":Ref"), QStringLiteral("REF-") + numero.right(3)},
                     {QStringLiteral(":Trabajo"), trabajo},
                     {QStringLiteral(":Provincia"), provincia.isEmpty() ? QVariant() : QVariant(provincia)},
                     {QStringLiteral(":Visado"), visado},
                     {QStringLiteral(":FinObra"), finObra}});
}

// Leaves a report ready for a binding procedure, which the caller runs next. The report has to be
// created first, because the print date is set on the current one, and the connection has to be
// open before anything is bound.
void TestInformes::prepararInforme(const QString& diseno)
{
    modInformes::crearInforme(diseno);
    modInformes::informeActual()->setPrintDate(FechaImpresion);
    modInformes::conectar();
}

// Data sources.

void TestInformes::listadosEnlazanSusFilas_data()
{
    // listado is a position in the array of procedures of the test function, so both have to
    // change together.
    QTest::addColumn<int>("listado");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QStringList>("esperadas");

    // Codigo_Cli of OTROS: 1 Ana, 2 Estudio Norte (company), 3 Luis ("arquitecto"), 4 Marta (technical
    // architect), 5 the contractor.
    QTest::newRow("arquitectos: personas y sociedades, categoría sin distinguir mayúsculas")
        << 0 << "Codigo_Cli" << QStringList {"1", "2", "3"};
    QTest::newRow("arquitectos: solo personas") << 1 << "Codigo_Cli" << QStringList {"1", "3"};
    QTest::newRow("arquitectos: solo sociedades") << 2 << "Codigo_Cli" << QStringList {"2"};
    QTest::newRow("arquitectos técnicos") << 3 << "Codigo_Cli" << QStringList {"4"};
    QTest::newRow("contratistas") << 4 << "Codigo_Cli" << QStringList {"5"};
    QTest::newRow("clientes") << 5 << "Codigo_Cli" << QStringList {"1", "2"};
    // The keys are sorted as texts, which puts 10.1 before 2.4.
    QTest::newRow("costes de referencia") << 6 << "CODIGO" << QStringList {"1.1", "10.1", "2.4"};
    QTest::newRow("proyectos sin filtro") << 7 << "PryCod" << QStringList {"1", "2", "3", "4"};
}

void TestInformes::listadosEnlazanSusFilas()
{
    QFETCH(int, listado);
    QFETCH(QString, clave);
    QFETCH(QStringList, esperadas);

    // The order matches the listado numbers of the data rows. Calls that take a filter or rely on
    // a default argument are wrapped in lambdas, because the array holds functions without
    // parameters.
    const std::function<void()> procedimientos[] = {
        [] { modInformes::iniciarInforme_ListadoArquitectos(); },
        [] { modInformes::iniciarInforme_ListadoArquitectos(TipoArquitecto::Personas); },
        [] { modInformes::iniciarInforme_ListadoArquitectos(TipoArquitecto::Sociedades); },
        modInformes::iniciarInforme_ListadoAparejadores,
        modInformes::iniciarInforme_ListadoContratistas,
        modInformes::iniciarInforme_ListadoClientes,
        modInformes::iniciarInforme_CostesReferencia,
        [] { modInformes::iniciarInforme_ListadoProyectos(); },
    };
    // The binding procedures work on the current report and the open connection, so both are set
    // up before one is called.
    modInformes::informeActual() = informeVacio();
    modInformes::conectar();
    procedimientos[listado]();

    QStringList claves = clavesDe(modInformes::informeActual()->dataSource(), clave);
    claves.sort();
    QCOMPARE(claves, esperadas);
}

void TestInformes::filtroDeProyectos_data()
{
    QTest::addColumn<FiltroProyectos>("filtro");
    QTest::addColumn<QStringList>("esperados");

    // Projects: 1 visa 31/01/2008, end 30/06/2009; 2 visa 31/05/2008, no end; 3 no visa, end
    // 31/05/2008; 4 visa 31/12/2008, end 01/01/2010.
    const QDate mayo(2008, 5, 31);
    // The switch is off, so the other fields must be ignored. If they were applied, no project
    // would remain: the earliest end date is 31/05/2008 itself, and the comparison is strict.
    QTest::newRow("todos, aunque haya fechas")
        << FiltroProyectos {false, FechaProyecto::FinObra, Comparacion::Menor, mayo, {}}
        << QStringList {"1", "2", "3", "4"};
    QTest::newRow("= solo ese día") << porFecha(FechaProyecto::Visado, Comparacion::Igual, mayo) << QStringList {"2"};
    QTest::newRow(">") << porFecha(FechaProyecto::Visado, Comparacion::Mayor, mayo) << QStringList {"4"};
    // In SQL a comparison with Null is not true, so project 3, which has no visa date, stays out.
    // Project 2 falls on the limit and stays out as well.
    QTest::newRow("< no incluye proyectos sin fecha")
        << porFecha(FechaProyecto::Visado, Comparacion::Menor, mayo) << QStringList {"1"};
    QTest::newRow(">=") << porFecha(FechaProyecto::Visado, Comparacion::MayorOIgual, mayo) << QStringList {"2", "4"};
    QTest::newRow("<=") << porFecha(FechaProyecto::Visado, Comparacion::MenorOIgual, mayo) << QStringList {"1", "2"};
    // The limits are exactly the visa dates of projects 1 and 2, so leaving out either end would
    // lose a project.
    QTest::newRow("entre, ambos extremos incluidos")
        << porFecha(FechaProyecto::Visado, Comparacion::Entre, QDate(2008, 1, 31), mayo) << QStringList {"1", "2"};
    QTest::newRow("entre el mismo día") << porFecha(FechaProyecto::Visado, Comparacion::Entre, mayo, mayo)
                                        << QStringList {"2"};
    QTest::newRow("fin de obra anterior a 2009")
        << porFecha(FechaProyecto::FinObra, Comparacion::Menor, QDate(2009, 1, 1)) << QStringList {"3"};
    // Project 1 ends on 30/06/2009 and project 4 on 01/01/2010. Project 3 ended in 2008 and
    // project 2 has no end date.
    QTest::newRow("fin de obra entre 2009 y 2010")
        << porFecha(FechaProyecto::FinObra, Comparacion::Entre, QDate(2009, 1, 1), QDate(2010, 12, 31))
        << QStringList {"1", "4"};
}

void TestInformes::filtroDeProyectos()
{
    QFETCH(FiltroProyectos, filtro);
    QFETCH(QStringList, esperados);

    modInformes::informeActual() = informeVacio();
    modInformes::conectar();
    modInformes::iniciarInforme_ListadoProyectos(filtro);
    QStringList claves = clavesDe(modInformes::informeActual()->dataSource(), QStringLiteral("PryCod"));
    claves.sort();
    QCOMPARE(claves, esperados);

    // The spreadsheet export of the same choice holds the same projects.
    const QString libro = copiarPlantilla(QStringLiteral("PROYECTOS_A"));
    ScopedDialogs dialogos;
    dialogos->expectOpenDocument(platform::ui::DocumentOpened, libro);
    modExcel::escribirExcel(libro, QStringLiteral("PROYECTOS_A"), filtro);
    QStringList expedientes = columnaA(leerLibro(libro));
    expedientes.sort();
    // Turns project codes into file numbers, so code 2 becomes 2008/002. This holds for the four
    // projects from init, whose codes have one digit and follow their numbers.
    QStringList esperadosEnLibro;
    for (const QString& clave : std::as_const(esperados))
        esperadosEnLibro.append(QStringLiteral("2008/00") + clave);
    QCOMPARE(expedientes, esperadosEnLibro);
}

// Compares the statement and its parameters separately, which shows that dates are bound as ISO
// texts and not written into the SQL, and that FinObra selects the EXPFFO column.
void TestInformes::filtroDeProyectosConValoresEnlazados()
{
    const consultasListados::Consulta entre = consultasListados::proyectos(
        porFecha(FechaProyecto::FinObra, Comparacion::Entre, QDate(2008, 1, 1), QDate(2008, 12, 31)));
    QCOMPARE(entre.sql, QStringLiteral("SELECT * FROM Proyectos_A WHERE EXPFFO BETWEEN :Fecha1 AND :Fecha2"));
    const platform::db::Params esperados {{QStringLiteral(":Fecha1"), QStringLiteral("2008-01-01")},
                                          {QStringLiteral(":Fecha2"), QStringLiteral("2008-12-31")}};
    QCOMPARE(entre.parametros, esperados);

    const consultasListados::Consulta sociedades = consultasListados::arquitectos(TipoArquitecto::Sociedades);
    QCOMPARE(sociedades.sql, QStringLiteral("SELECT * FROM OTROS WHERE UCASE(Categoria) = :Categoria AND esS <> :EsS"));

    // An invalid date binds Null, which no project matches (an empty text would match every date).
    modInformes::informeActual() = informeVacio();
    modInformes::conectar();
    modInformes::iniciarInforme_ListadoProyectos(porFecha(FechaProyecto::Visado, Comparacion::Mayor, QDate()));
    QCOMPARE(modInformes::informeActual()->dataSource().size(), 0);
}

void TestInformes::impresosEnlazanSuTablaDeImpresion_data()
{
    // filas is the number of rows bound to the main report, and subinformes the numbers for
    // Subreport1 to Subreport3, where 0 means that nothing was bound.
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QList<int>>("subinformes");

    // Each print table holds a different number of rows (see the test).
    QTest::newRow("A1") << "A1" << 2 << QList<int> {0, 0, 0};
    QTest::newRow("A2") << "A2" << 3 << QList<int> {0, 0, 0};
    QTest::newRow("A3") << "A3" << 4 << QList<int> {0, 0, 0};
    QTest::newRow("A4") << "A4" << 5 << QList<int> {0, 0, 0};
    QTest::newRow("A5") << "A5" << 6 << QList<int> {0, 0, 0};
    // The main row comes from B1B3B4, and the subreport takes only the three lines of invoice 7,
    // not the one of invoice 8.
    QTest::newRow("B1 con las líneas de su factura") << "B1" << 1 << QList<int> {3, 0, 0};
    // Both impresos read the two rows of A1B2, which is why their counts agree.
    QTest::newRow("B2 comparte la tabla de A1") << "B2" << 2 << QList<int> {0, 0, 0};
    QTest::newRow("B3 sin subinforme") << "B3" << 1 << QList<int> {0, 0, 0};
    QTest::newRow("B4") << "B4" << 7 << QList<int> {0, 0, 0};
    QTest::newRow("CFO") << "CFO" << 8 << QList<int> {0, 0, 0};
    QTest::newRow("CSS") << "CSS" << 9 << QList<int> {0, 0, 0};
    QTest::newRow("CERTIFICADO") << "CERTIFICADO" << 10 << QList<int> {0, 0, 0};
    // Two rows are put in DirectoresObra_Tmp and one in CoordinadoresSS_Tmp, which gives the 2 and
    // the 1; the second subreport finds no rows.
    QTest::newRow("CDC con sus tres subinformes, uno vacío") << "CDC" << 11 << QList<int> {2, 0, 1};
}

void TestInformes::impresosEnlazanSuTablaDeImpresion()
{
    QFETCH(QString, codigo);
    QFETCH(int, filas);
    QFETCH(QList<int>, subinformes);

    // The count shows which table was bound: reading A3 for A2 would give 4 rows where 3 are
    // expected. B1B3B4 is not in the list because it gets its single row further down.
    const std::pair<const char*, int> tablas[] = {
        {"A1B2", 2},
        {"A2", 3},
        {"A3", 4},
        {"A4", 5},
        {"A5", 6},
        {"B4", 7},
        {"FinObra", 8},
        {"COORDINADOR_SEGURIDAD_Y_SALUD", 9},
        {"CERTIFICADO", 10},
        {"COMUNICADO_DIRECCION_Y_COORDINADOR", 11},
        {"DirectoresObra_Tmp", 2},
        {"CoordinadoresSS_Tmp", 1},
    };
    for (const auto& [tabla, cuantas] : tablas) {
        // Only the number of rows matters here, so each one takes the defaults of its table.
        const QString sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QString::fromLatin1(tabla));
        for (int i = 0; i < cuantas; ++i)
            datos().execute(sql);
    }
    // The invoice being printed is number 7; invoice 8 has lines of its own.
    datos().execute(QStringLiteral("INSERT INTO B1B3B4 (NUMFAC, Id_Factura) VALUES ('7/2024', 7)"));
    // The line of invoice 8 is placed among those of invoice 7. A subreport that took the first
    // rows without filtering by Id_Factura would therefore pick it up.
    for (const auto& [factura, concepto] : {std::pair {7, "Proyecto básico"}, std::pair {8, "Otra factura"},
                                            std::pair {7, "Proyecto de ejecución"}, std::pair {7, "Dirección"}})
        datos().execute(
            QStringLiteral("INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (:F, :C, 1)"),
            {{QStringLiteral(":F"), factura}, {QStringLiteral(":C"), QString::fromUtf8(concepto)}});

    modInformes::informeActual() = informeVacio();
    modInformes::conectar();
    modInformes::iniciarInforme_Impreso(codigo);

    const platform::report::Report& informe = *modInformes::informeActual();
    QCOMPARE(informe.dataSource().size(), filas);
    // All three subreports are checked for every code, so one bound to an impreso that should not
    // have it is noticed too.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(informe.subreportDataSource(QStringLiteral("Subreport%1").arg(i + 1)).size(), subinformes.at(i));
    // The list is not sorted here: the lines have to come out in the order in which they were
    // entered.
    if (codigo == QLatin1String("B1"))
        QCOMPARE(clavesDe(informe.subreportDataSource(QStringLiteral("Subreport1")), QStringLiteral("Concepto")),
                 (QStringList {"Proyecto básico", "Proyecto de ejecución", "Dirección"}));
}

// Codes are case-sensitive: a2 is not A2. The row in A2 is there so that a loose match would bind
// something; instead the error is shown and logged, and the report stays without rows.
void TestInformes::codigoDeImpresoDesconocido()
{
    datos().execute(QStringLiteral("INSERT INTO A2 DEFAULT VALUES"));
    modInformes::informeActual() = informeVacio();
    modInformes::conectar();
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("iniciarInforme_Impreso"));
    modInformes::iniciarInforme_Impreso(QStringLiteral("a2"));
    QCOMPARE(modInformes::informeActual()->dataSource().size(), 0);
    QVERIFY(textoDelLog().contains(QStringLiteral("Procedimiento: iniciarInforme_Impreso")));
}

void TestInformes::conexionDeInformesSeparadaYReabierta()
{
    modInformes::conectar();
    QVERIFY(modInformes::conexionInformes().isOpen());
    QVERIFY(&modInformes::conexionInformes() != &modFunciones::conexion());
    // Opening the reports' connection must leave the program's general one closed.
    QVERIFY(!modFunciones::conexion().isOpen());

    // conectar on an open connection closes it and opens it again.
    modInformes::conectar();
    QVERIFY(modInformes::conexionInformes().isOpen());

    modInformes::cerrar();
    QVERIFY(!modInformes::conexionInformes().isOpen());
    QVERIFY(!modInformes::informeActual());
    // Closing twice has to pass silently; the empty log below shows that neither call reported an
    // error.
    modInformes::cerrar();
    QVERIFY(textoDelLog().isEmpty());
}

void TestInformes::fallosSeRegistranYNoDetienenLaImpresion()
{
    // Without the database the connection fails, then the listing fails on the closed connection:
    // each reports its own error, and the preview still opens, with nothing bound.
    modFunciones::rutaBD = m_carpeta->filePath(QStringLiteral("NoExiste/"));
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: conectar"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: iniciarInforme_ListadoClientes"));
    // mostrarInforme receives the layout, the window title and the procedure that binds the rows.
    // The two messages are scripted in the order in which it connects and binds.
    QVERIFY(modInformes::mostrarInforme(QStringLiteral("crListadoClientes"), QStringLiteral("Listado de clientes"),
                                        modInformes::iniciarInforme_ListadoClientes));
    QVERIFY(frmVisorCrystal::abierto());
    QCOMPARE(modInformes::informeActual()->dataSource().size(), 0);
    // A report without rows still gives one page, unlike a layout that cannot be rendered, which
    // gives none.
    QCOMPARE(frmVisorCrystal::abierto()->pageCount(), 1);
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestInformes::impresoSinDisenoFallaLimpiamente()
{
    // The impreso layouts come with their windows; until then a print reports the missing layout.
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("crImpresoA2"));
    QVERIFY(!modInformes::mostrarImpreso(QStringLiteral("crImpresoA2"), QStringLiteral("A2"),
                                         QStringLiteral("Presentación de documentos")));
    QVERIFY(!frmVisorCrystal::abierto());
    QVERIFY(!modInformes::informeActual());

    // The failed print left no current report, so calling the binding procedure on its own has to
    // report an error instead of using a null pointer.
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: iniciarInforme_Impreso"));
    modInformes::iniciarInforme_Impreso(QStringLiteral("A2"));
    QVERIFY(textoDelLog().contains(QStringLiteral("Formulario: modInformes")));
}

// Layouts.

void TestInformes::formatos_data()
{
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("texto");

    QTest::newRow("importe") << "#,##0.00" << QVariant(1234.5) << "1.234,50";
    // In binary, -1.005 lies slightly nearer to zero than it is written, so rounding the exact
    // stored value would give -1,00. The expected -1,01 requires rounding the decimal figure as a
    // person reads it.
    QTest::newRow("importe negativo redondeado") << "#,##0.00" << QVariant(-1.005) << "-1,01";
    QTest::newRow("entero") << "#,##0.00" << QVariant(qlonglong(1234567)) << "1.234.567,00";
    // Amounts may arrive as text with Spanish separators: 1.234,5 is read as a number and written
    // again with two decimals. Text that is not a number, such as s/n in the next row, passes
    // through unchanged.
    QTest::newRow("importe guardado como texto") << "#,##0.00" << QVariant(QStringLiteral("1.234,5")) << "1.234,50";
    QTest::newRow("texto que no es número") << "#,##0.00" << QVariant(QStringLiteral("s/n")) << "s/n";
    QTest::newRow("coeficiente") << "#,##0.0000" << QVariant(1.05) << "1,0500";
    // Project dates reach the formatter as ISO text from the database, so the format has to accept
    // that as well as a real date. A text already in day, month, year order stays as it is.
    QTest::newRow("fecha de proyecto") << "dd/mm/yyyy" << QVariant(QStringLiteral("2008-01-31")) << "31/01/2008";
    QTest::newRow("fecha") << "dd/mm/yyyy" << QVariant(QDate(2024, 2, 29)) << "29/02/2024";
    QTest::newRow("fecha ya escrita") << "dd/mm/yyyy" << QVariant(QStringLiteral("31/05/2008")) << "31/05/2008";
}

void TestInformes::formatos()
{
    QFETCH(QString, formato);
    QFETCH(QVariant, valor);
    QFETCH(QString, texto);

    const platform::report::ValueFormat* funcion = platform::report::formatters().format(formato);
    // The registry returns a pointer, so an unregistered format is caught here before it is
    // dereferenced.
    QVERIFY(funcion);
    QCOMPARE((*funcion)(valor), texto);
}

void TestInformes::listadoDeProyectosEnVariasPaginasConGrupos()
{
    const QString largo = QStringLiteral("Rehabilitación integral de edificio plurifamiliar entre medianeras con "
                                         "local comercial en planta baja y aparcamiento");
    // Mixes the cases that the layout has to handle. With i = 9 the province is missing, because
    // that test comes before the one for Girona. With i = 7 the long text is used, the province is
    // Barcelona and the end date is 1 January 2012 plus 35 days, 5 February. Every fourth project
    // has no end date.
    for (int i = 0; i < 40; ++i) {
        const QString provincia
            = i % 10 == 9 ? QString() : (i % 3 == 0 ? QStringLiteral("Girona") : QStringLiteral("Barcelona"));
        const QVariant finObra
            = i % 4 == 0 ? QVariant() : QVariant(QDate(2012, 1, 1).addDays(i * 5).toString(Qt::ISODate));
        insertarProyecto(QStringLiteral("2010/%1").arg(i + 1, 3, 10, QLatin1Char('0')), provincia,
                         QDate(2010, 1, 1).addDays(i * 9).toString(Qt::ISODate), finObra,
                         i % 7 == 0 ? largo : QStringLiteral("Vivienda unifamiliar %1").arg(i + 1));
    }
    prepararInforme(QStringLiteral("crListadoProyectos"));
    modInformes::iniciarInforme_ListadoProyectos();
    const platform::report::PageModel paginas = modInformes::informeActual()->render();
    // Checked apart from the reference, so that the case cannot lose its page breaks unnoticed if
    // the layout or the data shrink.
    QVERIFY(paginas.pages.size() >= 2);
    testsupport::compararConReferencia(QFINDTESTDATA("data"), QDir::currentPath(),
                                       QStringLiteral("crListadoProyectos.txt"), paginas.dump());
}

void TestInformes::listadoDeArquitectosPorTipo()
{
    // Uses the call without a type, so persons and companies both appear in the pages compared
    // with the reference.
    prepararInforme(QStringLiteral("crListadoArquitectos"));
    modInformes::iniciarInforme_ListadoArquitectos();
    testsupport::compararConReferencia(QFINDTESTDATA("data"), QDir::currentPath(),
                                       QStringLiteral("crListadoArquitectos.txt"),
                                       modInformes::informeActual()->render().dump());
}

void TestInformes::pdfDeListadoLegible()
{
    const QString pdf = m_carpeta->filePath(QStringLiteral("ListadoDeClientes.pdf"));
    // The export creates its own report, so there is no chance to fix its print date as
    // prepararInforme does; the text is therefore compared with today's date.
    modInformes::exportarInformePdf(QStringLiteral("crListadoClientes"), QStringLiteral("Listado de clientes"),
                                    modInformes::iniciarInforme_ListadoClientes, pdf);

    const testsupport::TextoPdf lectura = testsupport::leerTextoPdf(pdf, {QStringLiteral("-layout")});
    QVERIFY2(lectura.leido, qPrintable(lectura.error));
    const QString& texto = lectura.texto;
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Runs of spaces and line breaks are collapsed before searching, so the expected texts do not
    // depend on how far apart the PDF reader sets the columns. The telephone line checks that its
    // three parts are joined in order.
    for (const QString& esperado :
         {QStringLiteral("Listado de clientes"), QStringLiteral("Fecha: ") + hoy, QStringLiteral("Sánchez Gil, Pedro"),
          QStringLiteral("Inmobiliaria Río S.A."), QStringLiteral("Tel.: 932223344 Tel. 2: 912223344 Fax: 932223345"),
          QStringLiteral("Avda. Diagonal, 100"), QStringLiteral("Total de clientes: 2"),
          QStringLiteral("Página 1 de 1")})
        QVERIFY2(texto.simplified().contains(esperado),
                 qPrintable(esperado + QStringLiteral(" no está en:\n") + texto));
}

// Spreadsheet export.

QString TestInformes::copiarPlantilla(const QString& tipo)
{
    const QString carpetaPlantillas = m_carpeta->filePath(QStringLiteral("Excel"));
    const plantillasExcel::Plantilla* plantilla = plantillasExcel::plantillaDeTipo(tipo);
    if (!plantilla)
        return {};
    const QString origen = QDir(carpetaPlantillas).filePath(plantilla->fichero);
    // The templates are written once per program folder, and later calls within the same test
    // reuse them.
    if (!QFile::exists(origen))
        plantillasExcel::escribirPlantillas(carpetaPlantillas);
    const QString destino = m_carpeta->filePath(plantilla->listado);
    // QFile::copy does not overwrite, so a listing left by an earlier call has to be removed
    // first.
    QFile::remove(destino);
    QFile::copy(origen, destino);
    return destino;
}

void TestInformes::columnasDeLasPlantillas_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<QStringList>("campos");

    // The order matters, because a field's position decides its column in the sheet. Contractors
    // further down lack NumColegiado, and clients use tf where professionals have Tfno_Cli1.
    const QStringList profesionales {"Nombre_Cli", "Ape_Cli",       "NIF",           "NumColegiado", "Dirección_Cli",
                                     "cp",         "Municipio_Cli", "Provincia_Cli", "Tfno_Cli",     "Tfno_Cli1",
                                     "TelMovil",   "Fax_Cli",       "Correo_Cli"};
    QTest::newRow("arquitectos") << "ARQUITECTOS"
                                 << "Plantilla_ListadoArquitectos.xlsx" << profesionales;
    QTest::newRow("coordinadores, como arquitectos") << "COORDINADOR_SS"
                                                     << "Plantilla_ListadoArquitectos.xlsx" << profesionales;
    QTest::newRow("arquitectos técnicos") << "APAREJADORES"
                                          << "Plantilla_ListadoArquitectosTecnicos.xlsx" << profesionales;
    QTest::newRow("contratistas") << "CONTRATISTAS"
                                  << "Plantilla_ListadoContratistas.xlsx"
                                  << QStringList {"Nombre_Cli", "Ape_Cli",       "NIF",           "Dirección_Cli",
                                                  "cp",         "Municipio_Cli", "Provincia_Cli", "Tfno_Cli",
                                                  "Tfno_Cli1",  "TelMovil",      "Fax_Cli",       "Correo_Cli"};
    QTest::newRow("clientes") << "CLIENTES"
                              << "Plantilla_ListadoClientes.xlsx"
                              << QStringList {"Nombre_Cli", "Ape_Cli",       "NIF",           "Dirección_Cli",
                                              "cp",         "Municipio_Cli", "Provincia_Cli", "Tfno_Cli",
                                              "tf",         "TelMovil",      "Fax_Cli",       "Correo_Cli"};
    QTest::newRow("proyectos") << "PROYECTOS_A"
                               << "Plantilla_ListadoProyectos.xlsx"
                               << QStringList {"EXPNUM",    "EXPREF", "Trabajo", "Emplazamiento", "Municipio",
                                               "Provincia", "CLINOM", "EXPFV",   "EXPFFO"};
}

void TestInformes::columnasDeLasPlantillas()
{
    QFETCH(QString, tipo);
    QFETCH(QString, fichero);
    QFETCH(QStringList, campos);

    const plantillasExcel::Plantilla* plantilla = plantillasExcel::plantillaDeTipo(tipo);
    QVERIFY(plantilla);
    QCOMPARE(plantilla->fichero, fichero);
    QStringList deLaPlantilla;
    QStringList encabezados;
    for (const plantillasExcel::Columna& columna : plantilla->columnas) {
        deLaPlantilla.append(columna.campo);
        encabezados.append(columna.encabezado);
    }
    QCOMPARE(deLaPlantilla, campos);

    // The workbook carries the title in row 1 and one heading per column in row 5.
    const LibroLeido libro = leerLibro(copiarPlantilla(tipo));
    QVERIFY2(libro.error.isEmpty(), qPrintable(libro.error));
    QCOMPARE(libro.filas.value(1).value(0).toString(), plantilla->titulo);
    QStringList enLaFila5;
    // The map yields its values in column order, so a missing, extra or misplaced heading makes
    // the lists differ.
    for (const QVariant& valor : libro.filas.value(5))
        enLaFila5.append(valor.toString());
    QCOMPARE(enLaFila5, encabezados);
    // The template must end above the first data row, or its own contents would mix with the
    // exported rows.
    QVERIFY(libro.filas.lastKey() < platform::xlsx::FirstDataRow);
}

void TestInformes::excelPorTipo_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("columnaA");
    QTest::addColumn<QVariantList>("primeraFila");

    // Numbers come back from the sheet as double, hence 1234.0. The postcode is expected as text,
    // which keeps the zero of 08001. The invalid variants stand for cells that are empty: here the
    // second telephone and the fax.
    const QVariantList ana {"Ana",       "García Ruiz", "12345678Z",         1234.0,      "Calle Mayor, 1",
                            "08001",     "Barcelona",   "Barcelona",         "931112233", QVariant(),
                            "600111222", QVariant(),    "estudio@ejemplo.es"};
    QTest::newRow("arquitectos") << "ARQUITECTOS" << QStringList {"Ana", "Estudio Norte S.L.P.", "Luis"} << ana;
    QTest::newRow("autores, como arquitectos")
        << "ARQUITECTOS_AUTORES" << QStringList {"Ana", "Estudio Norte S.L.P.", "Luis"} << ana;
    QTest::newRow("solo personas") << "ARQUITECTOS_SIMPLE" << QStringList {"Ana", "Luis"} << ana;
    QTest::newRow("solo sociedades, sin apellidos") << "ARQUITECTOS_SOCIEDAD" << QStringList {"Estudio Norte S.L.P."}
                                                    << QVariantList {"Estudio Norte S.L.P.",
                                                                     QVariant(),
                                                                     "12345678Z",
                                                                     77.0,
                                                                     "Calle Mayor, 1",
                                                                     "08001",
                                                                     "Barcelona",
                                                                     "Barcelona",
                                                                     "931112233",
                                                                     "937770000",
                                                                     "600111222",
                                                                     QVariant(),
                                                                     "estudio@ejemplo.es"};
    QTest::newRow("arquitectos técnicos")
        << "APAREJADORES" << QStringList {"Marta"}
        << QVariantList {"Marta",     "López Vidal", "12345678Z",         501.0,       "Calle Mayor, 1",
                         "08001",     "Barcelona",   "Barcelona",         "931112233", QVariant(),
                         "600111222", QVariant(),    "estudio@ejemplo.es"};
    // One column fewer than for the other professionals: the address follows the NIF directly. The
    // contractor's name fills the first column and the surname stays empty.
    QTest::newRow("contratistas, sin número de colegiado") << "CONTRATISTAS" << QStringList {"Construcciones Sol S.A."}
                                                           << QVariantList {"Construcciones Sol S.A.",
                                                                            QVariant(),
                                                                            "12345678Z",
                                                                            "Calle Mayor, 1",
                                                                            "08001",
                                                                            "Barcelona",
                                                                            "Barcelona",
                                                                            "931112233",
                                                                            QVariant(),
                                                                            "600111222",
                                                                            QVariant(),
                                                                            "estudio@ejemplo.es"};
    QTest::newRow("clientes, con su segundo teléfono en tf")
        << "CLIENTES" << QStringList {"Pedro", "Inmobiliaria Río S.A."}
        << QVariantList {"Pedro",     "Sánchez Gil", "B12345678", "Avda. Diagonal, 100",
                         "08019",     "Barcelona",   "Barcelona", "932223344",
                         "912223344", QVariant(),    "932223345", QVariant()};
    // The last two values are QDate, so the exporter has to write day numbers with a date style;
    // an ISO text in the cell would fail the comparison.
    QTest::newRow("proyectos, con fechas de verdad")
        << "PROYECTOS_A" << QStringList {"2008/001", "2008/002", "2008/003", "2008/004"}
        << QVariantList {"2008/001",  "REF-001",           "Vivienda unifamiliar", "Calle Sol, 3",    "Sitges",
                         "Barcelona", "Pedro Sánchez Gil", QDate(2008, 1, 31),     QDate(2009, 6, 30)};
}

void TestInformes::excelPorTipo()
{
    QFETCH(QString, tipo);
    QFETCH(QStringList, columnaA);
    QFETCH(QVariantList, primeraFila);

    const QString libro = copiarPlantilla(tipo);
    ScopedDialogs dialogos;
    // The workbook must be opened under exactly the path it was written to.
    dialogos->expectOpenDocument(platform::ui::DocumentOpened, libro);
    modExcel::escribirExcel(libro, tipo);
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(!modFunciones::conexion().isOpen());

    const LibroLeido leido = leerLibro(libro);
    QVERIFY2(leido.error.isEmpty(), qPrintable(leido.error));
    // The global qualifier is needed because the fetched variable of the same name hides the
    // helper function.
    QCOMPARE(::columnaA(leido), columnaA);
    // Reads one column more than expected and requires it to be empty, so an extra exported column
    // does not go unnoticed.
    QCOMPARE(filaComoLista(leido.filas.value(platform::xlsx::FirstDataRow), int(primeraFila.size()) + 1),
             primeraFila + QVariantList {QVariant()});
}

void TestInformes::excelNoTocaLasFilasDeLaPlantilla()
{
    const QString libro = copiarPlantilla(QStringLiteral("PROYECTOS_A"));
    // Read before the export, because the same file is then filled in place.
    const LibroLeido plantilla = leerLibro(libro);
    ScopedDialogs dialogos;
    dialogos->expectOpenDocument(platform::ui::DocumentOpened);
    modExcel::escribirExcel(libro, QStringLiteral("PROYECTOS_A"));
    const LibroLeido lleno = leerLibro(libro);
    for (int fila = 1; fila < platform::xlsx::FirstDataRow; ++fila)
        QCOMPARE(lleno.filas.value(fila), plantilla.filas.value(fila));
    // Four projects take four rows, from the first data row, 6, to row 9. A larger last key would
    // mean that stray rows were written.
    QCOMPARE(lleno.filas.lastKey(), platform::xlsx::FirstDataRow + 3);

    // Project 2 has no end-of-works date, project 3 no visa date: those cells stay empty.
    QCOMPARE(lleno.filas.value(7).value(7), QVariant(QDate(2008, 5, 31)));
    // Counting from 0, column 7 is EXPFV, column 8 EXPFFO and column 5 the province. contains is
    // used because the cell has to be absent, not merely hold an empty value.
    QVERIFY(!lleno.filas.value(7).contains(8));
    QVERIFY(!lleno.filas.value(8).contains(7));
    QCOMPARE(lleno.filas.value(9).value(5), QVariant());
}

void TestInformes::excelDeCuarentaMilFilas()
{
    constexpr int Filas = 40000;
    {
        // A single transaction avoids a commit per row, which would make 40000 inserts very slow.
        // The block ends it before the export reads the table through another connection.
        platform::db::Transaction transaccion(datos());
        for (int i = 0; i < Filas; ++i)
            datos().execute(QStringLiteral("INSERT INTO CLIENTES (Nombre_Cli, Ape_Cli, cp) VALUES (:N, 'Pérez', :cp)"),
                            {{QStringLiteral(":N"), QStringLiteral("Cliente %1").arg(i)},
                             {QStringLiteral(":cp"), QStringLiteral("0%1").arg(i % 10000, 4, 10, QLatin1Char('0'))}});
        transaccion.commit();
    }
    const QString libro = copiarPlantilla(QStringLiteral("CLIENTES"));
    ScopedDialogs dialogos;
    dialogos->expectOpenDocument(platform::ui::DocumentOpened);
    modExcel::escribirExcel(libro, QStringLiteral("CLIENTES"));
    QVERIFY(dialogos->verifyAllConsumed());

    const LibroLeido leido = leerLibro(libro);
    // The two clients from init come first, so the last row is 6 + 40000 + 2 - 1 = 40007.
    const int ultima = platform::xlsx::FirstDataRow + Filas + 2 - 1;
    QCOMPARE(leido.filas.lastKey(), ultima);
    QCOMPARE(leido.filas.value(ultima).value(0).toString(), QStringLiteral("Cliente %1").arg(Filas - 1));
    // The last client has i = 39999, and 39999 % 10000 = 9999 gives the postcode 09999. Its
    // leading zero survives only if the cell is written as text.
    QCOMPARE(leido.filas.value(ultima).value(4), QVariant(QStringLiteral("09999")));
}

void TestInformes::excelSinProgramaQueLoAbra()
{
    const QString libro = copiarPlantilla(QStringLiteral("CLIENTES"));
    ScopedDialogs dialogos;
    dialogos->expectOpenDocument(platform::ui::DocumentNoProgram, libro);
    // The message says what happened: the workbook exists, only no program can show it.
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("El listado se ha creado en el fichero '%1', pero no se ha podido abrir "
                                           "porque no tiene instalado en su equipo ningún programa de hojas de "
                                           "cálculo.\r\nPor favor, instale uno para ver el listado.")
                                .arg(QDir::toNativeSeparators(libro)));
    modExcel::escribirExcel(libro, QStringLiteral("CLIENTES"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().constFirst().title, QStringLiteral("Aviso"));
    QCOMPARE(dialogos->shown().constFirst().icon, platform::ui::Icon::Exclamation);
    // Lacking a spreadsheet program is a warning to the user and not a failure of the export, so
    // nothing goes into the log.
    QVERIFY(textoDelLog().isEmpty());
    // The workbook was written all the same.
    QCOMPARE(columnaA(leerLibro(libro)).size(), 2);
}

void TestInformes::excelSinLibro()
{
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: escribirExcel"));
    modExcel::escribirExcel(m_carpeta->filePath(QStringLiteral("NoExiste.xlsx")), QStringLiteral("CLIENTES"));
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(textoDelLog().contains(QStringLiteral("Formulario: modExcel")));
    // The connection has to be closed after a failed export as well as after a good one.
    QVERIFY(!modFunciones::conexion().isOpen());

    // An unknown list type is reported; the copy of the template is still shown, untouched.
    const QString libro = copiarPlantilla(QStringLiteral("CLIENTES"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: escribirExcel"));
    dialogos->expectOpenDocument(platform::ui::DocumentOpened, libro);
    // List types are case-sensitive, so clientes is unknown although CLIENTES exists.
    modExcel::escribirExcel(libro, QStringLiteral("clientes"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(columnaA(leerLibro(libro)), QStringList());
}

// Preview window.

void TestInformes::dosImpresionesSeguidasDejanUnaVista()
{
    QVERIFY(modInformes::mostrarInforme(QStringLiteral("crListadoClientes"), QStringLiteral("Listado de clientes"),
                                        modInformes::iniciarInforme_ListadoClientes));
    // A QPointer turns null when its window is deleted, which lets the test notice the end of the
    // first preview without touching a dangling pointer.
    QPointer<frmVisorCrystal> primera = frmVisorCrystal::abierto();
    QVERIFY(primera);
    QVERIFY(primera->isVisible());
    QVERIFY(primera->pageModel().dump().contains(QStringLiteral("Sánchez Gil, Pedro")));

    QVERIFY(modInformes::mostrarInforme(QStringLiteral("crListadoContratistas"),
                                        QStringLiteral("Listado de contratistas"),
                                        modInformes::iniciarInforme_ListadoContratistas));
    // The old preview is deleted from the event loop, not inside the call, so the check is
    // repeated until it holds.
    QTRY_VERIFY(!primera);
    QCOMPARE(vistasVisibles().size(), 1);
    frmVisorCrystal* vista = vistasVisibles().constFirst();
    QCOMPARE(vista, frmVisorCrystal::abierto());
    QCOMPARE(vista->objectName(), QStringLiteral("frmVisorCrystal"));
    QCOMPARE(vista->windowTitle(), QStringLiteral("Listado de contratistas"));
    QVERIFY(!vista->parentWidget());
    QVERIFY(vista->isMaximized());
    QVERIFY(!vista->windowIcon().isNull());
    const auto* imprimir = vista->findChild<QAction*>(QStringLiteral("actionPrint"));
    QVERIFY(imprimir);
    QVERIFY(!imprimir->icon().isNull());
    QVERIFY(vista->findChild<QPrintPreviewWidget*>(QStringLiteral("CRViewer91")));
    const QString mostrado = vista->pageModel().dump();
    QVERIFY(mostrado.contains(QStringLiteral("Construcciones Sol S.A.")));
    QVERIFY(!mostrado.contains(QStringLiteral("Pedro")));
    // Closing the first preview releases the shared report and connection. That must not happen to
    // those of the second, which is still on screen.
    QVERIFY(modInformes::conexionInformes().isOpen());

    vista->close();
    // The report and the connection are released during close itself, so they are checked
    // directly; only the last check, on the visible windows, is allowed to wait.
    QVERIFY(!modInformes::conexionInformes().isOpen());
    QVERIFY(!modInformes::informeActual());
    QVERIFY(!frmVisorCrystal::abierto());
    QTRY_VERIFY(vistasVisibles().isEmpty());
}

void TestInformes::vistaImprimeConPreparacionYDialogo()
{
    QVERIFY(modInformes::mostrarInforme(QStringLiteral("crListadoCostesDeReferencia"),
                                        QStringLiteral("Listado de Costes de referencia"),
                                        modInformes::iniciarInforme_CostesReferencia));
    const QString pdf = m_carpeta->filePath(QStringLiteral("impreso.pdf"));
    ScopedDialogs dialogos;
    // The print dialog follows the page set-up whatever its answer.
    dialogos->expectPageSetup(false);
    // The accepted print goes to a PDF file, so the case needs no printer and leaves a result
    // whose size can be checked below.
    dialogos->expectPrint(true, pdf);
    QVERIFY(testsupport::triggerAction(frmVisorCrystal::abierto(), QStringLiteral("actionPrint")));
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(QFileInfo(pdf).size() > 0);
}

void TestInformes::vistaQueNoPuedeMostrarElInforme()
{
    // A layout naming a column the rows lack cannot be laid out: the preview says so and stays
    // open, empty; closing it still releases the report.
    modInformes::informeActual() = std::make_unique<platform::report::Report>(platform::report::Layout::fromJson(
        R"({ "detail": { "height": 5, "items": [ { "type": "text", "x": 0, "y": 0, "width": 50, "height": 5,
             "field": "NoExiste" } ] } })",
        QStringLiteral("defectuoso")));
    // The rows are bound for real, so the only fault is the field that the layout asks for and the
    // clients' rows do not have.
    modInformes::conectar();
    modInformes::iniciarInforme_ListadoClientes();
    ScopedDialogs dialogos;
    // Scripted before mostrar because the layout is rendered while the window loads, and the
    // message appears during that call.
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: Form_Load"));
    frmVisorCrystal* vista = frmVisorCrystal::mostrar(QStringLiteral("Listado"));
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(vista->isVisible());
    QCOMPARE(vista->pageCount(), 0);
    QVERIFY(textoDelLog().contains(QStringLiteral("Formulario: frmVisorCrystal")));
    // Closing goes through the usual release even though no page was ever produced, so the next
    // print starts without a leftover report or an open connection.
    vista->close();
    QVERIFY(!modInformes::informeActual());
    QVERIFY(!modInformes::conexionInformes().isOpen());
}

QTEST_MAIN(TestInformes)
#include "tst_informes.moc"
