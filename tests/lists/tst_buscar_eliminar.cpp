/*
 * Checks what happens when a record is deleted from a search list, driven through the real button
 * and scripted dialogs. The data-driven tests run a preparatory SQL script, open the list that a
 * menu action names, pick a row by its key and click delete; then the database, the list and the
 * session's connection are inspected. One pair of tests covers deletions that succeed and another
 * covers records that other rows still name. The rest cover a declined question, a record already
 * gone and a list opened inside a pending transaction. Expected messages are queued before the
 * click, because the dialogs come up while it is being handled.
 */
#include "base/sesion.h"
#include "tests/lists/tst_buscar.h"
#include "tests/support/clavesLista.h"
#include "tests/support/volcado.h"

using namespace pruebasBuscar;
using namespace Qt::StringLiterals;

// Each row describes one deletion and two queries that judge it. Where a record has dependent
// rows, the first query adds several counts together, so it gives 0 only when none of the tables
// has kept a row. The second query guards against deleting too much.
void TestBuscar::eliminar_data()
{
    // SQL run before the list opens, with statements separated by semicolons; empty when the seed
    // rows already give the situation.
    QTest::addColumn<QString>("preparacion");
    QTest::addColumn<QString>("accion");
    // The list's key is a K followed by the record's code, so code 12 is K12.
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("pregunta");
    // Counts that must be 0 after the deletion, and counts of rows that must stay.
    QTest::addColumn<QString>("borradas");
    QTest::addColumn<QString>("conservadas");
    QTest::addColumn<int>("cuantasConservadas");

    // Project 1 must go together with its rows in four link tables. The 5 that stay are the link
    // rows of other projects plus the stored A2 that carries the project's name as text, which
    // must neither block the deletion nor be removed by it.
    QTest::newRow("project with its link rows")
        << ""
        << "mnu_Proyectos"
        << "K1" << QStringLiteral("¿Está seguro de eliminar el proyecto con expediente número 2004/001?")
        << "SELECT (SELECT COUNT(*) FROM Proyectos_A WHERE PryCod = 1) + (SELECT COUNT(*) FROM Arquitectos_Proyecto "
           "WHERE PryCod = 1) + (SELECT COUNT(*) FROM Autores_Proyecto WHERE PryCod = 1) + (SELECT COUNT(*) FROM "
           "Aparejadores_Proyecto WHERE PryCod = 1) + (SELECT COUNT(*) FROM Constructores_Proyecto WHERE PryCod = 1)"
        << "SELECT (SELECT COUNT(*) FROM Arquitectos_Proyecto) + (SELECT COUNT(*) FROM Autores_Proyecto) + (SELECT "
           "COUNT(*) FROM Aparejadores_Proyecto) + (SELECT COUNT(*) FROM Constructores_Proyecto) + (SELECT COUNT(*) "
           "FROM datosA2 WHERE PRYNOM = 'Vivienda unifamiliar')"
        << 5;
    // OTROS starts with ten rows, so nine must be left. A lower number would mean that the
    // deletion reached beyond code 4.
    QTest::newRow("architect nobody names")
        << ""
        << "mnu_Arquitectos"
        << "K4" << QStringLiteral("¿Está seguro de eliminar el arquitecto Carlos Pérez_López?")
        << "SELECT COUNT(*) FROM OTROS WHERE Codigo_Cli = 4"
        << "SELECT COUNT(*) FROM OTROS" << 9;
    // Codes of OTROS and CLIENTES overlap: a client's code 4 on a certificate is not architect 4.
    QTest::newRow("architect whose code a certificate gives to a client")
        << "UPDATE datosB4 SET PAGCOD = 4 WHERE Clave = 1; "
           "UPDATE datosB4 SET PERCOD = 4, TipoPerceptor = 'CL' WHERE Clave = 2"
        << "mnu_Arquitectos"
        << "K4" << QStringLiteral("¿Está seguro de eliminar el arquitecto Carlos Pérez_López?")
        << "SELECT COUNT(*) FROM OTROS WHERE Codigo_Cli = 4"
        << "SELECT COUNT(*) FROM datosB4 WHERE PAGCOD = 4 OR PERCOD = 4" << 2;
    // The question joins name and surname with a space, so an empty surname leaves a space before
    // the question mark. The percent sign in the name must also come through unchanged.
    QTest::newRow("architects' company, whose surname is empty")
        << ""
        << "mnu_Arquitectos"
        << "K3" << QStringLiteral("¿Está seguro de eliminar el arquitecto Estudio 100% Arquitectura ?")
        << "SELECT COUNT(*) FROM OTROS WHERE Codigo_Cli = 3"
        << "SELECT COUNT(*) FROM OTROS" << 9;
    // The row inserted here raises OTROS from ten to eleven, and deleting it brings the table back
    // to ten. Architects, technical architects and contractors share this table and differ by
    // Categoria.
    QTest::newRow("technical architect")
        << "INSERT INTO OTROS (Codigo_Cli, Categoria, NumColegiado, Nombre_Cli, Ape_Cli) VALUES "
           "(12, 'ARQUITECTO TECNICO', 302, 'Eva', 'Sin Obras')"
        << "mnu_Aparejadores"
        << "K12" << QStringLiteral("¿Está seguro de eliminar el arquitecto técnico Eva Sin Obras?")
        << "SELECT COUNT(*) FROM OTROS WHERE Codigo_Cli = 12"
        << "SELECT COUNT(*) FROM OTROS" << 10;
    QTest::newRow("contractor") << "INSERT INTO OTROS (Codigo_Cli, Categoria, Nombre_Cli, Ape_Cli) VALUES "
                                   "(11, 'CONSTRUCTOR', 'Reformas', 'Libres')"
                                << "mnu_Contratistas"
                                << "K11" << QStringLiteral("¿Está seguro de eliminar el contratista Reformas Libres?")
                                << "SELECT COUNT(*) FROM OTROS WHERE Codigo_Cli = 11"
                                << "SELECT COUNT(*) FROM OTROS" << 10;
    // Nothing else names representative 1, so it must go with client 2. The sum covers both
    // tables, and the one representative left over is the one that the shared-representative case
    // below relies on.
    QTest::newRow("client with its own representative")
        << ""
        << "mnu_Clientes"
        << "K2" << QStringLiteral("¿Está seguro de eliminar el cliente Empresa S.L. ?")
        << "SELECT (SELECT COUNT(*) FROM CLIENTES WHERE Codigo_Cli = 2) + (SELECT COUNT(*) FROM REPRESENTANTES WHERE "
           "Codigo_Cli = 1)"
        << "SELECT COUNT(*) FROM REPRESENTANTES" << 1;
    // The same client as above, but now project 3 also names representative 1. The client is still
    // deleted, while the representative has to stay or the project would point to a missing row.
    QTest::newRow("client whose representative a project names")
        << "UPDATE Proyectos_A SET Codigo_Representante = 1 WHERE PryCod = 3"
        << "mnu_Clientes"
        << "K2" << QStringLiteral("¿Está seguro de eliminar el cliente Empresa S.L. ?")
        << "SELECT COUNT(*) FROM CLIENTES WHERE Codigo_Cli = 2"
        << "SELECT COUNT(*) FROM REPRESENTANTES WHERE Codigo_Cli = 1" << 1;
    // Representative 2 also belongs to another client, so deleting client 5 must leave it in
    // place.
    QTest::newRow("client sharing its representative with another")
        << ""
        << "mnu_Clientes"
        << "K5" << QStringLiteral("¿Está seguro de eliminar el cliente Uno Compartido?")
        << "SELECT COUNT(*) FROM CLIENTES WHERE Codigo_Cli = 5"
        << "SELECT COUNT(*) FROM REPRESENTANTES WHERE Codigo_Cli = 2" << 1;
    // The fee lines hang from the invoice by Id_Factura. The line of invoice 2 is counted as well,
    // to show that the deletion is limited to the chosen invoice.
    QTest::newRow("fee invoice with its fee lines")
        << ""
        << "mnu_B1"
        << "K1" << QStringLiteral("¿Está seguro de eliminar el impreso seleccionado?")
        << "SELECT (SELECT COUNT(*) FROM datosB1B3B4 WHERE Clave = 1) + (SELECT COUNT(*) FROM "
           "Detalle_Factura_Honorarios WHERE Id_Factura = 1)"
        << "SELECT COUNT(*) FROM Detalle_Factura_Honorarios WHERE Id_Factura = 2" << 1;
    // The notice's people are spread over three tables keyed by Id_Impreso. All four counts must
    // fall to 0 for notice 1, while three rows of other notices stay across those tables.
    QTest::newRow("site-direction notice with its three lists")
        << ""
        << "mnu_ComunicadoDireccionCoordinador"
        << "K1" << QStringLiteral("¿Está seguro de eliminar el impreso seleccionado?")
        << "SELECT (SELECT COUNT(*) FROM datosCOMUNICADO_DIRECCION_Y_COORDINADOR WHERE Clave = 1) + (SELECT COUNT(*) "
           "FROM DirectoresObra_Impreso WHERE Id_Impreso = 1) + (SELECT COUNT(*) FROM DirectoresDeEjecucion_Impreso "
           "WHERE Id_Impreso = 1) + (SELECT COUNT(*) FROM CoordinadorSS_Impreso WHERE Id_Impreso = 1)"
        << "SELECT (SELECT COUNT(*) FROM DirectoresObra_Impreso) + (SELECT COUNT(*) FROM "
           "DirectoresDeEjecucion_Impreso) + (SELECT COUNT(*) FROM CoordinadorSS_Impreso)"
        << 3;
    QTest::newRow("B2 impreso; the A1 of the same table stays")
        << ""
        << "mnu_B2"
        << "K2" << QStringLiteral("¿Está seguro de eliminar el impreso seleccionado?")
        << "SELECT COUNT(*) FROM datosA1B2 WHERE Clave = 2"
        << "SELECT COUNT(*) FROM datosA1B2" << 1;
    QTest::newRow("withholding certificate")
        << ""
        << "mnu_B4_Ajeno"
        << "K1" << QStringLiteral("¿Está seguro de eliminar el impreso seleccionado?")
        << "SELECT COUNT(*) FROM datosB4 WHERE Clave = 1"
        << "SELECT COUNT(*) FROM datosB4" << 1;
}

