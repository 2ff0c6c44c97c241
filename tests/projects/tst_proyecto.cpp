/*
 * Drives the project window as a user would and checks both what it shows and what ends up in the
 * database. The first tests feed tables of texts to the date, code and share functions and to the
 * list's split, without opening a window. The others open the window through m_entorno, type and
 * press controls by name, and read the rows back with SQL. An answer to a message is queued in
 * ScopedDialogs before the action that raises it, since the message comes up while that action is
 * still running.
 */
#include "tests/projects/tst_proyecto.h"

using platform::ui::Button;
using platform::ui::MaskedDateEdit;
using testsupport::control;
using testsupport::pulsar;
using testsupport::ScopedDialogs;
using testsupport::teclear;
using testsupport::texto;
using namespace pruebasProyecto;

// The hook of the base class stays empty: a test that needs more than the seeded rows inserts them
// itself, so its starting state can be read in its own body.
void TestProyecto::prepararCaso() { }

// codigo is the project to load for Modificar and keeps its default 0 for Alta. The window comes
// back as a plain QWidget, so a test that needs the members of frmProyecto casts it.
QWidget* TestProyecto::abrir(ModoVentana modo, int codigo)
{
    return m_entorno->abrirVentana(Proyecto, modo, codigo);
}

// Rows given as "O" (ordinary) and "S" (the own company): the shares the split writes.
// A date box's text gives its date only when it is a whole, existing "dd/mm/yyyy"; the window shows
// it back the same way.
void TestProyecto::fechaDeCaja_data()
{
    // The invalid QDate() in the second column stands for "no date", because the test turns an
    // empty optional into one before comparing.
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QDate>("fecha");
    QTest::newRow("a whole date") << QStringLiteral("05/03/2024") << QDate(2024, 3, 5);
    QTest::newRow("the untouched box") << QStringLiteral("__/__/____") << QDate();
    QTest::newRow("places left open") << QStringLiteral("1_/05/2005") << QDate();
    QTest::newRow("no such day") << QStringLiteral("31/02/2024") << QDate();
    QTest::newRow("empty") << QString() << QDate();
}

void TestProyecto::fechaDeCaja()
{
    QFETCH(QString, caja);
    QFETCH(QDate, fecha);
    const std::optional<QDate> leida = datosProyectos::fechaDeCaja(caja);
    QCOMPARE(leida.value_or(QDate()), fecha);
    // The way back has to give the same text: 5 March 2024 becomes "05/03/2024" again. No date is
    // written as an empty text, not as the mask "__/__/____".
    if (leida)
        QCOMPARE(datosProyectos::textoDeFecha(leida), caja);
    else
        QCOMPARE(datosProyectos::textoDeFecha(leida), QString());
}

// A code shown in a label is a 32-bit whole number or none; anything else is refused, never stored.
void TestProyecto::leerCodigo_data()
{
    // -1 in the second column means no code. In the refused rows it is a filler, because the test
    // returns before it looks at that column.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<bool>("refusado");
    QTest::newRow("a code") << QStringLiteral("12") << 12 << false;
    QTest::newRow("blanks around it") << QStringLiteral(" 7 ") << 7 << false;
    QTest::newRow("none") << QStringLiteral("  ") << -1 << false;
    QTest::newRow("no number") << QStringLiteral("7a") << -1 << true;
    // The text is made of digits alone, but its value is above 2147483647, the top of a 32-bit
    // signed integer, so it must be refused and not wrapped to another code.
    QTest::newRow("past 32 bits") << QStringLiteral("99999999999") << -1 << true;
}

void TestProyecto::leerCodigo()
{
    QFETCH(QString, texto);
    QFETCH(int, codigo);
    QFETCH(bool, refusado);
    if (refusado) {
        QVERIFY_THROWS_EXCEPTION(platform::Error, datosProyectos::leerCodigo(texto));
        return;
    }
    QCOMPARE(datosProyectos::leerCodigo(texto).value_or(-1), codigo);
}

