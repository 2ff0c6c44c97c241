/*
 * Checks the listings along each way out: the rows bound to a report, the formatted values, the
 * rendered pages, the PDF text and the Excel workbook. The table-driven tests come in pairs, where
 * a _data method fills named columns and its partner fetches them by the same names, sometimes
 * using a number as index into a local array of procedures. The report tests put a report into the
 * session, bind its rows and then render or export it. The Excel tests copy a template, state
 * which dialogs they expect, call escribirExcel and read the workbook back. Expectations have to
 * be set before the call that consumes them.
 */
#include "base/sesion.h"
#include "tests/informes/tst_informes.h"

using namespace pruebasInformes;

// Data sources.

void TestInformes::listadosEnlazanSusFilas_data()
{
    // Position in the procedimientos array of listadosEnlazanSusFilas, from 0 to 7. Nothing checks
    // the bounds there, so a procedure added or moved in that array needs the same change in these
    // rows.
    QTest::addColumn<int>("listado");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QStringList>("esperadas");

    // Codigo_Cli of OTROS: 1 Ana, 2 Estudio Norte (company), 3 Luis ("arquitecto"), 4 Marta (technical
    // architect), 5 the contractor.
    QTest::newRow("arquitectos: personas y sociedades, categoría sin distinguir mayúsculas")
        << 0 << "Codigo_Cli" << QStringList {"1", "2", "3"};
    // Index 1 passes TipoArquitecto::Personas, so client 2, the company, drops out of the three
    // architects of the row above; index 2 keeps that one alone.
    QTest::newRow("arquitectos: solo personas") << 1 << "Codigo_Cli" << QStringList {"1", "3"};
    QTest::newRow("arquitectos: solo sociedades") << 2 << "Codigo_Cli" << QStringList {"2"};
    QTest::newRow("arquitectos técnicos") << 3 << "Codigo_Cli" << QStringList {"4"};
    QTest::newRow("contratistas") << 4 << "Codigo_Cli" << QStringList {"5"};
    QTest::newRow("clientes") << 5 << "Codigo_Cli" << QStringList {"1", "2"};
    // The codes are text and sort as text: "10.1" comes before "2.4" because "1" is less than "2".
    // The expected lists must be written in that order, since the test sorts what it reads.
    QTest::newRow("costes de referencia") << 6 << "CODIGO" << QStringList {"1.1", "10.1", "2.4"};
    QTest::newRow("proyectos sin filtro") << 7 << "PryCod" << QStringList {"1", "2", "3", "4"};
}

void TestInformes::listadosEnlazanSusFilas()
{
    QFETCH(int, listado);
    QFETCH(QString, clave);
    QFETCH(QStringList, esperadas);

    // The order is what the listado column refers to. The first three entries share one procedure
    // and differ in the kind of architect passed; the last takes no m_listados, so its lambda
    // captures nothing.
    const std::function<void(Sesion&)> procedimientos[] = {
        [this](Sesion& sesion) { modInformes::iniciarInforme_ListadoArquitectos(sesion, m_listados); },
        [this](Sesion& sesion) {
            modInformes::iniciarInforme_ListadoArquitectos(sesion, m_listados, TipoArquitecto::Personas);
        },
        [this](Sesion& sesion) {
            modInformes::iniciarInforme_ListadoArquitectos(sesion, m_listados, TipoArquitecto::Sociedades);
        },
        [this](Sesion& sesion) { modInformes::iniciarInforme_ListadoAparejadores(sesion, m_listados); },
        [this](Sesion& sesion) { modInformes::iniciarInforme_ListadoContratistas(sesion, m_listados); },
        [this](Sesion& sesion) { modInformes::iniciarInforme_ListadoClientes(sesion, m_listados); },
        [this](Sesion& sesion) { modInformes::iniciarInforme_CostesReferencia(sesion, m_listados); },
        [](Sesion& sesion) { modInformes::iniciarInforme_ListadoProyectos(sesion); },
    };
    // An empty report is enough, because this test looks at the bound rows and renders no page. It
    // has to be in the session before the procedure runs, as the rows are read back from that
    // report's data source.
    modInformes::informeActual(*m_sesion) = informeVacio();
    modInformes::conectar(*m_sesion);
    procedimientos[listado](*m_sesion);

    QStringList claves = clavesDe(modInformes::informeActual(*m_sesion)->dataSource(), clave);
    // Sorting takes the listing's own order out of the comparison, so this test speaks only of
    // which rows are bound. A missing, extra or repeated key still fails, as the lists are
    // compared whole.
    claves.sort();
    QCOMPARE(claves, esperadas);
}