// Follows one deletion from the click to the state it leaves behind. The question is answered Yes,
// so exactly two dialogs must appear: the question first and the success notice second.
void TestBuscar::eliminar()
{
    QFETCH(QString, preparacion);
    QFETCH(QString, accion);
    QFETCH(QString, clave);
    QFETCH(QString, pregunta);
    QFETCH(QString, borradas);
    QFETCH(QString, conservadas);
    QFETCH(int, cuantasConservadas);

    ejecutarGuion(preparacion);
    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    // Counted while the whole list is showing, because the search below narrows it. The last
    // checks expect this number less one, so a list still narrowed by the old search would not
    // pass.
    const int antes = lista->modelo().numeroFilas();
    // A search by a field that the deletion clears.
    BarraBusqueda* barra = lista->fra_CamposBusqueda;
    barra->cbo_CampoBusqueda->setCurrentIndex(1);
    // The value comes from the very row that will be deleted, so the record is meant to stay among
    // the results and elegirFila can find its key afterwards.
    barra->msk_ValorBusqueda->setText(
        lista->modelo().fila(testsupport::posicionDeClave(lista->modelo(), clave)).texto(0));
    barra->tlb_BotoneraBuscar->actions().first()->trigger();
    // The row is chosen after the search, since the search fills the list again and can move the
    // row to another position.
    elegirFila(lista, clave);

    (*m_dialogos)->expectMessage(Button::Yes, pregunta);
    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("Operación de borrado realizada correctamente"));
    QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    const auto& mostrados = (*m_dialogos)->shown();
    QCOMPARE(mostrados.size(), 2);
    // The queued text may be just a fragment, as in eliminarRechazado, so the whole question is
    // compared here.
    QCOMPARE(mostrados.at(0).text, pregunta);
    QCOMPARE(mostrados.at(0).title, QStringLiteral("Pregunta"));
    QCOMPARE(mostrados.at(0).icon, Icon::Question);
    // With No as the default button, pressing Enter without reading does not delete anything.
    QCOMPARE(mostrados.at(0).defaultButton, Button::No);
    QCOMPARE(mostrados.at(1).title, QStringLiteral("Información"));
    QCOMPARE(mostrados.at(1).icon, Icon::Information);

    QCOMPARE(escalar(borradas), 0);
    QCOMPARE(escalar(conservadas), cuantasConservadas);
    // The search was cleared and every remaining row is listed again.
    QCOMPARE(barra->cbo_CampoBusqueda->currentIndex(), -1);
    QCOMPARE(barra->msk_ValorBusqueda->text(), QString());
    QCOMPARE(lista->modelo().numeroFilas(), antes - 1);
    // A position of 0 or more means that the key was found, so the negated test requires the
    // deleted record to be missing from the list.
    QVERIFY(!(testsupport::posicionDeClave(lista->modelo(), clave) >= 0));
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: %1").arg(antes - 1));
    // The session's connection is shared, so the window has to leave it closed once the deletion
    // is over.
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
}