// A stored share reads as hundredths and is written back as the list shows it; a text that is no
// number is kept as stored.
void TestProyecto::participacion_data()
{
    // The number column counts hundredths, so "33,00" is 3300; -1 marks a text that gives no
    // number. The third column is what writing the value read gives back.
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<qint64>("centesimas");
    QTest::addColumn<QString>("escrita");
    QTest::newRow("as this program writes it") << "33,00" << qint64(3300) << "33,00";
    QTest::newRow("a whole number") << "50" << qint64(5000) << "50,00";
    QTest::newRow("a decimal point") << "33.5" << qint64(3350) << "33,50";
    QTest::newRow("blanks around it") << " 7 " << qint64(700) << "7,00";
    QTest::newRow("three decimals, half away from zero") << "1,005" << qint64(101) << "1,01";
    QTest::newRow("negative") << "-2,5" << qint64(-250) << "-2,50";
    QTest::newRow("none") << "" << qint64(-1) << "";
    QTest::newRow("no number: kept") << "mitad" << qint64(-1) << "mitad";
}

void TestProyecto::participacion()
{
    QFETCH(QString, guardada);
    QFETCH(qint64, centesimas);
    QFETCH(QString, escrita);
    const datosProyectos::Participacion leida = datosProyectos::participacionGuardada(guardada);
    QCOMPARE(leida.centesimas.value_or(-1), centesimas);
    QCOMPARE(datosProyectos::textoParticipacion(leida), escrita);
    // Reading the written form again must give an equal value: "33.5" reads as 3350, is written
    // "33,50" and reads as 3350. So the equality of Participacion cannot depend on how a readable
    // number was spelt.
    QCOMPARE(datosProyectos::participacionGuardada(escrita), leida);
}

void TestProyecto::reparto_data()
{
    // The rows expect whole shares: 100 divided by the architects, rounded, with the last
    // architect taking what is missing to 100. For three, 33 + 33 leaves 34; for six, five times
    // 17 is 85 and leaves 15. The company beside them does not count as an architect and is left
    // blank.
    QTest::addColumn<QString>("filas");
    QTest::addColumn<QStringList>("partes");
    QTest::newRow("three architects") << "OOO" << QStringList {"33,00", "33,00", "34,00"};
    QTest::newRow("company first and six")
        << "SOOOOOO" << QStringList {"", "17,00", "17,00", "17,00", "17,00", "17,00", "15,00"};
    // 100 / 8 is 12,5, which goes to 12 and not to 13; seven times 12 is 84, so the last one gets
    // 16.
    QTest::newRow("eight: halves go to the even number")
        << "OOOOOOOO" << QStringList {"12,00", "12,00", "12,00", "12,00", "12,00", "12,00", "12,00", "16,00"};
    QTest::newRow("company last") << "OOOS" << QStringList {"33,00", "33,00", "34,00", ""};
    // With no architect to share among, the split changes nothing and the company keeps the 7,00
    // the test gave it.
    QTest::newRow("only the company") << "S" << QStringList {"7,00"};
    QTest::newRow("one architect") << "O" << QStringList {"100,00"};
    QTest::newRow("empty list") << "" << QStringList {};
}

void TestProyecto::reparto()
{
    QFETCH(QString, filas);
    QFETCH(QStringList, partes);
    ModeloArquitectos modelo;
    // Each row starts with a share of 7,00, so a blank or a new number in the result proves that
    // the split wrote it. The index serves as the code, which keeps the rows distinct.
    for (int i = 0; i < filas.size(); ++i)
        modelo.agregar(
            {{TipoPersona::Arquitecto, i}, "x", "1", {700, {}}, false, false, filas.at(i) == QLatin1Char('S')});
    modelo.calcularPorcentajesParticipacion();
    QCOMPARE(columna(modelo, ModeloArquitectos::Porcentaje), partes);
}