// Layouts.

void TestInformes::formatos_data()
{
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("texto");

    QTest::newRow("importe") << "#,##0.00" << QVariant(1234.5) << "1.234,50";
    // The double nearest to -1.005 lies slightly closer to zero, so rounding its binary value to
    // two places would give -1,00. The expected -1,01 asks for rounding of the decimal digits as
    // written, with the half going away from zero.
    QTest::newRow("importe negativo redondeado") << "#,##0.00" << QVariant(-1.005) << "-1,01";
    QTest::newRow("entero") << "#,##0.00" << QVariant(qlonglong(1234567)) << "1.234.567,00";
    // In stored text the point separates thousands and the comma decimals: "1.234,5" is read as
    // 1234.5 and written again with two decimals. Text that is no number, as in the next row,
    // comes through unchanged.
    QTest::newRow("importe guardado como texto") << "#,##0.00" << QVariant(QStringLiteral("1.234,5")) << "1.234,50";
    QTest::newRow("texto que no es número") << "#,##0.00" << QVariant(QStringLiteral("s/n")) << "s/n";
    QTest::newRow("coeficiente") << "#,##0.0000" << QVariant(1.05) << "1,0500";
    // A date may arrive as ISO text, as a QDate or as text already in day/month/year order; these
    // three rows pin one result format for them, the last being left as it is.
    QTest::newRow("fecha de proyecto") << "dd/mm/yyyy" << QVariant(QStringLiteral("2008-01-31")) << "31/01/2008";
    QTest::newRow("fecha") << "dd/mm/yyyy" << QVariant(QDate(2024, 2, 29)) << "29/02/2024";
    QTest::newRow("fecha ya escrita") << "dd/mm/yyyy" << QVariant(QStringLiteral("31/05/2008")) << "31/05/2008";
}

void TestInformes::formatos()
{
    QFETCH(QString, formato);
    QFETCH(QVariant, valor);
    QFETCH(QString, texto);

    platform::report::FormatterRegistry formatos;
    modInformes::registrarFormatos(formatos);
    const platform::report::ValueFormat* funcion = formatos.format(formato);
    // QVERIFY returns from the test on failure, so the pointer is not dereferenced below when no
    // format is registered under that text.
    QVERIFY(funcion);
    QCOMPARE((*funcion)(valor), texto);
}

void TestInformes::listadoDeProyectosEnVariasPaginasConGrupos()
{
    // Much longer than the other titles, it goes to the projects where i is a multiple of 7 (0, 7,
    // 14, 21, 28 and 35), so long and short titles are mixed in the pages.
    const QString largo = QStringLiteral("Rehabilitación integral de edificio plurifamiliar entre medianeras con "
                                         "local comercial en planta baja y aparcamiento");
    for (int i = 0; i < 40; ++i) {
        // The empty province is tested first, so i = 9 and i = 39 get none although both are
        // multiples of 3. The 40 projects split into 4 without province, 12 in Girona and 24 in
        // Barcelona.
        const QString provincia
            = i % 10 == 9 ? QString() : (i % 3 == 0 ? QStringLiteral("Girona") : QStringLiteral("Barcelona"));
        // One project in four has no end date and is stored with a null. The others get ISO text,
        // for example 2012-01-06 for i = 1.
        const QVariant finObra
            = i % 4 == 0 ? QVariant() : QVariant(QDate(2012, 1, 1).addDays(i * 5).toString(Qt::ISODate));
        // The number is padded to three digits, from 2010/001 to 2010/040. The dates advance nine
        // days at a time, from 2010-01-01 to 2010-12-18, and are fixed so that they do not change
        // the pages from one run to another.
        insertarProyecto(QStringLiteral("2010/%1").arg(i + 1, 3, 10, QLatin1Char('0')), provincia,
                         QDate(2010, 1, 1).addDays(i * 9).toString(Qt::ISODate), finObra,
                         i % 7 == 0 ? largo : QStringLiteral("Vivienda unifamiliar %1").arg(i + 1));
    }
    prepararInforme(QStringLiteral("crListadoProyectos"));
    modInformes::iniciarInforme_ListadoProyectos(*m_sesion);
    const platform::report::PageModel paginas = modInformes::informeActual(*m_sesion)->render();
    // Checked apart from the reference text, so that the test cannot pass on a single page and
    // lose its page breaks, even if the reference were regenerated.
    QVERIFY(paginas.pages.size() >= 2);
    testsupport::compararConReferencia(QFINDTESTDATA("data"), QDir::currentPath(),
                                       QStringLiteral("crListadoProyectos.txt"), paginas.dump());
}