// Each row sets up references to a record and gives the lines that the warning must contain. Most
// kinds of reference have a row of their own, so a column that is no longer checked shows up under
// its own test name.
void TestBuscar::eliminarEnUso_data()
{
    // Statements that make other records name the record (none: the seed rows already do).
    QTest::addColumn<QString>("preparacion");
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("clave");
    // Lines the warning must hold.
    QTest::addColumn<QStringList>("usos");

    // Ends in a semicolon and a space so that another statement can be appended. Technical
    // architect 12 is new and nothing names it, so the appended statement is what puts it in use.
    const QString tecnica = QStringLiteral("INSERT INTO OTROS (Codigo_Cli, Categoria, NumColegiado, Nombre_Cli) VALUES "
                                           "(12, 'ARQUITECTO TECNICO', 302, 'Eva'); ");
    const QString contratista = QStringLiteral(
        "INSERT INTO OTROS (Codigo_Cli, Categoria, Nombre_Cli) VALUES (11, 'CONSTRUCTOR', 'Reformas'); ");
    // Keeps the table below readable. Action names and keys are plain ASCII and can go through
    // fromLatin1, whereas the expected lines contain accents and already arrive as QString.
    const auto fila = [](const char* nombre, const QString& preparacion, const char* accion, const char* clave,
                         const QStringList& usos) {
        QTest::newRow(nombre) << preparacion << QString::fromLatin1(accion) << QString::fromLatin1(clave) << usos;
    };

    // An architect: the projects' architects, authors, coordinator and own company, the settings'
    // architects and company, and the impresos' issuers, perceptors, payers and people lists.
    fila("architect of a project and a notice's site director", {}, "mnu_Arquitectos", "K2",
         {u"Proyecto 2004/001: Vivienda unifamiliar"_s, u"Comunicado dirección y coordinador nº 2"_s});
    // A project is reported by its expediente number, a colon and its name. Project 3 therefore
    // gives "Proyecto 2010_5: Nave 50% industrial", with the underscore and the percent sign
    // intact.
    fila("architect, author of a project", u"INSERT INTO Autores_Proyecto (PryCod, Codigo_Arq) VALUES (3, 4)"_s,
         "mnu_Arquitectos", "K4", {u"Proyecto 2010_5: Nave 50% industrial"_s});
    fila("architect, a project's coordinator", u"UPDATE Proyectos_A SET Codigo_SeguridadSalud = 4 WHERE PryCod = 4"_s,
         "mnu_Arquitectos", "K4", {u"Proyecto -12: Local"_s});
    fila("company, a project's own company", u"UPDATE Proyectos_A SET ARQREG = 3 WHERE PryCod = 3"_s, "mnu_Arquitectos",
         "K3", {u"Proyecto 2010_5: Nave 50% industrial"_s});
    // Every settings column has its own label in the warning: CodArq3 is reported as "arquitecto
    // 3", and CodSoc in the next row as "sociedad".
    fila("architect, the practice's third architect", u"INSERT INTO Config (CodArq1, CodArq3) VALUES (1, 4)"_s,
         "mnu_Arquitectos", "K4", {u"Configuración: arquitecto 3"_s});
    fila("company, the practice's company", u"INSERT INTO Config (CodSoc) VALUES (3)"_s, "mnu_Arquitectos", "K3",
         {u"Configuración: sociedad"_s});
    fila("architect, issuer of a fee invoice", u"UPDATE datosB1B3B4 SET ARQCOD = 4 WHERE Clave = 2"_s,
         "mnu_Arquitectos", "K4", {u"Factura de honorarios nº 2"_s});
    // Certificate 1 is a client's (ajeno) and certificate 2 is an own one (propio). The kind of
    // certificate decides whose codes PAGCOD and PERCOD hold, which is why these rows choose their
    // Clave with care.
    fila("architect, perceptor of a client's certificate", u"UPDATE datosB4 SET PERCOD = 4 WHERE Clave = 1"_s,
         "mnu_Arquitectos", "K4", {u"Certificado de retenciones (ajeno) nº 1"_s});
    fila("architect, payer of an own certificate", u"UPDATE datosB4 SET PAGCOD = 4 WHERE Clave = 2"_s,
         "mnu_Arquitectos", "K4", {u"Certificado de retenciones (propio) nº 2"_s});
    // On an own certificate TipoPerceptor tells which kind of person PERCOD refers to: AR here,
    // and AT, CO and CL in later rows. The CL case in eliminar_data is the counterpart, where the
    // same code 4 must not block the architect.
    fila("architect, perceptor of an own certificate",
         u"UPDATE datosB4 SET PERCOD = 4, TipoPerceptor = 'AR' WHERE Clave = 2"_s, "mnu_Arquitectos", "K4",
         {u"Certificado de retenciones (propio) nº 2"_s});
    fila("architect of a certificate", u"UPDATE datosCERTIFICADO SET CodArq = 4 WHERE Clave = 1"_s, "mnu_Arquitectos",
         "K4", {u"Certificado nº 1"_s});
    fila("architect, a notice's coordinator",
         u"INSERT INTO CoordinadorSS_Impreso (Id_Impreso, Codigo_Coordinador, TipoPerceptor) VALUES (2, 4, 'AR')"_s,
         "mnu_Arquitectos", "K4", {u"Comunicado dirección y coordinador nº 2"_s});
    // Four authorships and five settings columns make nine uses, and the invoices and certificates
    // bring the total to twelve. Ten are listed and the remainder becomes "y 2 más". The last
    // project and the fourth settings architect must still be among the ten.
    fila("architect named in more places than the warning lists",
         u"INSERT INTO Autores_Proyecto (PryCod, Codigo_Arq) VALUES (1, 4), (2, 4), (3, 4), (4, 4); "
         "INSERT INTO Config (CodArq1, CodArq2, CodArq3, CodArq4, CodSoc) VALUES (4, 4, 4, 4, 4); "
         "UPDATE datosB1B3B4 SET ARQCOD = 4; UPDATE datosCERTIFICADO SET CodArq = 4"_s,
         "mnu_Arquitectos", "K4", {u"Proyecto -12: Local"_s, u"Configuración: arquitecto 4"_s, u"y 2 más"_s});

    // A technical architect: the projects and the notice's lists; an own certificate's perceptor.
    fila("technical architect of a project and a notice", {}, "mnu_Aparejadores", "K7",
         {u"Proyecto 2008/010: Reforma de ÁTICO"_s, u"Comunicado dirección y coordinador nº 2"_s});
    // CoordinadorSS_Impreso also mixes kinds of person, so this row has type AT where the
    // architect's row above has AR.
    fila(
        "technical architect, a notice's coordinator",
        tecnica
            + u"INSERT INTO CoordinadorSS_Impreso (Id_Impreso, Codigo_Coordinador, TipoPerceptor) VALUES (1, 12, 'AT')"_s,
        "mnu_Aparejadores", "K12", {u"Comunicado dirección y coordinador nº 1"_s});
    fila("technical architect, perceptor of an own certificate",
         tecnica + u"UPDATE datosB4 SET PERCOD = 12, TipoPerceptor = 'AT' WHERE Clave = 2"_s, "mnu_Aparejadores", "K12",
         {u"Certificado de retenciones (propio) nº 2"_s});

    // A contractor: the projects' contractors and their former single contractor.
    fila("contractor of a project", {}, "mnu_Contratistas", "K9", {u"Proyecto 2008/010: Reforma de ÁTICO"_s});
    // Contractor 11 has no row in Constructores_Proyecto, so only the project's own
    // Codigo_Constructor column can produce the warning.
    fila("contractor in a project's own column",
         contratista + u"UPDATE Proyectos_A SET Codigo_Constructor = 11 WHERE PryCod = 4"_s, "mnu_Contratistas", "K11",
         {u"Proyecto -12: Local"_s});
    fila("contractor, perceptor of an own certificate",
         contratista + u"UPDATE datosB4 SET PERCOD = 11, TipoPerceptor = 'CO' WHERE Clave = 2"_s, "mnu_Contratistas",
         "K11", {u"Certificado de retenciones (propio) nº 2"_s});

    // A client: the projects' client, a client's certificate's payer, an own certificate's perceptor.
    fila("client of a project", u"UPDATE Proyectos_A SET Codigo_Cliente = 1 WHERE PryCod = 1"_s, "mnu_Clientes", "K1",
         {u"Proyecto 2004/001: Vivienda unifamiliar"_s});
    // On certificate 1 PAGCOD holds a client's code, while on certificate 2 it holds an
    // architect's, as in the payer row further up.
    fila("client, payer of a certificate", u"UPDATE datosB4 SET PAGCOD = 1 WHERE Clave = 1"_s, "mnu_Clientes", "K1",
         {u"Certificado de retenciones (ajeno) nº 1"_s});
    fila("client, perceptor of an own certificate",
         u"UPDATE datosB4 SET PERCOD = 1, TipoPerceptor = 'CL' WHERE Clave = 2"_s, "mnu_Clientes", "K1",
         {u"Certificado de retenciones (propio) nº 2"_s});

    // A project: every stored impreso made for it.
    const std::pair<const char*, const char*> impresos[] = {
        {"datosA1B2", "Impreso A1 nº 1"},
        {"datosA2", "Impreso A2 nº 1"},
        {"datosA3", "Impreso A3 nº 1"},
        {"datosA4A5", "Impreso A4 nº 1"},
        {"datosCOORDINADOR_SEGURIDAD_Y_SALUD", "Nombramiento de coordinador de Seguridad y Salud nº 1"},
        {"datosFinObra", "Certificado fin de obra nº 1"},
        {"datosCOMUNICADO_DIRECCION_Y_COORDINADOR", "Comunicado dirección y coordinador nº 1"},
        {"datosB1B3B4", "Factura de honorarios nº 1"},
    };
    // Record 1 of each table is pointed at project 3, one table per test row, so a table that is
    // not checked fails by name. The expected lines contain accents and need fromUtf8, while the
    // table names are ASCII.
    for (const auto& [tabla, uso] : impresos) {
        QTest::newRow(qPrintable(u"project of a stored impreso of "_s + QString::fromLatin1(tabla)))
            << u"UPDATE %1 SET PRYCOD = 3 WHERE Clave = 1"_s.arg(QString::fromLatin1(tabla)) << u"mnu_Proyectos"_s
            << u"K3"_s << QStringList {QString::fromUtf8(uso)};
    }
}

