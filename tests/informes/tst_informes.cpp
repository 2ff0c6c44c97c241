/*
 * Tests the printed listings, the forms and their preview window against a real database that is
 * built anew for each test. The setup makes a temporary program folder, a session on it, an empty
 * database and a connection of the test's own, through which known people and projects are
 * inserted. A print then goes through the same steps each time: a current report is set, the
 * reports' connection is opened, and a listing or form binds its rows to that report. The preview
 * shows the result, and closing it releases both report and connection. Failures are checked
 * through the expected messages and the log.
 */
#include "tests/informes/tst_informes.h"

#include "base/carpetas.h"
#include "base/sesion.h"

using namespace pruebasInformes;

void TestInformes::initTestCase()
{
    // Texts formatted with the default locale then do not depend on the machine running the tests.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

void TestInformes::init()
{
    // The folder comes first because the session, the settings and the database all lie in it.
    m_carpeta = std::make_unique<testsupport::TemporaryProgramFolder>("[Opciones]\r\ninicio=1\r\ncopia=0\r\n");
    QVERIFY(m_carpeta->isValid());
    modFunciones::establecerCarpetaPrograma(m_carpeta->path());
    m_sesion = std::make_unique<Sesion>(m_carpeta->path());
    catalogoImpresos::registrarInformes(m_sesion->partes());
    testsupport::registrarListas(m_listas, m_listados);
    QVERIFY(QDir().mkpath(m_carpeta->filePath(QStringLiteral("Datos"))));
    // The database file name is asked for just below, so the path has to be set before that.
    m_sesion->establecerRutaBD(m_carpeta->filePath(QStringLiteral("Datos/")));
    const QString fichero = m_sesion->ficheroBaseDatos();
    // The file and its tables must exist before the connection string is used to open it.
    database::crearBaseDeDatos(fichero);
    m_sesion->establecerCadenaConexion(platform::db::connectionStringFor(fichero));
    // The tests insert through a connection of their own. The session's stays closed, which one of
    // the tests checks.
    m_datos = std::make_unique<platform::db::Connection>();
    m_datos->open(m_sesion->cadenaConexion());
    insertarPersonas();
    // In a fresh database the four projects get the keys 1 to 4 in this order, and the filter
    // tests expect those keys; a new project belongs after them.
    insertarProyecto(QStringLiteral("2008/001"), QStringLiteral("Barcelona"), QStringLiteral("2008-01-31"),
                     QStringLiteral("2009-06-30"));
    insertarProyecto(QStringLiteral("2008/002"), QStringLiteral("Girona"), QStringLiteral("2008-05-31"), QVariant());
    insertarProyecto(QStringLiteral("2008/003"), QStringLiteral("Barcelona"), QVariant(), QStringLiteral("2008-05-31"));
    // The empty province is stored as Null by the helper.
    insertarProyecto(QStringLiteral("2008/004"), QString(), QStringLiteral("2008-12-31"), QStringLiteral("2010-01-01"));
}

void TestInformes::cleanup()
{
    // The list is taken before the loop because closing a window changes which ones are visible.
    const QList<frmVisorCrystal*> vistas = vistasVisibles();
    for (frmVisorCrystal* vista : vistas)
        vista->close();
    modInformes::cerrar(*m_sesion);
    // Gives the event loop a turn, so that windows waiting to be deleted go before the connections
    // and the folder do.
    QTest::qWait(0);
    m_sesion->conexion().close();
    // The connection goes before the folder: some systems refuse to delete a database file that is
    // still open.
    m_datos.reset();
    m_carpeta.reset();
}

void TestInformes::insertarPersonas()
{
    const QString otros = QStringLiteral(
        "INSERT INTO OTROS (Categoria, esS, NumColegiado, Nombre_Cli, Ape_Cli, NIF, \"Dirección_Cli\", cp, "
        "Municipio_Cli, Provincia_Cli, Tfno_Cli, Tfno_Cli1, TelMovil, Fax_Cli, Correo_Cli) VALUES (:Categoria, :esS, "
        ":Num, :Nombre, :Ape, :NIF, :Dir, :cp, :Mun, :Pro, :Tf, :Tf1, :Movil, :Fax, :Correo)");
    // The QVariant fields are those that some of the rows leave Null; the plain texts are filled
    // in each row.
    struct Profesional
    {
        const char* categoria;
        QVariant esS;
        QVariant numero;
        const char* nombre;
        QVariant apellidos;
        QVariant telefono2;
    };
    // One architect has its category in small letters, so a query that compares without evening
    // out the case would miss it. The constructor has neither esS nor number, and only the second
    // row has a second telephone.
    const Profesional profesionales[] = {
        {"ARQUITECTO", 0, 1234, "Ana", QStringLiteral("García Ruiz"), QVariant()},
        {"ARQUITECTO", 1, 77, "Estudio Norte S.L.P.", QVariant(), QStringLiteral("937770000")},
        {"arquitecto", 0, 2001, "Luis", QStringLiteral("Álvarez Peña"), QVariant()},
        {"ARQUITECTO TECNICO", 0, 501, "Marta", QStringLiteral("López Vidal"), QVariant()},
        {"CONSTRUCTOR", QVariant(), QVariant(), "Construcciones Sol S.A.", QVariant(), QVariant()},
    };
    for (const Profesional& p : profesionales) {
        // One statement serves for the five rows; a default QVariant is bound as Null.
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
    const QString clientes = QStringLiteral(
        "INSERT INTO CLIENTES (Nombre_Cli, Ape_Cli, NIF, \"Dirección_Cli\", cp, Municipio_Cli, Provincia_Cli, "
        "Tfno_Cli, tf, TelMovil, Fax_Cli, Correo_Cli) VALUES (:Nombre, :Ape, 'B12345678', 'Avda. Diagonal, 100', "
        "'08019', 'Barcelona', 'Barcelona', '932223344', :tf, NULL, '932223345', NULL)");
    // The first client has name and surname, which the client listing shows as "Sánchez Gil,
    // Pedro"; the second is a company without surname or second telephone.
    datos().execute(clientes,
                    {{QStringLiteral(":Nombre"), QStringLiteral("Pedro")},
                     {QStringLiteral(":Ape"), QStringLiteral("Sánchez Gil")},
                     {QStringLiteral(":tf"), QStringLiteral("912223344")}});
    datos().execute(clientes,
                    {{QStringLiteral(":Nombre"), QStringLiteral("Inmobiliaria Río S.A.")},
                     {QStringLiteral(":Ape"), QVariant()},
                     {QStringLiteral(":tf"), QVariant()}});
    datos().execute(QStringLiteral("INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC) VALUES "
                                   "('1.1', 'Residencial', 'Vivienda unifamiliar aislada', 1.2, 1.05), "
                                   "('2.4', 'Residencial', 'Vivienda plurifamiliar', 1.1, 1), "
                                   "('10.1', 'Industrial', 'Nave industrial', 0.6, 0.7)"));
}

// Inserts one project. The dates come as QVariant so that a missing one is stored as Null, which
// the filters treat differently from any date. The reference is made from the last three
// characters of the number: 2008/001 gives REF-001.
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

// Makes the named report the current one and opens the reports' connection, leaving the rows to be
// bound by the caller. The print date is fixed so that the printed text is the same on any day.
void TestInformes::prepararInforme(const QString& diseno)
{
    modInformes::crearInforme(*m_sesion, diseno);
    modInformes::informeActual(*m_sesion)->setPrintDate(FechaImpresion);
    modInformes::conectar(*m_sesion);
}

void TestInformes::filtroDeProyectos_data()
{
    QTest::addColumn<FiltroProyectos>("filtro");
    QTest::addColumn<QStringList>("esperados");

    // Projects: 1 visa 31/01/2008, end 30/06/2009; 2 visa 31/05/2008, no end; 3 no visa, end
    // 31/05/2008; 4 visa 31/12/2008, end 01/01/2010.
    const QDate mayo(2008, 5, 31);
    // The first field switches the filter off: the date and comparison given with it must have no
    // effect.
    QTest::newRow("todos, aunque haya fechas")
        << FiltroProyectos {false, FechaProyecto::FinObra, Comparacion::Menor, mayo, {}}
        << QStringList {"1", "2", "3", "4"};
    QTest::newRow("= solo ese día") << porFecha(FechaProyecto::Visado, Comparacion::Igual, mayo) << QStringList {"2"};
    QTest::newRow(">") << porFecha(FechaProyecto::Visado, Comparacion::Mayor, mayo) << QStringList {"4"};
    // Project 3 has no visa date, and a comparison with Null does not hold in SQL, so only project
    // 1 is before 31/05/2008.
    QTest::newRow("< no incluye proyectos sin fecha")
        << porFecha(FechaProyecto::Visado, Comparacion::Menor, mayo) << QStringList {"1"};
    QTest::newRow(">=") << porFecha(FechaProyecto::Visado, Comparacion::MayorOIgual, mayo) << QStringList {"2", "4"};
    QTest::newRow("<=") << porFecha(FechaProyecto::Visado, Comparacion::MenorOIgual, mayo) << QStringList {"1", "2"};
    // Projects 1 and 2 lie exactly on the two limits.
    QTest::newRow("entre, ambos extremos incluidos")
        << porFecha(FechaProyecto::Visado, Comparacion::Entre, QDate(2008, 1, 31), mayo) << QStringList {"1", "2"};
    // A range of one day acts like the equality above.
    QTest::newRow("entre el mismo día") << porFecha(FechaProyecto::Visado, Comparacion::Entre, mayo, mayo)
                                        << QStringList {"2"};
    // Project 2 has no end of works and stays out; project 3 ended on 31/05/2008.
    QTest::newRow("fin de obra anterior a 2009")
        << porFecha(FechaProyecto::FinObra, Comparacion::Menor, QDate(2009, 1, 1)) << QStringList {"3"};
    // 30/06/2009 and 01/01/2010 both fall inside the range.
    QTest::newRow("fin de obra entre 2009 y 2010")
        << porFecha(FechaProyecto::FinObra, Comparacion::Entre, QDate(2009, 1, 1), QDate(2010, 12, 31))
        << QStringList {"1", "4"};
}

void TestInformes::filtroDeProyectos()
{
    QFETCH(FiltroProyectos, filtro);
    QFETCH(QStringList, esperados);

    // The listing binds its rows to the current report, so one must be in place first; an empty
    // one is enough, since only the rows are looked at.
    modInformes::informeActual(*m_sesion) = informeVacio();
    // The rows are read through the reports' connection, which has to be open before the listing
    // runs.
    modInformes::conectar(*m_sesion);
    modInformes::iniciarInforme_ListadoProyectos(*m_sesion, filtro);
    QStringList claves = clavesDe(modInformes::informeActual(*m_sesion)->dataSource(), QStringLiteral("PryCod"));
    // Sorted because the filter says nothing about order; the project numbers of the workbook are
    // sorted below for the same reason.
    claves.sort();
    QCOMPARE(claves, esperados);

    // The spreadsheet export of the same choice holds the same projects.
    const QString libro = copiarPlantilla(TipoLista::Proyectos);
    ScopedDialogs dialogos;
    // The export ends by opening the workbook; the expectation must stand before the call so that
    // the opening is answered here.
    dialogos->expectOpenDocument(platform::ui::DocumentOpened, libro);
    modExcel::escribirExcel(*m_sesion, m_listados, libro, TipoLista::Proyectos, filtro);
    QStringList expedientes = columnaA(leerLibro(libro));
    expedientes.sort();
    QStringList esperadosEnLibro;
    for (const QString& clave : std::as_const(esperados))
        esperadosEnLibro.append(QStringLiteral("2008/00") + clave);
    QCOMPARE(expedientes, esperadosEnLibro);
}

void TestInformes::filtroDeProyectosConValoresEnlazados()
{
    // Looks at the query itself, with no database: the dates must travel as bound values and not
    // inside the SQL text.
    const consultasListados::Consulta entre = consultasListados::proyectos(
        porFecha(FechaProyecto::FinObra, Comparacion::Entre, QDate(2008, 1, 1), QDate(2008, 12, 31)));
    QCOMPARE(entre.sql, QStringLiteral("SELECT * FROM Proyectos_A WHERE EXPFFO BETWEEN :Fecha1 AND :Fecha2"));
    // ISO dates sort as text in the same order as in the calendar, which BETWEEN depends on when
    // dates are kept as text.
    const platform::db::Params esperados {{QStringLiteral(":Fecha1"), QStringLiteral("2008-01-01")},
                                          {QStringLiteral(":Fecha2"), QStringLiteral("2008-12-31")}};
    QCOMPARE(entre.parametros, esperados);

    const consultasListados::Consulta sociedades
        = consultasListados::arquitectos(m_listados, TipoArquitecto::Sociedades);
    // The category is put in capitals on the database side, so a row stored as "arquitecto" is
    // found too.
    QCOMPARE(sociedades.sql, QStringLiteral("SELECT * FROM OTROS WHERE UCASE(Categoria) = :Categoria AND esS <> :EsS"));

    // An invalid date binds Null, which no project matches (an empty text would match every date).
    modInformes::informeActual(*m_sesion) = informeVacio();
    modInformes::conectar(*m_sesion);
    modInformes::iniciarInforme_ListadoProyectos(*m_sesion,
                                                 porFecha(FechaProyecto::Visado, Comparacion::Mayor, QDate()));
    QCOMPARE(modInformes::informeActual(*m_sesion)->dataSource().size(), 0);
}

void TestInformes::impresosEnlazanSuTablaDeImpresion_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("filas");
    // The rows expected in Subreport1, Subreport2 and Subreport3, in that order.
    QTest::addColumn<QList<int>>("subinformes");

    // Each print table holds a different number of rows (see the test).
    QTest::newRow("A1") << "A1" << 2 << QList<int> {0, 0, 0};
    QTest::newRow("A2") << "A2" << 3 << QList<int> {0, 0, 0};
    QTest::newRow("A3") << "A3" << 4 << QList<int> {0, 0, 0};
    QTest::newRow("A4") << "A4" << 5 << QList<int> {0, 0, 0};
    QTest::newRow("A5") << "A5" << 6 << QList<int> {0, 0, 0};
    // Invoice 7 has three lines and invoice 8 one; a count of 4 would mean that the lines were not
    // chosen by invoice.
    QTest::newRow("B1 con las líneas de su factura") << "B1" << 1 << QList<int> {3, 0, 0};
    QTest::newRow("B2 comparte la tabla de A1") << "B2" << 2 << QList<int> {0, 0, 0};
    // B3 prints the same single invoice row as B1, but its lines must not be bound.
    QTest::newRow("B3 sin subinforme") << "B3" << 1 << QList<int> {0, 0, 0};
    QTest::newRow("B4") << "B4" << 7 << QList<int> {0, 0, 0};
    QTest::newRow("CFO") << "CFO" << 8 << QList<int> {0, 0, 0};
    QTest::newRow("CSS") << "CSS" << 9 << QList<int> {0, 0, 0};
    QTest::newRow("CERTIFICADO") << "CERTIFICADO" << 10 << QList<int> {0, 0, 0};
    // The first subreport gets the two rows of DirectoresObra_Tmp and the third the one of
    // CoordinadoresSS_Tmp; the second has nothing to show.
    QTest::newRow("CDC con sus tres subinformes, uno vacío") << "CDC" << 11 << QList<int> {2, 0, 1};
}

void TestInformes::impresosEnlazanSuTablaDeImpresion()
{
    QFETCH(QString, codigo);
    QFETCH(int, filas);
    QFETCH(QList<int>, subinformes);

    // The number of rows tells which table was bound: 5 can only be A4, for example.
    // DirectoresObra_Tmp repeats the 2 of A1B2, but it is expected in a subreport and not in the
    // main report.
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
        // A table name cannot be a bound value, so it is put into the text; the names come from
        // the list above. DEFAULT VALUES adds one row without naming a column.
        const QString sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QString::fromLatin1(tabla));
        for (int i = 0; i < cuantas; ++i)
            datos().execute(sql);
    }
    // The invoice being printed is number 7; invoice 8 has lines of its own.
    datos().execute(QStringLiteral("INSERT INTO B1B3B4 (NUMFAC, Id_Factura) VALUES ('7/2024', 7)"));
    // The line of the other invoice goes in between those of invoice 7, so a query that took
    // neighbouring rows without choosing by invoice would show it.
    for (const auto& [factura, concepto] : {std::pair {7, "Proyecto básico"}, std::pair {8, "Otra factura"},
                                            std::pair {7, "Proyecto de ejecución"}, std::pair {7, "Dirección"}})
        datos().execute(
            QStringLiteral("INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (:F, :C, 1)"),
            {{QStringLiteral(":F"), factura}, {QStringLiteral(":C"), QString::fromUtf8(concepto)}});

    modInformes::informeActual(*m_sesion) = informeVacio();
    modInformes::conectar(*m_sesion);
    modInformes::iniciarInforme_Impreso(*m_sesion, informes(), codigo);

    const platform::report::Report& informe = *modInformes::informeActual(*m_sesion);
    // For B1 the main report holds one row, the invoice, while its three lines go to a subreport.
    QCOMPARE(informe.dataSource().size(), filas);
    // The subreports are numbered from 1 and the expected list from 0. One with nothing bound
    // counts as having no rows.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(informe.subreportDataSource(QStringLiteral("Subreport%1").arg(i + 1)).size(), subinformes.at(i));
    // Beyond the count, the lines must belong to invoice 7 and keep the order in which they were
    // inserted.
    if (codigo == QLatin1String("B1"))
        QCOMPARE(clavesDe(informe.subreportDataSource(QStringLiteral("Subreport1")), QStringLiteral("Concepto")),
                 (QStringList {"Proyecto básico", "Proyecto de ejecución", "Dirección"}));
}