// Follows one project from an empty window to the closing after an edit: created, saved, compared
// with the database, reopened, saved untouched and saved changed. The steps build on one another,
// so a change in an early one moves the values expected further down.
void TestProyecto::altaCompletaYReapertura()
{
    ScopedDialogs dialogos;
    QWidget* ventana = abrir(ModoVentana::Alta);
    QVERIFY(ventana);
    ModeloArquitectos& arquitectos = lista(ventana);
    // The settings' company in blue and unticked, then its architects ticked, sharing 100.
    QCOMPARE(claves(arquitectos), (QStringList {"K1", "K2", "K3"}));
    QCOMPARE(columna(arquitectos, 2), (QStringList {"", "50,00", "50,00"}));
    compararPropiaSociedad(arquitectos, 0, true);
    compararPropiaSociedad(arquitectos, 1, false);
    QCOMPARE(arquitectos.miembros().size(), 2);
    // Provinces without a name are not listed.
    auto* provincias = control<QComboBox>(ventana, "cbo_Provincia");
    QVERIFY(provincias->findText("Burgos") >= 0);
    QCOMPARE(provincias->findText(QString()), -1);

    elegir(ventana, 0, {}, QStringLiteral("K4"));
    QCOMPARE(claves(arquitectos), (QStringList {"K1", "K2", "K3", "K4"}));
    // Adding the same architect again is refused by the pick list.
    dialogos->expectMessage(Button::Ok);
    elegir(ventana, 0, {}, QStringLiteral("K4"));
    QCOMPARE(arquitectos.numeroFilas(), 4);
    pulsar(ventana, QStringLiteral("img_Porcentajes"));
    QCOMPARE(columna(arquitectos, 2), (QStringList {"", "33,00", "33,00", "34,00"}));

    // Picker 1 sets the authors, and the "SI" of column 3 follows the keys given. Being an author
    // is apart from being a ticked member: K4 is an author here and is saved with
    // PerteneceSociedad 0.
    elegir(ventana, 1, {QStringLiteral("K4"), QStringLiteral("K2")});
    QCOMPARE(columna(arquitectos, 3), (QStringList {"NO", "SI", "NO", "SI"}));
    // The authors in the order the window shows them, which the save keeps.
    QStringList autores;
    for (const qint32 codigo : static_cast<frmProyecto*>(ventana)->autores())
        autores.append(QString::number(codigo));
    const QString nombresAutores = texto(ventana, "txt_AutorProyecto");
    // The codes are compared as a set because their order is not fixed here; the list itself is
    // kept to check that the saved rows follow it.
    QCOMPARE(QSet<QString>(autores.cbegin(), autores.cend()), (QSet<QString> {"2", "4"}));
    elegir(ventana, 2, {}, QStringLiteral("K1"));
    QCOMPARE(texto(ventana, "txt_Representante"), QStringLiteral("Marta Ros"));
    // The keys are given as 11 and then 10, yet the rows and the names come out as 10, 11, so the
    // order of ticking is not what is stored.
    elegir(ventana, 4, {QStringLiteral("K11"), QStringLiteral("K10")});
    elegir(ventana, 5, {QStringLiteral("K20")});
    elegir(ventana, 6, {}, QStringLiteral("K3"));

    // The blanks around the title are there to show that the save trims them. The file number
    // passes a filter: "12-3a4-5" keeps its digits and first dash and becomes "12-345".
    teclear(ventana, "txt_Trabajo", "  Casa en la sierra ");
    teclear(ventana, "txt_Emplazamiento", "Calle 1");
    teclear(ventana, "cbo_Provincia", "Soria");
    teclear(ventana, "txt_NumExpediente", "12-3a4-5");
    teclear(ventana, "msk_FechaVisado", "01052005");
    control<QCheckBox>(ventana, "chk_Fase_2")->setChecked(true);

    dialogos->expectMessage(Button::Ok);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QCOMPARE(dialogos->shown().last().text, QStringLiteral("Proyecto dado de alta correctamente"));
    // QTRY_VERIFY lets events run while it waits, since the window may go away after the click has
    // returned. One list is open afterwards, whereas altaPedidaPorOtraVentana expects none.
    QTRY_VERIFY(!m_entorno->ventana(Proyecto));
    QCOMPARE(m_entorno->listasAbiertas().size(), 1);

    const auto proyectos = m_entorno->consultar("SELECT * FROM Proyectos_A");
    QCOMPARE(proyectos.size(), 1);
    const auto& p = proyectos.first();
    const int codigo = p.value("PryCod").toInt();
    QCOMPARE(p.text("Trabajo"), QStringLiteral("Casa en la sierra"));
    QCOMPARE(p.text("EXPNUM"), QStringLiteral("12-345"));
    QCOMPARE(p.text("EXPFV"), QStringLiteral("2005-05-01"));
    QVERIFY(p.isNull("EXPFFO"));
    QVERIFY(p.isNull("Municipio"));
    QCOMPARE(p.text("Provincia"), QStringLiteral("Soria"));
    // The check boxes count from 0 and the columns from 1: chk_Fase_2 is stored in PRYF3.
    QCOMPARE(p.value("PRYF3").toInt(), 1);
    QCOMPARE(p.value("PRYF1").toInt(), 0);
    QCOMPARE(p.value("Codigo_Cliente").toInt(), 1);
    QCOMPARE(p.text("CLINOM"), QStringLiteral("Promo SA"));
    QCOMPARE(p.value("Codigo_Representante").toInt(), 1);
    QCOMPARE(p.value("Codigo_SeguridadSalud").toInt(), 3);
    QCOMPARE(p.value("ARQREG").toInt(), 1);

    QStringList filas;
    for (const auto& f : m_entorno->consultar(
             "SELECT Codigo_Arq, NumCol, PorPar_Arq, EsAutorProyecto, PerteneceSociedad, EsPropiaSociedad, "
             "NumImpreso FROM Arquitectos_Proyecto WHERE PryCod = :P ORDER BY Id",
             {{":P", codigo}})) {
        QStringList celdas;
        for (int i = 0; i < f.count(); ++i)
            celdas.append(f.value(i).isValid() ? f.value(i).toString() : QStringLiteral("-"));
        filas.append(celdas.join(' '));
    }
    // The values stand in the order of the SELECT, with "-" for NULL. The company has code 1,
    // number 900, no share and EsPropiaSociedad 1; architect 4 has the share 34,00 and is an
    // author, but not a member.
    QCOMPARE(filas,
             (QStringList {"1 900 - 0 0 1 -", "2 101 33,00 1 1 0 -", "3 102 33,00 0 1 0 -", "4 103 34,00 1 0 0 -"}));
    const auto enlaces = [this, codigo](const char* sql) {
        QStringList codigos;
        for (const auto& f : m_entorno->consultar(QString::fromUtf8(sql), {{":P", codigo}}))
            codigos.append(f.value(0).toString());
        return codigos;
    };
    QCOMPARE(enlaces("SELECT Codigo_Arq FROM Autores_Proyecto WHERE PryCod = :P ORDER BY Id"), autores);
    QCOMPARE(enlaces("SELECT Codigo_Apa FROM Aparejadores_Proyecto WHERE PryCod = :P ORDER BY Id"),
             (QStringList {"10", "11"}));
    QCOMPARE(enlaces("SELECT Codigo_Cons FROM Constructores_Proyecto WHERE PryCod = :P ORDER BY Id"),
             (QStringList {"20"}));

    // Reopened, it shows everything as saved, in the same order, and closes without a question.
    ventana = abrir(ModoVentana::Modificar, codigo);
    QVERIFY(ventana);
    // The list is fetched anew through lista(ventana): the reference held in arquitectos belongs
    // to the window that has closed and must not be used any more.
    QCOMPARE(claves(lista(ventana)), (QStringList {"K1", "K2", "K3", "K4"}));
    QCOMPARE(columna(lista(ventana), 2), (QStringList {"", "33,00", "33,00", "34,00"}));
    compararPropiaSociedad(lista(ventana), 0, true);
    QCOMPARE(texto(ventana, "txt_AutorProyecto"), nombresAutores);
    QCOMPARE(texto(ventana, "txt_Aparejador"), QStringLiteral("Pedro Mar, Rosa Paz"));
    QCOMPARE(texto(ventana, "txt_Constructor"), QStringLiteral("Obras SA"));
    QCOMPARE(texto(ventana, "txt_Cliente"), QStringLiteral("Promo SA"));
    QCOMPARE(texto(ventana, "txt_RepresentacionOstentada"), QStringLiteral("Administradora"));
    QCOMPARE(texto(ventana, "txt_CoordinadorSyS"), QStringLiteral("Luis Gil"));
    QCOMPARE(control<platform::ui::MaskedDateEdit>(ventana, "msk_FechaVisado")->maskedText(),
             QStringLiteral("01/05/2005"));
    QCOMPARE(control<platform::ui::MaskedDateEdit>(ventana, "msk_FechaFinDeObra")->maskedText(),
             QStringLiteral("__/__/____"));
    QCOMPARE(control<QLineEdit>(ventana, "txt_Trabajo")->toolTip(), QStringLiteral("Casa en la sierra"));

    // Saved again untouched, every row stays as it was, byte for byte; the link rows are written
    // anew, so only their generated Id differs.
    const auto volcado = [this] {
        // Only lines of tables whose names end in _Proyecto match, so the key of Proyectos_A stays
        // in the comparison. "Autores_Proyecto[0] Id=7;" becomes "Autores_Proyecto[0]", with the
        // rest of the line untouched.
        static const QRegularExpression id(QStringLiteral("^(\\w+_Proyecto\\[\\d+\\]) Id=\\d+;"));
        QStringList lineas = testsupport::Volcado::de(*m_entorno).lineas();
        for (QString& linea : lineas)
            linea.replace(id, QStringLiteral("\\1"));
        return lineas;
    };
    const QStringList guardadas = volcado();
    dialogos->expectMessage(Button::Ok);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QCOMPARE(dialogos->shown().last().text, QStringLiteral("Datos del proyecto modificados correctamente"));
    QCOMPARE(volcado(), guardadas);

    // An edit is stored, the window stays open, and the link rows are rewritten whole.
    pulsar(ventana, QStringLiteral("img_Borrar_4"));
    dialogos->expectMessage(Button::Ok);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QCOMPARE(dialogos->shown().last().text, QStringLiteral("Datos del proyecto modificados correctamente"));
    QVERIFY(m_entorno->ventana(Proyecto));
    QVERIFY(enlaces("SELECT Codigo_Apa FROM Aparejadores_Proyecto WHERE PryCod = :P").isEmpty());
    // Still four rows, not eight: a save replaces the architect rows and does not add to them.
    QCOMPARE(m_entorno->consultar("SELECT * FROM Arquitectos_Proyecto").size(), 4);
    // The number of messages so far is kept, and it must not grow at the closing: the save has
    // become the state that later edits are compared with, so there is nothing left to ask.
    const int preguntas = int(dialogos->shown().size());
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QTRY_VERIFY(!m_entorno->ventana(Proyecto));
    QCOMPARE(int(dialogos->shown().size()), preguntas);
}