// A record that others name is not deleted: the warning names where, no question is asked and no
// row of any table changes.
void TestBuscar::eliminarEnUso()
{
    QFETCH(QString, preparacion);
    QFETCH(QString, accion);
    QFETCH(QString, clave);
    QFETCH(QStringList, usos);

    ejecutarGuion(preparacion);
    // Taken after the preparation, so the comparison at the end sees only what the refused
    // deletion did.
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    const int filas = lista->modelo().numeroFilas();
    elegirFila(lista, clave);

    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("porque está en uso"));
    // Only the warning is queued. A confirmation question would be an extra dialog, and the size
    // check below allows just one.
    QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    const auto& mostrados = (*m_dialogos)->shown();
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados.at(0).title, QStringLiteral("Aviso"));
    // The line break placed before each use requires it to start a line of its own, not merely to
    // appear somewhere in the text.
    for (const QString& uso : usos)
        QVERIFY2(mostrados.at(0).text.contains(u'\n' + uso), qPrintable(mostrados.at(0).text));
    // At most ten places, the rest counted.
    QVERIFY(mostrados.at(0).text.count(u'\n') <= 12);

    // Comparing the whole dump catches a changed value or a lost link row in other tables, which a
    // count of the deleted record's table would miss.
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
    QCOMPARE(lista->modelo().numeroFilas(), filas);
    QVERIFY(testsupport::posicionDeClave(lista->modelo(), clave) >= 0);
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
}