void TestInformes::codigoDeImpresoDesconocido()
{
    // Gives table A2 a row, so that zero rows at the end prove that nothing was bound and not that
    // the table was empty.
    datos().execute(QStringLiteral("INSERT INTO A2 DEFAULT VALUES"));
    modInformes::informeActual(*m_sesion) = informeVacio();
    modInformes::conectar(*m_sesion);
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("iniciarInforme_Impreso"));
    // Form codes are compared with their case: "a2" is not "A2" and is reported as an error.
    modInformes::iniciarInforme_Impreso(*m_sesion, informes(), QStringLiteral("a2"));
    QCOMPARE(modInformes::informeActual(*m_sesion)->dataSource().size(), 0);
    QVERIFY(textoDelLog().contains(QStringLiteral("Procedimiento: iniciarInforme_Impreso")));
}

void TestInformes::conexionDeInformesSeparadaYReabierta()
{
    modInformes::conectar(*m_sesion);
    QVERIFY(modInformes::conexionInformes(*m_sesion).isOpen());
    // Compares addresses: the reports must have a connection object of their own, so that closing
    // it after a print leaves the session's alone.
    QVERIFY(&modInformes::conexionInformes(*m_sesion) != &m_sesion->conexion());
    // Opening the reports' connection must not open the session's as a side effect.
    QVERIFY(!m_sesion->conexion().isOpen());

    // conectar on an open connection closes it and opens it again.
    modInformes::conectar(*m_sesion);
    QVERIFY(modInformes::conexionInformes(*m_sesion).isOpen());

    modInformes::cerrar(*m_sesion);
    QVERIFY(!modInformes::conexionInformes(*m_sesion).isOpen());
    // Closing drops the current report together with the connection.
    QVERIFY(!modInformes::informeActual(*m_sesion));
    // A second close finds nothing open and must pass without an error, as the empty log confirms.
    modInformes::cerrar(*m_sesion);
    QVERIFY(textoDelLog().isEmpty());
}