// Loads a project that points to people who are no longer there. Client 99 and architect 98 have
// no record, while representative 1 and architects 4 and 2 exist; the NULLs check how a missing
// number, share or phase is shown.
void TestProyecto::cargaDeFaltantes()
{
    m_entorno->ejecutar("INSERT INTO Proyectos_A (PryCod, Trabajo, Codigo_Cliente, Codigo_Representante, PRYF3) "
                        "VALUES (7, 'Nave', 99, 1, NULL)");
    m_entorno->ejecutar("INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq) VALUES "
                        "(7, 4, '77', '50'), (7, 98, '1', '25'), (7, 2, NULL, NULL)");
    ScopedDialogs dialogos;
    // The warning comes up during the loading, so its answer has to be waiting before abrir is
    // called.
    dialogos->expectMessage(Button::Ok);
    QWidget* ventana = abrir(ModoVentana::Modificar, 7);
    // One warning names each record gone.
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(dialogos->shown().at(0).text,
             QStringLiteral("No se han podido cargar los datos de:\r\n"
                            "- el cliente: (eliminado) código 99\r\n"
                            "- uno de los arquitectos asociado al proyecto: (eliminado) código 98\r\n"
                            "Se mantienen en el proyecto hasta que elija otros."));
    // What is gone shows as gone, kept in its place.
    QCOMPARE(texto(ventana, "txt_Cliente"), QStringLiteral("(eliminado) código 99"));
    QCOMPARE(texto(ventana, "txt_Representante"), QStringLiteral("Marta Ros"));
    QCOMPARE(columna(lista(ventana), 0), (QStringList {"Eva Ruiz", "(eliminado) código 98", "Ana Sanz"}));
    // The number stored with the project, not the current one; shares as "###0.00".
    QCOMPARE(columna(lista(ventana), 1), (QStringList {"77", "1", ""}));
    QCOMPARE(columna(lista(ventana), 2), (QStringList {"50,00", "25,00", ""}));
    QVERIFY(!control<QCheckBox>(ventana, "chk_Fase_2")->isChecked());

    // A project deleted meanwhile: the message, and no empty window for a save to write over.
    dialogos->expectMessage(Button::Ok);
    QVERIFY(!m_entorno->abrirVentana(Proyecto, ModoVentana::Modificar, 55));
    QVERIFY(dialogos->shown().last().text.startsWith(
        QStringLiteral("No se han podido cargar los datos del proyecto seleccionado: ya no está")));
}