// Answering No must leave both the data and the user's search as they were. The list is filtered
// first, so losing the search on the way back would show in the field, the value or the keys.
void TestBuscar::eliminarRechazado()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Proyectos"));
    QVERIFY(lista);
    BarraBusqueda* barra = lista->fra_CamposBusqueda;
    barra->cbo_CampoBusqueda->setCurrentIndex(3);
    barra->msk_ValorBusqueda->setText(QStringLiteral("a"));
    barra->tlb_BotoneraBuscar->actions().first()->trigger();
    // The keys are compared as an ordered list, so the rows must come back in the same order too.
    const QStringList antes = clavesDe(lista);
    elegirFila(lista, QStringLiteral("K2"));

    (*m_dialogos)->expectMessage(Button::No, QStringLiteral("2008/010"));
    QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    // These are the seed totals. Going ahead would have removed project 2 and its one architect
    // link, leaving 3 and 2.
    QCOMPARE(escalar(QStringLiteral("SELECT COUNT(*) FROM Proyectos_A")), 4);
    QCOMPARE(escalar(QStringLiteral("SELECT COUNT(*) FROM Arquitectos_Proyecto")), 3);
    // The list is searched again with the same field and value.
    QCOMPARE(barra->cbo_CampoBusqueda->currentIndex(), 3);
    QCOMPARE(barra->msk_ValorBusqueda->text(), QStringLiteral("a"));
    QCOMPARE(clavesDe(lista), antes);
}