void TestInformes::fallosSeRegistranYNoDetienenLaImpresion()
{
    // Without the database the connection fails, then the listing fails on the closed connection:
    // each reports its own error, and the preview still opens, with nothing bound.
    m_sesion->establecerRutaBD(m_carpeta->filePath(QStringLiteral("NoExiste/")));
    ScopedDialogs dialogos;
    // The expectations are queued in the order in which the failures happen: first the connection,
    // then the listing that needs it.
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: conectar"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: iniciarInforme_ListadoClientes"));
    // True is expected in spite of both failures: the preview was shown, even though it has no
    // data.
    QVERIFY(modInformes::mostrarInforme(
        *m_sesion, QStringLiteral("crListadoClientes"), QStringLiteral("Listado de clientes"),
        [this](Sesion& sesion) { modInformes::iniciarInforme_ListadoClientes(sesion, m_listados); }));
    QVERIFY(frmVisorCrystal::abierto(*m_sesion));
    QCOMPARE(modInformes::informeActual(*m_sesion)->dataSource().size(), 0);
    // A report without rows still gives one page.
    QCOMPARE(frmVisorCrystal::abierto(*m_sesion)->pageCount(), 1);
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestInformes::impresoSinDisenoFallaLimpiamente()
{
    // The impreso layouts come with their windows; until then a print reports the missing layout.
    ScopedDialogs dialogos;
    // The message must name the layout that could not be found.
    dialogos->expectMessage(Button::Ok, QStringLiteral("crImpresoA2"));
    // Without a layout the print stops early: it returns false, opens no window and leaves no
    // current report behind.
    QVERIFY(!modInformes::mostrarImpreso(*m_sesion, informes(), QStringLiteral("crImpresoA2"), QStringLiteral("A2"),
                                         QStringLiteral("Presentación de documentos")));
    QVERIFY(!frmVisorCrystal::abierto(*m_sesion));
    QVERIFY(!modInformes::informeActual(*m_sesion));

    // Binding a form with no current report is a reported error as well, shown under the name of
    // the procedure and logged under its module.
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: iniciarInforme_Impreso"));
    modInformes::iniciarInforme_Impreso(*m_sesion, informes(), QStringLiteral("A2"));
    QVERIFY(textoDelLog().contains(QStringLiteral("Formulario: modInformes")));
}