void TestInformes::listadoDeArquitectosPorTipo()
{
    // The layout is prepared first and the rows bound afterwards, since render() reads both from
    // the session's current report.
    prepararInforme(QStringLiteral("crListadoArquitectos"));
    modInformes::iniciarInforme_ListadoArquitectos(*m_sesion, m_listados);
    testsupport::compararConReferencia(QFINDTESTDATA("data"), QDir::currentPath(),
                                       QStringLiteral("crListadoArquitectos.txt"),
                                       modInformes::informeActual(*m_sesion)->render().dump());
}

void TestInformes::pdfDeListadoLegible()
{
    const QString pdf = m_carpeta->filePath(QStringLiteral("ListadoDeClientes.pdf"));
    modInformes::exportarInformePdf(
        *m_sesion, QStringLiteral("crListadoClientes"), QStringLiteral("Listado de clientes"),
        [this](Sesion& sesion) { modInformes::iniciarInforme_ListadoClientes(sesion, m_listados); }, pdf);

    const testsupport::TextoPdf lectura = testsupport::leerTextoPdf(pdf, {QStringLiteral("-layout")});
    QVERIFY2(lectura.leido, qPrintable(lectura.error));
    const QString& texto = lectura.texto;
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // simplified() turns each run of spaces and line breaks into one space. The expected texts can
    // then be written with single spaces, however wide the gaps between fields are in the
    // extracted text.
    for (const QString& esperado :
         {QStringLiteral("Listado de clientes"), QStringLiteral("Fecha: ") + hoy, QStringLiteral("Sánchez Gil, Pedro"),
          QStringLiteral("Inmobiliaria Río S.A."), QStringLiteral("Tel.: 932223344 Tel. 2: 912223344 Fax: 932223345"),
          QStringLiteral("Avda. Diagonal, 100"), QStringLiteral("Total de clientes: 2"),
          QStringLiteral("Página 1 de 1")})
        QVERIFY2(texto.simplified().contains(esperado),
                 qPrintable(esperado + QStringLiteral(" no está en:\n") + texto));
}

// Each listing reads only the columns its layout prints, sorts, groups or formats: its pages are
// those of every column read, and held in memory, sorted there, as those of its file.
void TestInformes::listadoLeeSoloSusColumnas_data()
{
    QTest::addColumn<QString>("diseno");
    // Position in the listados array of listadoLeeSoloSusColumnas. The numbering is not that of
    // listadosEnlazanSusFilas: there is no entry for persons alone, so companies are 1 here and 2
    // there.
    QTest::addColumn<int>("listado");
    QTest::addColumn<bool>("menosColumnas");

    QTest::newRow("arquitectos") << "crListadoArquitectos" << 0 << true;
    QTest::newRow("arquitectos, solo sociedades") << "crListadoArquitectos" << 1 << true;
    QTest::newRow("arquitectos técnicos") << "crListadoAparejadores" << 2 << true;
    QTest::newRow("contratistas") << "crListadoContratistas" << 3 << true;
    QTest::newRow("clientes") << "crListadoClientes" << 4 << true;
    // With no column to leave out, the bound rows must have as many fields as the full query; the
    // false states that.
    QTest::newRow("costes de referencia, que imprime todas") << "crListadoCostesDeReferencia" << 5 << false;
    QTest::newRow("proyectos") << "crListadoProyectos" << 6 << true;
}