// Each case: the title, the shares of the architects K2, K3 (and K4) — "-" leaves a row out —, the
// visa date, the answers to the questions, and the first message shown; empty when stored.
void TestProyecto::validacion_data()
{
    // An empty mensaje means that no text is compared. That holds for the rows that store the
    // project and for the impossible visa date, where guardado alone tells that the save was
    // refused.
    QTest::addColumn<QString>("trabajo");
    QTest::addColumn<QStringList>("partes");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QList<Button>>("respuestas");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<bool>("guardado");

    const QString suma = QStringLiteral("La suma de los porcentajes de participación ha de ser 100.\r\n"
                                        "Los porcentajes proporcionados suman: ");
    const QString sinParte = QStringLiteral("Se han hallado en la lista de arquitectos asociados al proyecto "
                                            "arquitectos sin porcentaje de participación.\r\n¿Desea incluir ahora el "
                                            "porcentaje de participación a estos arquitectos?");
    QTest::newRow("title of blanks") << "   " << QStringList {"50,00", "50,00"} << "" << QList<Button> {Button::Ok}
                                     << "El campo 'Trabajo' es obligatorio.\r\nPor favor, escriba un valor" << false;
    QTest::newRow("shares make 90") << "T" << QStringList {"50,00", "40,00"} << "" << QList<Button> {Button::Ok}
                                    << suma + "90" << false;
    // When no row has a share, the complaint is about the sum; the question about rows without a
    // share comes when another row has one, as in the last two cases.
    QTest::newRow("all shares empty") << "T" << QStringList {"", ""} << "" << QList<Button> {Button::Ok}
                                      << "La suma de los porcentajes de participación ha de ser 100" << false;
    QTest::newRow("shares 33,5 and 66,5")
        << "T" << QStringList {"33,5", "66,5"} << "" << QList<Button> {} << "" << true;
    QTest::newRow("no architects") << "T" << QStringList {"-", "-"} << "" << QList<Button> {} << "" << true;
    // In hundredths, 6 × 1429 + 1426 = 10000 exactly. Summing binary fractions could miss 100 by a
    // hair and refuse a correct list.
    QTest::newRow("seven shares of 14,29 and 14,26 make 100")
        << "T" << QStringList {"14,29", "14,29", "14,29", "14,29", "14,29", "14,29", "14,26"} << "" << QList<Button> {}
        << "" << true;
    QTest::newRow("impossible visa date")
        << "T" << QStringList {"50,00", "50,00"} << "31022005" << QList<Button> {Button::Ok} << "" << false;
    // Yes means that the user wants to fill the gap now, so nothing is stored; No stores the
    // project with the share missing.
    QTest::newRow("row without share, Yes")
        << "T" << QStringList {"100,00", ""} << "" << QList<Button> {Button::Yes} << sinParte << false;
    QTest::newRow("row without share, No")
        << "T" << QStringList {"100,00", ""} << "" << QList<Button> {Button::No} << sinParte << true;
}