// Spreadsheet export.

QString TestInformes::copiarPlantilla(TipoLista tipo)
{
    const QString carpetaPlantillas = m_carpeta->filePath(QStringLiteral("Excel"));
    const plantillasExcel::Plantilla* plantilla = consultasListados::plantilla(tipo);
    // A kind of list without a template gives an empty path.
    if (!plantilla)
        return {};
    const QString origen = QDir(carpetaPlantillas).filePath(plantilla->fichero);
    // The templates are written once per program folder; later calls within a test find them
    // there.
    if (!QFile::exists(origen))
        plantillasExcel::escribirPlantillas(carpetaPlantillas);
    const QString destino = m_carpeta->filePath(plantilla->listado);
    // QFile::copy does not overwrite, so a workbook left by an earlier call must be removed first
    // for the copy to start clean from the template.
    QFile::remove(destino);
    QFile::copy(origen, destino);
    return destino;
}

// Preview window.

void TestInformes::dosImpresionesSeguidasDejanUnaVista()
{
    QVERIFY(modInformes::mostrarInforme(
        *m_sesion, QStringLiteral("crListadoClientes"), QStringLiteral("Listado de clientes"),
        [this](Sesion& sesion) { modInformes::iniciarInforme_ListadoClientes(sesion, m_listados); }));
    // A QPointer turns null when the window is destroyed, which is how the test learns that the
    // second print got rid of the first preview.
    QPointer<frmVisorCrystal> primera = frmVisorCrystal::abierto(*m_sesion);
    QVERIFY(primera);
    QVERIFY(primera->isVisible());
    QVERIFY(primera->pageModel().dump().contains(QStringLiteral("Sánchez Gil, Pedro")));

    QVERIFY(modInformes::mostrarInforme(
        *m_sesion, QStringLiteral("crListadoContratistas"), QStringLiteral("Listado de contratistas"),
        [this](Sesion& sesion) { modInformes::iniciarInforme_ListadoContratistas(sesion, m_listados); }));
    // Waits because the old window may be deleted only when the event loop runs again.
    QTRY_VERIFY(!primera);
    QCOMPARE(vistasVisibles().size(), 1);
    frmVisorCrystal* vista = vistasVisibles().constFirst();
    QCOMPARE(vista, frmVisorCrystal::abierto(*m_sesion));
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
    // Nothing of the first listing may remain in the second.
    QVERIFY(!mostrado.contains(QStringLiteral("Pedro")));
    // A preview that closes also closes the reports' connection. The window being replaced must
    // therefore not do so after the new print has opened it.
    QVERIFY(modInformes::conexionInformes(*m_sesion).isOpen());

    // Closing the last preview releases everything at once; only the window itself may take until
    // the event loop runs, hence the waiting check at the end.
    vista->close();
    QVERIFY(!modInformes::conexionInformes(*m_sesion).isOpen());
    QVERIFY(!modInformes::informeActual(*m_sesion));
    QVERIFY(!frmVisorCrystal::abierto(*m_sesion));
    QTRY_VERIFY(vistasVisibles().isEmpty());
}