void TestInformes::listadoLeeSoloSusColumnas()
{
    QFETCH(QString, diseno);
    QFETCH(int, listado);
    QFETCH(bool, menosColumnas);

    const consultasListados::Listados& registrados = m_listados;
    // Each entry pairs the procedure that binds a listing with the full query for the same rows.
    // Both halves must name the same kind of architect, or the pages would differ for reasons
    // unrelated to the columns.
    const std::pair<std::function<void(Sesion&)>, consultasListados::Consulta> listados[] = {
        {[this](Sesion& sesion) { modInformes::iniciarInforme_ListadoArquitectos(sesion, m_listados); },
         consultasListados::arquitectos(registrados)},
        {[this](Sesion& sesion) {
             modInformes::iniciarInforme_ListadoArquitectos(sesion, m_listados, TipoArquitecto::Sociedades);
         },
         consultasListados::arquitectos(registrados, TipoArquitecto::Sociedades)},
        {[this](Sesion& sesion) { modInformes::iniciarInforme_ListadoAparejadores(sesion, m_listados); },
         consultasListados::aparejadores(registrados)},
        {[this](Sesion& sesion) { modInformes::iniciarInforme_ListadoContratistas(sesion, m_listados); },
         consultasListados::contratistas(registrados)},
        {[this](Sesion& sesion) { modInformes::iniciarInforme_ListadoClientes(sesion, m_listados); },
         consultasListados::clientes(registrados)},
        {[this](Sesion& sesion) { modInformes::iniciarInforme_CostesReferencia(sesion, m_listados); },
         consultasListados::costes(registrados)},
        {[](Sesion& sesion) { modInformes::iniciarInforme_ListadoProyectos(sesion); }, consultasListados::proyectos()},
    };
    const auto& [iniciar, todas] = listados[listado];
    prepararInforme(diseno);
    iniciar(*m_sesion);
    platform::report::Report& informe = *modInformes::informeActual(*m_sesion);
    // Counts the fields of the first row, so the test data must hold at least one row for each
    // listing used here. The count, the pages and the first PDF have to be taken before
    // setDataSource replaces the rows below.
    const int leidas = informe.dataSource().constFirst().count();
    const QString paginas = informe.render().dump();
    // Written a page at a time as the statement's rows come, sorted by the database.
    const QString escrito = m_carpeta->filePath(QStringLiteral("leido.pdf"));
    platform::report::exportPdf(informe, escrito);

    // Same report and same layout, now with the full query's rows. From here on informe no longer
    // holds what the procedure bound.
    informe.setDataSource(modInformes::conexionInformes(*m_sesion).query(todas.sql, todas.parametros));
    // Compares two booleans, so it checks both directions: true demands strictly fewer fields than
    // the full query, and false fails if any were left out.
    QCOMPARE(leidas < informe.dataSource().constFirst().count(), menosColumnas);
    const platform::report::PageModel retenidas = informe.render();
    QCOMPARE(paginas, retenidas.dump());
    const QString retenido = m_carpeta->filePath(QStringLiteral("retenido.pdf"));
    // This export takes pages already rendered, while the earlier one took the report itself. The
    // two files are compared by their extracted text and not by their bytes.
    platform::report::exportPdf(retenidas, retenido);
    const testsupport::TextoPdf esperado = testsupport::leerTextoPdf(retenido, {QStringLiteral("-layout")});
    const testsupport::TextoPdf leido = testsupport::leerTextoPdf(escrito, {QStringLiteral("-layout")});
    QVERIFY2(esperado.leido && leido.leido, qPrintable(esperado.error + leido.error));
    QCOMPARE(leido.texto, esperado.texto);
}

void TestInformes::columnasDeLasPlantillas_data()
{
    QTest::addColumn<TipoLista>("tipo");
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<QStringList>("campos");

    // The order is that of the workbook's columns, from A to M. Contractors lack NumColegiado, so
    // their fields after NIF sit one column further left; clients lack it too and take their
    // second telephone from tf.
    const QStringList profesionales {"Nombre_Cli", "Ape_Cli",       "NIF",           "NumColegiado", "Dirección_Cli",
                                     "cp",         "Municipio_Cli", "Provincia_Cli", "Tfno_Cli",     "Tfno_Cli1",
                                     "TelMovil",   "Fax_Cli",       "Correo_Cli"};
    QTest::newRow("arquitectos") << TipoLista::Arquitectos << "Plantilla_ListadoArquitectos.xlsx" << profesionales;
    QTest::newRow("coordinadores, como arquitectos")
        << TipoLista::CoordinadorSS << "Plantilla_ListadoArquitectos.xlsx" << profesionales;
    QTest::newRow("arquitectos técnicos")
        << TipoLista::Aparejadores << "Plantilla_ListadoArquitectosTecnicos.xlsx" << profesionales;
    QTest::newRow("contratistas") << TipoLista::Contratistas << "Plantilla_ListadoContratistas.xlsx"
                                  << QStringList {"Nombre_Cli", "Ape_Cli",       "NIF",           "Dirección_Cli",
                                                  "cp",         "Municipio_Cli", "Provincia_Cli", "Tfno_Cli",
                                                  "Tfno_Cli1",  "TelMovil",      "Fax_Cli",       "Correo_Cli"};
    QTest::newRow("clientes") << TipoLista::Clientes << "Plantilla_ListadoClientes.xlsx"
                              << QStringList {"Nombre_Cli", "Ape_Cli",       "NIF",           "Dirección_Cli",
                                              "cp",         "Municipio_Cli", "Provincia_Cli", "Tfno_Cli",
                                              "tf",         "TelMovil",      "Fax_Cli",       "Correo_Cli"};
    // Counted from 0, EXPFV is column 7 and EXPFFO column 8; excelNoTocaLasFilasDeLaPlantilla uses
    // those positions for its empty cells.
    QTest::newRow("proyectos") << TipoLista::Proyectos << "Plantilla_ListadoProyectos.xlsx"
                               << QStringList {"EXPNUM",    "EXPREF", "Trabajo", "Emplazamiento", "Municipio",
                                               "Provincia", "CLINOM", "EXPFV",   "EXPFFO"};
}