void TestProyecto::validacion()
{
    QFETCH(QString, trabajo);
    QFETCH(QStringList, partes);
    QFETCH(QString, fecha);
    QFETCH(QList<Button>, respuestas);
    QFETCH(QString, mensaje);
    QFETCH(bool, guardado);

    // Only ordinary architects, none of them ticked: no own-company questions. Architects 6 to 8
    // join the seed's 2 to 4 for the longest list.
    m_entorno->ejecutar("INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES "
                        "(6, 'ARQUITECTO', 0, 'Sara', 'Vidal'), (7, 'ARQUITECTO', 0, 'Raúl', 'Mora'), "
                        "(8, 'ARQUITECTO', 0, 'Inés', 'Soto')");
    m_entorno->ejecutar("DELETE FROM Config");
    m_entorno->ejecutar("INSERT INTO Config (CodSoc) VALUES (NULL)");
    ScopedDialogs dialogos;
    QWidget* ventana = abrir(ModoVentana::Alta);
    ModeloArquitectos& arquitectos = lista(ventana);
    int n = 0;
    // The codes run from 2 without gaps: n grows after the "-" test, so a row left out uses no
    // code. Seven shares give the codes 2 to 8, which the seed and the INSERT above provide.
    for (const QString& parte : partes) {
        if (parte == QLatin1String("-"))
            continue;
        ++n;
        arquitectos.agregar({{TipoPersona::Arquitecto, n + 1}, "A", "1", datosProyectos::participacionGuardada(parte)});
    }
    teclear(ventana, "txt_Trabajo", trabajo);
    if (!fecha.isEmpty())
        teclear(ventana, "msk_FechaVisado", fecha);
    for (Button respuesta : respuestas)
        dialogos->expectMessage(respuesta);
    if (guardado)
        dialogos->expectMessage(Button::Ok);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    if (!mensaje.isEmpty())
        QCOMPARE(dialogos->shown().first().text, mensaje);
    QCOMPARE(m_entorno->consultar("SELECT * FROM Proyectos_A").size(), guardado ? 1 : 0);
    if (!guardado) {
        QVERIFY(m_entorno->ventana(Proyecto));
        QCOMPARE(texto(ventana, "txt_Trabajo"), trabajo);
    }
}