// The row is chosen while project 2 still exists and the record is then removed directly, so the
// list holds a key that no longer leads anywhere. The question still appears with the old number;
// the failure is reported only after the Yes.
void TestBuscar::eliminarLoYaBorrado()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Proyectos"));
    QVERIFY(lista);
    elegirFila(lista, QStringLiteral("K2"));
    // Another workstation deleted the project meanwhile.
    m_entorno->ejecutar(QStringLiteral("DELETE FROM Proyectos_A WHERE PryCod = 2"));

    (*m_dialogos)->expectMessage(Button::Yes, QStringLiteral("2008/010"));
    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("ya no existe"));
    // The direct DELETE removed only the project's own row and left its architect link. That
    // orphan link lets the check below show that the window removed nothing after finding the
    // project gone.
    QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    for (const platform::ui::Message& mensaje : (*m_dialogos)->shown())
        QVERIFY(!mensaje.text.contains(QLatin1String("correctamente")));
    // Nothing else was deleted, and the list shows what is left.
    QCOMPARE(escalar(QStringLiteral("SELECT COUNT(*) FROM Arquitectos_Proyecto WHERE PryCod = 2")), 1);
    // K2 is missing although the window deleted nothing, which shows that the list was read again
    // from the database.
    QCOMPARE(clavesDe(lista), (QStringList {"K4", "K1", "K3"}));
}