void TestInformes::columnasDeLasPlantillas()
{
    QFETCH(TipoLista, tipo);
    QFETCH(QString, fichero);
    QFETCH(QStringList, campos);

    const plantillasExcel::Plantilla* plantilla = consultasListados::plantilla(tipo);
    QVERIFY(plantilla);
    QCOMPARE(plantilla->fichero, fichero);
    QStringList deLaPlantilla;
    QStringList encabezados;
    // The fields are compared with the test row, and the headings with what the workbook really
    // carries. A column moved in the definition but not in the template is caught by the second
    // comparison.
    for (const plantillasExcel::Columna& columna : plantilla->columnas) {
        deLaPlantilla.append(columna.campo);
        encabezados.append(columna.encabezado);
    }
    QCOMPARE(deLaPlantilla, campos);

    // The workbook carries the title in row 1 and one heading per column in row 5.
    const LibroLeido libro = leerLibro(copiarPlantilla(tipo));
    QVERIFY2(libro.error.isEmpty(), qPrintable(libro.error));
    // Rows are counted from 1 and columns from 0, so this is cell A1.
    QCOMPARE(libro.filas.value(1).value(0).toString(), plantilla->titulo);
    QStringList enLaFila5;
    for (const QVariant& valor : libro.filas.value(5))
        enLaFila5.append(valor.toString());
    QCOMPARE(enLaFila5, encabezados);
    // The template must end above the first data row; a leftover row there would mix with the
    // listing's own rows.
    QVERIFY(libro.filas.lastKey() < platform::xlsx::FirstDataRow);
}

void TestInformes::excelPorTipo_data()
{
    QTest::addColumn<TipoLista>("tipo");
    QTest::addColumn<QStringList>("columnaA");
    QTest::addColumn<QVariantList>("primeraFila");

    // The registration number is expected as a number, while the postcode stays text to keep its
    // leading zero. An empty QVariant stands for a cell without value, here the second telephone
    // and the fax.
    const QVariantList ana {"Ana",       "García Ruiz", "12345678Z",         1234.0,      "Calle Mayor, 1",
                            "08001",     "Barcelona",   "Barcelona",         "931112233", QVariant(),
                            "600111222", QVariant(),    "estudio@ejemplo.es"};
    // Unlike the keys in listadosEnlazanSusFilas, column A is not sorted before it is compared, so
    // these names also fix the order of the rows.
    QTest::newRow("arquitectos") << TipoLista::Arquitectos << QStringList {"Ana", "Estudio Norte S.L.P.", "Luis"}
                                 << ana;
    QTest::newRow("autores, como arquitectos")
        << TipoLista::ArquitectosAutores << QStringList {"Ana", "Estudio Norte S.L.P.", "Luis"} << ana;
    QTest::newRow("solo personas") << TipoLista::ArquitectosSimple << QStringList {"Ana", "Luis"} << ana;
    QTest::newRow("solo sociedades, sin apellidos")
        << TipoLista::ArquitectosSociedad << QStringList {"Estudio Norte S.L.P."}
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
        << TipoLista::Aparejadores << QStringList {"Marta"}
        << QVariantList {"Marta",     "López Vidal", "12345678Z",         501.0,       "Calle Mayor, 1",
                         "08001",     "Barcelona",   "Barcelona",         "931112233", QVariant(),
                         "600111222", QVariant(),    "estudio@ejemplo.es"};
    QTest::newRow("contratistas, sin número de colegiado")
        << TipoLista::Contratistas << QStringList {"Construcciones Sol S.A."}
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
        << TipoLista::Clientes << QStringList {"Pedro", "Inmobiliaria Río S.A."}
        << QVariantList {"Pedro",     "Sánchez Gil", "B12345678", "Avda. Diagonal, 100",
                         "08019",     "Barcelona",   "Barcelona", "932223344",
                         "912223344", QVariant(),    "932223345", QVariant()};
    // The last two values are QDate and not text, so a cell holding the date as a string would
    // fail the comparison.
    QTest::newRow("proyectos, con fechas de verdad")
        << TipoLista::Proyectos << QStringList {"2008/001", "2008/002", "2008/003", "2008/004"}
        << QVariantList {"2008/001",  "REF-001",           "Vivienda unifamiliar", "Calle Sol, 3",    "Sitges",
                         "Barcelona", "Pedro Sánchez Gil", QDate(2008, 1, 31),     QDate(2009, 6, 30)};
}