void TestInformes::vistaImprimeConElDialogo()
{
    QVERIFY(modInformes::mostrarInforme(
        *m_sesion, QStringLiteral("crListadoCostesDeReferencia"), QStringLiteral("Listado de Costes de referencia"),
        [this](Sesion& sesion) { modInformes::iniciarInforme_CostesReferencia(sesion, m_listados); }));
    const QString pdf = m_carpeta->filePath(QStringLiteral("impreso.pdf"));
    ScopedDialogs dialogos;
    // The print dialog at once, with the report's page: no page set-up before it.
    dialogos->expectPrint(true, pdf);
    QVERIFY(testsupport::triggerAction(frmVisorCrystal::abierto(*m_sesion), QStringLiteral("actionPrint")));
    QVERIFY(dialogos->verifyAllConsumed());
    // An existing but empty file would mean that nothing was printed.
    QVERIFY(QFileInfo(pdf).size() > 0);
}

void TestInformes::vistaProponeSuCarpetaDeExportacion_data()
{
    QTest::addColumn<bool>("carpetaEnLaConfiguracion");

    QTest::newRow("the settings' export folder") << true;
    QTest::newRow("none set: the user's documents folder, never the program's") << false;
}

// A print to a file from the preview proposes the report's caption in the export folder of the
// settings, else in the user's documents folder.
void TestInformes::vistaProponeSuCarpetaDeExportacion()
{
    QFETCH(bool, carpetaEnLaConfiguracion);
    const QString exportacion = m_carpeta->filePath(QStringLiteral("pdf"));
    // The folder is made first so that the setting names one that really exists.
    QVERIFY(QDir().mkpath(exportacion));
    // An empty value stands for a setting that has not been filled in.
    QVERIFY(
        m_sesion->ini().escribir(modFunciones::claveIni::rutaPdf, carpetaEnLaConfiguracion ? exportacion : QString()));
    const QString titulo = QStringLiteral("Listado de Costes de referencia");
    QVERIFY(modInformes::mostrarInforme(
        *m_sesion, QStringLiteral("crListadoCostesDeReferencia"), titulo,
        [this](Sesion& sesion) { modInformes::iniciarInforme_CostesReferencia(sesion, m_listados); }));
    ScopedDialogs dialogos;
    const QString pdf = m_carpeta->filePath(QStringLiteral("impreso.pdf"));
    // The output goes to a file in the program folder, whatever was proposed; the proposal itself
    // is recorded and checked below.
    dialogos->expectPrintToFile(pdf);
    dialogos->expectMessage(Button::Ok, QStringLiteral("se ha impreso en el fichero"));
    QVERIFY(testsupport::triggerAction(frmVisorCrystal::abierto(*m_sesion), QStringLiteral("actionPrint")));
    QVERIFY(dialogos->verifyAllConsumed());

    QCOMPARE(dialogos->printProposals().size(), 1);
    const QFileInfo propuesto(dialogos->printProposals().first());
    // The window's caption becomes the file name, with .pdf added.
    QCOMPARE(propuesto.fileName(), titulo + QStringLiteral(".pdf"));
    // Compared as QDir, so that two ways of writing the same path count as equal.
    QCOMPARE(QDir(propuesto.absolutePath()),
             QDir(carpetaEnLaConfiguracion ? exportacion : platform::ui::documentsFolder()));
    QVERIFY(QDir(propuesto.absolutePath()) != QDir(m_carpeta->path()));
}