// A list that reads in the middle of someone else's transaction must see the uncommitted row and
// leave both connection and transaction untouched.
void TestBuscar::busquedaDentroDeUnaTransaccionDeGuardado()
{
    // A person window's save reopens its list before it commits.
    platform::db::Connection& conexion = m_entorno->sesion.conexion();
    // The session's own connection is opened here, because a row that is not yet committed can be
    // counted on only from the connection that inserted it.
    conexion.open(m_entorno->sesion.cadenaConexion());
    {
        platform::db::Transaction transaccion(conexion);
        conexion.execute(QStringLiteral("INSERT INTO OTROS (Categoria, NumColegiado, Nombre_Cli, Ape_Cli) VALUES "
                                        "('ARQUITECTO', 77, 'Nueva', 'Arquitecta')"));
        frmBuscar* lista = abrirLista(QStringLiteral("mnu_Arquitectos"));
        QVERIFY(lista);
        // Six seeded architects plus the one just inserted.
        QCOMPARE(lista->modelo().numeroFilas(), 7);
        QVERIFY(conexion.isOpen());
        // The list normally leaves the connection closed when it finishes. Here it found the
        // connection open, so it must neither close it nor end the transaction, and the depth
        // stays at 1 for the commit below.
        QCOMPARE(conexion.transactionDepth(), 1);
        transaccion.commit();
    }
    // Closed outside the block, once transaccion, which was built on this connection, has been
    // destroyed.
    conexion.close();
}