void TestInformes::excelPorTipo()
{
    QFETCH(TipoLista, tipo);
    QFETCH(QStringList, columnaA);
    QFETCH(QVariantList, primeraFila);

    const QString libro = copiarPlantilla(tipo);
    ScopedDialogs dialogos;
    // The path is part of the expectation: the document opened must be the workbook just written.
    dialogos->expectOpenDocument(platform::ui::DocumentOpened, libro);
    modExcel::escribirExcel(*m_sesion, m_listados, libro, tipo);
    QVERIFY(dialogos->verifyAllConsumed());
    // The export must leave the session's connection closed once it has finished.
    QVERIFY(!m_sesion->conexion().isOpen());

    const LibroLeido leido = leerLibro(libro);
    QVERIFY2(leido.error.isEmpty(), qPrintable(leido.error));
    // The fetched variable columnaA hides the helper of the same name; the leading :: reaches the
    // function.
    QCOMPARE(::columnaA(leido), columnaA);
    // Reads one cell more than expected and requires it to be empty, so a value written past the
    // last column is noticed. For projects that is nine values and an empty tenth.
    QCOMPARE(filaComoLista(leido.filas.value(platform::xlsx::FirstDataRow), int(primeraFila.size()) + 1),
             primeraFila + QVariantList {QVariant()});
}

void TestInformes::excelNoTocaLasFilasDeLaPlantilla()
{
    const QString libro = copiarPlantilla(TipoLista::Proyectos);
    // Read before the export, which writes to this same path; afterwards there would be no
    // untouched template to compare with.
    const LibroLeido plantilla = leerLibro(libro);
    ScopedDialogs dialogos;
    dialogos->expectOpenDocument(platform::ui::DocumentOpened);
    modExcel::escribirExcel(*m_sesion, m_listados, libro, TipoLista::Proyectos);
    const LibroLeido lleno = leerLibro(libro);
    for (int fila = 1; fila < platform::xlsx::FirstDataRow; ++fila)
        QCOMPARE(lleno.filas.value(fila), plantilla.filas.value(fila));
    // Four projects fill four consecutive rows, hence the 3. The data starts in row 6, so project
    // 2 is in row 7, project 3 in row 8 and project 4 in row 9, as the checks below assume.
    QCOMPARE(lleno.filas.lastKey(), platform::xlsx::FirstDataRow + 3);

    // Project 2 has no end-of-works date, project 3 no visa date: those cells stay empty.
    QCOMPARE(lleno.filas.value(7).value(7), QVariant(QDate(2008, 5, 31)));
    QVERIFY(!lleno.filas.value(7).contains(8));
    QVERIFY(!lleno.filas.value(8).contains(7));
    // Column 5 is Provincia, so project 4 is expected without a province.
    QCOMPARE(lleno.filas.value(9).value(5), QVariant());
}