void TestInformes::vistaQueNoPuedeMostrarElInforme()
{
    // A layout naming a column the rows lack cannot be laid out: the preview says so and stays
    // open, empty; closing it still releases the report.
    modInformes::informeActual(*m_sesion)
        = std::make_unique<platform::report::Report>(platform::report::Layout::fromJson(
            R"({ "detail": { "height": 5, "items": [ { "type": "text", "x": 0, "y": 0, "width": 50, "height": 5,
             "field": "NoExiste" } ] } })",
            QStringLiteral("defectuoso")));
    // Connection and rows are in order, which leaves the unknown column as the one cause of the
    // failure.
    modInformes::conectar(*m_sesion);
    modInformes::iniciarInforme_ListadoClientes(*m_sesion, m_listados);
    ScopedDialogs dialogos;
    // The failure shows up when the window loads, not when the rows are bound, so the expectation
    // names the procedure of the window.
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: Form_Load"));
    // Called directly and not through mostrarInforme, because the current report is the faulty one
    // built above and not a layout found by name.
    frmVisorCrystal* vista = frmVisorCrystal::mostrar(*m_sesion, QStringLiteral("Listado"));
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(vista->isVisible());
    // No page at all, unlike a sound layout without rows, which gives one.
    QCOMPARE(vista->pageCount(), 0);
    QVERIFY(textoDelLog().contains(QStringLiteral("Formulario: frmVisorCrystal")));
    vista->close();
    QVERIFY(!modInformes::informeActual(*m_sesion));
    QVERIFY(!modInformes::conexionInformes(*m_sesion).isOpen());
}

// A full application with windows is needed here, because the previews and their actions are
// really shown and triggered.
QTEST_MAIN(TestInformes)