// Expands to the main() of the whole test program, so the other source file with slots of this
// class must not have one too.
QTEST_MAIN(TestProyecto)

// Stored date texts the date boxes cannot read, as an earlier database or another tool left them:
// shown as stored, nothing asked at the closing, and written back byte for byte by a save of
// something else, even after the focus has passed through their boxes.
void TestProyecto::fechasIlegibles_seConservanAlGuardarOtraCosa_data()
{
    // The first two columns are the stored texts and the other two what the boxes show. They
    // differ in a single place: an empty text is shown as the blank mask.
    QTest::addColumn<QString>("visado");
    QTest::addColumn<QString>("finDeObra");
    QTest::addColumn<QString>("mostradoVisado");
    QTest::addColumn<QString>("mostradoFinDeObra");
    QTest::newRow("no such day, a word") << "31/02/2008"
                                         << "pronto"
                                         << "31/02/2008"
                                         << "pronto";
    // "12/03/2008" looks like a good date on screen, but the window stores dates year first, such
    // as "2005-05-01", so this one is kept as a text and not rewritten.
    QTest::newRow("a day-first date, month 13") << "12/03/2008"
                                                << "2008-13-45"
                                                << "12/03/2008"
                                                << "2008-13-45";
    QTest::newRow("empty text, one-digit day and month") << ""
                                                         << "1/3/2008"
                                                         << "__/__/____"
                                                         << "1/3/2008";
    QTest::newRow("half a date, a date with letters") << "01/02/____"
                                                      << "2008-03-1x"
                                                      << "01/02/____"
                                                      << "2008-03-1x";
}