void TestInformes::excelDeCuarentaMilFilas()
{
    constexpr int Filas = 40000;
    {
        // One transaction for the 40000 inserts spares a commit for each. The block ends it before
        // escribirExcel reads the table.
        platform::db::Transaction transaccion(datos());
        // The postcode is a zero followed by i modulo 10000 in four digits: i = 7 gives 00007 and
        // the last, i = 39999, gives 09999.
        for (int i = 0; i < Filas; ++i)
            datos().execute(QStringLiteral("INSERT INTO CLIENTES (Nombre_Cli, Ape_Cli, cp) VALUES (:N, 'Pérez', :cp)"),
                            {{QStringLiteral(":N"), QStringLiteral("Cliente %1").arg(i)},
                             {QStringLiteral(":cp"), QStringLiteral("0%1").arg(i % 10000, 4, 10, QLatin1Char('0'))}});
        transaccion.commit();
    }
    const QString libro = copiarPlantilla(TipoLista::Clientes);
    ScopedDialogs dialogos;
    dialogos->expectOpenDocument(platform::ui::DocumentOpened);
    modExcel::escribirExcel(*m_sesion, m_listados, libro, TipoLista::Clientes);
    QVERIFY(dialogos->verifyAllConsumed());

    const LibroLeido leido = leerLibro(libro);
    // The 2 are the clients already in the test data, and the 1 is taken off because the first
    // data row counts itself: 6 + 40000 + 2 - 1 = 40007.
    const int ultima = platform::xlsx::FirstDataRow + Filas + 2 - 1;
    QCOMPARE(leido.filas.lastKey(), ultima);
    // The last client inserted must be in the last row, which ties the row count to the right
    // content. The next check shows that its postcode kept the leading zero.
    QCOMPARE(leido.filas.value(ultima).value(0).toString(), QStringLiteral("Cliente %1").arg(Filas - 1));
    QCOMPARE(leido.filas.value(ultima).value(4), QVariant(QStringLiteral("09999")));
}

void TestInformes::excelSinProgramaQueLoAbra()
{
    const QString libro = copiarPlantilla(TipoLista::Clientes);
    ScopedDialogs dialogos;
    // The attempt to open comes first and is answered with "no program"; that answer is what leads
    // to the message expected next.
    dialogos->expectOpenDocument(platform::ui::DocumentNoProgram, libro);
    // The message says what happened: the workbook exists, only no program can show it.
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("El listado se ha creado en el fichero '%1', pero no se ha podido abrir "
                                           "porque no tiene instalado en su equipo ningún programa de hojas de "
                                           "cálculo.\r\nPor favor, instale uno para ver el listado.")
                                .arg(QDir::toNativeSeparators(libro)));
    modExcel::escribirExcel(*m_sesion, m_listados, libro, TipoLista::Clientes);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().constFirst().title, QStringLiteral("Aviso"));
    QCOMPARE(dialogos->shown().constFirst().icon, platform::ui::Icon::Exclamation);
    // An absent spreadsheet program is a notice to the user and not a fault, so nothing may reach
    // the log.
    QVERIFY(textoDelLog().isEmpty());
    // The workbook was written all the same.
    QCOMPARE(columnaA(leerLibro(libro)).size(), 2);
}

void TestInformes::excelSinLibro()
{
    // The workbook is written from the template: no earlier file is needed.
    copiarPlantilla(TipoLista::Clientes);
    // The path returned by copiarPlantilla is not used here. The listing goes to a name that does
    // not exist yet, and it is that new file which must be opened.
    const QString nuevo = m_carpeta->filePath(QStringLiteral("Nuevo.xlsx"));
    ScopedDialogs dialogos;
    dialogos->expectOpenDocument(platform::ui::DocumentOpened, nuevo);
    modExcel::escribirExcel(*m_sesion, m_listados, nuevo, TipoLista::Clientes);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(columnaA(leerLibro(nuevo)).size(), 2);

    // A list type without a listing is reported; the earlier file is neither touched nor opened.
    const QString libro = copiarPlantilla(TipoLista::Clientes);
    // Kept as bytes, so the comparison at the end would notice even a rewrite with the same cells.
    const QByteArray antes = leerFichero(libro);
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: escribirExcel"));
    // Costs have a printed listing but none for Excel. The request must end in a message and a log
    // entry naming the module, with the connection closed on this path too. No opening is
    // expected, unlike in the first half.
    modExcel::escribirExcel(*m_sesion, m_listados, libro, TipoLista::Costes);
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(textoDelLog().contains(QStringLiteral("Formulario: modExcel")));
    QVERIFY(!m_sesion->conexion().isOpen());
    QCOMPARE(leerFichero(libro), antes);
}