void TestProyecto::fechasIlegibles_seConservanAlGuardarOtraCosa()
{
    QFETCH(QString, visado);
    QFETCH(QString, finDeObra);
    QFETCH(QString, mostradoVisado);
    QFETCH(QString, mostradoFinDeObra);
    m_entorno->ejecutar("INSERT INTO Proyectos_A (PryCod, Trabajo, EXPFV, EXPFFO) VALUES (3, 'Casa', :V, :F)",
                        {{":V", visado}, {":F", finDeObra}});
    ScopedDialogs dialogos;
    auto* ventana = static_cast<frmProyecto*>(abrir(ModoVentana::Modificar, 3));
    QVERIFY(ventana);
    auto* fechaVisado = control<MaskedDateEdit>(ventana, "msk_FechaVisado");
    auto* fechaFin = control<MaskedDateEdit>(ventana, "msk_FechaFinDeObra");
    QCOMPARE(fechaVisado->displayText(), mostradoVisado);
    QCOMPARE(fechaFin->displayText(), mostradoFinDeObra);
    QVERIFY(!ventana->PreguntarGuardarCambios());

    // The focus passes through both boxes, as a user tabbing to the notes.
    for (QWidget* caja : {static_cast<QWidget*>(fechaVisado), static_cast<QWidget*>(fechaFin),
                          control<QWidget>(ventana, "txt_Notas")}) {
        // Leaving a date box closes up the places left open, as camposYAyudaDeFecha shows, so
        // passing through is where a text could be rewritten. The wait makes sure that the focus
        // has really arrived before it moves on.
        caja->setFocus();
        QTRY_VERIFY(caja->hasFocus());
    }
    teclear(ventana, "txt_Notas", "Llamar al cliente");
    dialogos->expectMessage(Button::Ok, QStringLiteral("Datos del proyecto modificados correctamente"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());

    // SQLite's typeof tells an empty text from NULL: for the row with visado '' it has to be
    // "text", as inserted, although the box shows no date.
    const platform::db::Rows filas = m_entorno->consultar(
        "SELECT EXPFV, EXPFFO, typeof(EXPFV) AS tv, typeof(EXPFFO) AS tf, PRYNTS FROM Proyectos_A WHERE PryCod = 3");
    QCOMPARE(filas.first().text("PRYNTS"), QStringLiteral("Llamar al cliente"));
    QCOMPARE(filas.first().text("tv"), QStringLiteral("text"));
    QCOMPARE(filas.first().text("tf"), QStringLiteral("text"));
    QCOMPARE(filas.first().text("EXPFV"), visado);
    QCOMPARE(filas.first().text("EXPFFO"), finDeObra);
    QCOMPARE(fechaVisado->displayText(), mostradoVisado);
    QVERIFY(!ventana->PreguntarGuardarCambios());
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QVERIFY(dialogos->verifyAllConsumed());
}

// An edit of a box showing an unreadable stored text replaces it: the box's check applies, and the
// date typed is stored; the other box's text stays as stored.
void TestProyecto::fechaIlegibleEditada_seGuardaLaFechaTecleada()
{
    m_entorno->ejecutar(
        "INSERT INTO Proyectos_A (PryCod, Trabajo, EXPFV, EXPFFO) VALUES (3, 'Casa', 'pronto', '31/02/2008')");
    ScopedDialogs dialogos;
    auto* ventana = static_cast<frmProyecto*>(abrir(ModoVentana::Modificar, 3));
    QVERIFY(ventana);
    auto* fechaVisado = control<MaskedDateEdit>(ventana, "msk_FechaVisado");
    fechaVisado->setFocus();
    // Typing "0503" replaces the stored "pronto" with a day and a month, so the year is missing
    // and the check of the box stops the save.
    QTest::keyClicks(fechaVisado, "0503");
    // Half a date is refused by the box's check.
    dialogos->expectMessage(Button::Ok, QStringLiteral("El año ha de estar comprendido entre 1950 y 2100"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->consultar("SELECT EXPFV FROM Proyectos_A").first().text("EXPFV"), QStringLiteral("pronto"));

    // In "05/03/____" the places count from 0: day 0 and 1, month 3 and 4, slashes 2 and 5, so 6
    // is the first figure of the year.
    fechaVisado->setCursorPosition(6);
    QTest::keyClicks(fechaVisado, "2024");
    QCOMPARE(fechaVisado->displayText(), QStringLiteral("05/03/2024"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Datos del proyecto modificados correctamente"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    const platform::db::Rows filas = m_entorno->consultar("SELECT EXPFV, EXPFFO FROM Proyectos_A");
    QCOMPARE(filas.first().text("EXPFV"), QStringLiteral("2024-03-05"));
    QCOMPARE(filas.first().text("EXPFFO"), QStringLiteral("31/02/2008"));
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
}
