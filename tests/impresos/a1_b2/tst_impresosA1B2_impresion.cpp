/*
 * Checks what printing an A1 or B2 form leaves in the database and on screen. Each test takes a
 * window from m_entorno, registers the dialogs it expects, prints, and then reads datosA1B2
 * (history), A1B2 (one row per printed sheet) and the NumImpreso of the project's architects. Keys
 * 1 and 2 of datosA1B2 come from the test data, so Clave > 2 picks out a row the test itself made.
 * A new form closes after printing; a reopened one stays open and updates its own row. Failures
 * are provoked by deleting rows or adding triggers directly in the database.
 */
#include "base/sesion.h"
#include "tests/impresos/a1_b2/tst_impresosA1B2.h"
#include "tests/support/clavesLista.h"

using namespace pruebasA1B2;

// Sheets hold three architects in Id order, so the row at position n, counted from 0, gets
// NumImpreso n / 3 + 1: four rows give 1,1,1,2 and seven give 1,1,1,2,2,2,3.
void TestImpresosA1B2::imprimir_hojas_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("proyecto");
    QTest::addColumn<QStringList>("hojas");
    QTest::addColumn<QStringList>("domicilios");
    QTest::addColumn<QString>("numeros");
    QTest::addColumn<QStringList>("avisos");
    // Each sheet as "slot 1 | slot 2 | slot 3"; NumImpreso of the project's rows in saving order.
    QTest::newRow("A1, one architect") << u"A1"_s << u"1"_s << QStringList {u"Ana Gil|<Null>|<Null>"_s}
                                       << QStringList {u"C/ Sol 1, Toledo"_s} << u"1"_s << QStringList();
    // ARQ1DOM need not belong to slot 1: the first architect has no street here, yet an address is
    // still expected. Its outer blanks are part of the expected value, so it must be stored
    // untrimmed.
    QTest::newRow("B2, three architects, the first without street")
        << u"B2"_s << u"3"_s << QStringList {u"Luis Sanz|Eva Ruiz|Estudio Norte SLP"_s}
        << QStringList {u" C/ Luna 2 "_s} << u"1,1,1"_s << QStringList();
    // The own company is a fifth row of this project, but it takes no slot and no number. Sheet 2
    // therefore holds only the fourth architect, with the same address as sheet 1.
    QTest::newRow("A1, four architects and the own company")
        << u"A1"_s << u"4"_s << QStringList {u"Ana Gil|Luis Sanz|Eva Ruiz"_s, u"Pablo Mora|<Null>|<Null>"_s}
        << QStringList {u"C/ Sol 1, Toledo"_s, u"C/ Sol 1, Toledo"_s} << u"1,1,1,2"_s << QStringList();
    // Rows that can't be filled still use up their slots: the first three rows make a sheet with
    // one name and two Nulls, and Luis Sanz starts sheet 2. Sheet 3 repeats the address of sheet
    // 2, although Ana Gil prints with C/ Sol 1, Toledo in the first case. One notice is expected
    // for the whole print.
    QTest::newRow("B2, seven rows with a company, no code and a deleted architect")
        << u"B2"_s << u"7"_s
        << QStringList {u"Estudio Norte SLP|<Null>|<Null>"_s, u"Luis Sanz|Rosa Vega|Juan Paz"_s,
                        u"Ana Gil|<Null>|<Null>"_s}
        << QStringList {u"<Null>"_s, u"C/ Río 3, Soria"_s, u"C/ Río 3, Soria"_s} << u"1,1,1,2,2,2,3"_s
        << QStringList {ArquitectoPerdido};
    // With no architect left to print there are no sheet rows and no numbers, only the notice. The
    // history row and the preview are still expected.
    QTest::newRow("A1, the own company alone")
        << u"A1"_s << u"9"_s << QStringList() << QStringList() << QString() << QStringList {SinArquitectos};
}

// Printing a new impreso: the history row, one print row per sheet of three architects and the
// sheet numbers, then the preview, the window closed and its list reopened.
void TestImpresosA1B2::imprimir_hojas()
{
    QFETCH(QString, formulario);
    QFETCH(QString, proyecto);
    QFETCH(QStringList, hojas);
    QFETCH(QStringList, domicilios);
    QFETCH(QString, numeros);
    QFETCH(QStringList, avisos);
    ScopedDialogs dialogos;
    // QPointer turns null when the window is destroyed, which lets the test watch a new form close
    // itself after printing.
    QPointer<VentanaImpreso> ventana = testsupport::nuevoConProyecto(*m_entorno, formulario, proyecto);
    QVERIFY(ventana);
    // Notices have to be registered before imprimir, because they appear while it runs.
    for (const QString& aviso : avisos)
        dialogos->expectMessage(Button::Ok, aviso);
    imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    // Comparing the count as well catches a notice that is repeated, such as one per sheet instead
    // of one per print.
    QCOMPARE(dialogos->shown().size(), avisos.size());

    const Rows historico = m_entorno->baseDatos.query(u"SELECT * FROM datosA1B2 WHERE Clave > 2"_s);
    QCOMPARE(historico.size(), 1);
    QCOMPARE(historico.first().text(u"TIPODOC"_s), formulario);
    QCOMPARE(historico.first().value(u"PRYCOD"_s).toInt(), proyecto.toInt());

    const Rows filas = m_entorno->baseDatos.query(u"SELECT * FROM A1B2"_s);
    QStringList obtenidas;
    QStringList domiciliosObtenidos;
    for (const Row& fila : filas) {
        obtenidas.append(textoDe(fila.value(u"ARQ1NOM"_s)) + u'|' + textoDe(fila.value(u"ARQ2NOM"_s)) + u'|'
                         + textoDe(fila.value(u"ARQ3NOM"_s)));
        domiciliosObtenidos.append(textoDe(fila.value(u"ARQ1DOM"_s)));
    }
    QCOMPARE(obtenidas, hojas);
    QCOMPARE(domiciliosObtenidos, domicilios);
    QStringList numerosObtenidos;
    // ORDER BY Id matters: the joined numbers are compared as one string, so another row order
    // would fail even with correct numbering.
    for (const Row& fila : m_entorno->baseDatos.query(
             u"SELECT NumImpreso FROM Arquitectos_Proyecto WHERE PryCod = :P AND EsPropiaSociedad = 0 ORDER BY Id"_s,
             {{u":P"_s, proyecto.toInt()}}))
        numerosObtenidos.append(textoDe(fila.value(u"NumImpreso"_s)));
    QCOMPARE(numerosObtenidos.join(u','), numeros);
    // The own company keeps what it held.
    const Rows propia = m_entorno->baseDatos.query(
        u"SELECT NumImpreso FROM Arquitectos_Proyecto WHERE PryCod = 4 AND EsPropiaSociedad = 1"_s);
    // Project 4 is checked whichever project was printed, so numbering that spills over into
    // another project's own company fails too.
    QCOMPARE(propia.first().value(u"NumImpreso"_s).toInt(), 1);

    // The preview shows this print's sheets; the window gives way to its list.
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(),
             formulario == u"A1"_s ? u"Comunicación de encargo profesional"_s
                                   : u"Compromiso de aportar licencia municipal de obras"_s);
    // A print without sheet rows still shows one page: project 9 gives max(1, 0) = 1. The explicit
    // qsizetype is needed because the literal 1 is an int and std::max wants both arguments of one
    // type.
    QCOMPARE(vista->pageModel().pages.size(), std::max<qsizetype>(1, hojas.size()));
    // The window may be destroyed only once the event loop runs, so this waits for it instead of
    // checking once.
    QTRY_VERIFY(ventana.isNull());
    frmBuscar* lista = m_entorno->lista();
    QVERIFY(lista);
    QCOMPARE(tipoImpreso::texto(lista->TipoImpreso), formulario);
    // A finished print must not leave the session's connection open.
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
}

void TestImpresosA1B2::imprimir_bloques_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("proyecto");
    QTest::addColumn<QStringList>("columnas");
    QTest::addColumn<QStringList>("valores");
    // The values of each case follow this order. A Null column reads as <Null> and an empty text
    // as an empty string, so the two can't be confused.
    const QStringList bloques {u"CLINOM"_s,
                               u"CLIEMAIL"_s,
                               u"REPNOM"_s,
                               u"REPNIF"_s,
                               u"REPEMAIL"_s,
                               u"TIPOREP"_s,
                               u"REPRES"_s,
                               u"REPRESNO"_s,
                               u"HAYSOC"_s,
                               u"ARQSOC"_s,
                               u"ARQREG"_s,
                               u"SOCDOM"_s,
                               u"PRYF1"_s,
                               u"PRYF3"_s,
                               u"PRYDOM"_s,
                               u"ARQ1PERTENECE_SOC"_s,
                               u"ARQ2PERTENECE_SOC"_s,
                               u"ARQ2COL"_s};
    // A client acting alone is printed in the REP columns, with X in REPRESNO, and the CLI columns
    // stay Null. The architect columns show the Null rule: ARQ1PERTENECE_SOC is empty because slot
    // 1 is in use, while the ARQ2 columns are Null because slot 2 is not.
    QTest::newRow("A1, a client alone, no company")
        << u"A1"_s << u"1"_s << bloques << QStringList {u"<Null>"_s,    u"<Null>"_s, u"Promociones Sur SA"_s,
                                                        u"A45000001"_s, QString(),   u"<Null>"_s,
                                                        QString(),      u"X"_s,      QString(),
                                                        u"<Null>"_s,    u"<Null>"_s, u"<Null>"_s,
                                                        u"X"_s,         QString(),   u"C/ Alta 1"_s,
                                                        QString(),      u"<Null>"_s, u"<Null>"_s};
    // Here the client moves to the CLI columns and the representative takes the REP ones, with the
    // X in REPRES instead of REPRESNO.
    QTest::newRow("A1, a represented client, the company found") << u"A1"_s << u"3"_s << bloques
                                                                 << QStringList {u"Inmobiliaria Centro SL"_s,
                                                                                 u"c@c.es"_s,
                                                                                 u"Luis Gómez"_s,
                                                                                 u"12345678Z"_s,
                                                                                 QString(),
                                                                                 u"Administrador"_s,
                                                                                 u"X"_s,
                                                                                 QString(),
                                                                                 u"X"_s,
                                                                                 u"Arquitectos Asociados SLP"_s,
                                                                                 u"4321"_s,
                                                                                 u"C/ Mayor 10, Toledo"_s,
                                                                                 QString(),
                                                                                 QString(),
                                                                                 u"<Null>"_s,
                                                                                 u"X"_s,
                                                                                 u"<Null>"_s,
                                                                                 QString()};
    // This is the same project as the case above, but ARQSOC differs by form: the A1 prints
    // Arquitectos Asociados SLP and the B2 Sociedad antigua, while ARQREG is 4321 on both. OBS1SI
    // and CONDICIONES stay Null on a new B2.
    QTest::newRow("B2 keeps the project's ARQSOC")
        << u"B2"_s << u"3"_s << QStringList {u"ARQSOC"_s, u"HAYSOC"_s, u"ARQREG"_s, u"OBS1SI"_s, u"CONDICIONES"_s}
        << QStringList {u"Sociedad antigua"_s, u"X"_s, u"4321"_s, u"<Null>"_s, u"<Null>"_s};
    // Without a name the X goes to REPRESNO even though the representative's NIF is printed.
    // TIPOREP is empty here, not Null as it is for a client alone.
    QTest::newRow("B2, a Null ARQSOC stays Null, a nameless representative")
        << u"B2"_s << u"7"_s
        << QStringList {u"ARQSOC"_s, u"REPNOM"_s, u"REPNIF"_s, u"REPRES"_s, u"REPRESNO"_s, u"TIPOREP"_s}
        << QStringList {u"<Null>"_s, QString(), u"87654321X"_s, QString(), u"X"_s, QString()};
    // The client prints as one acting alone, in REPNOM with X in REPRESNO. A company that can't be
    // found leaves its whole block Null, HAYSOC included, whereas a project without a company has
    // an empty HAYSOC.
    QTest::newRow("A1, a client with esR -1, a company that is gone")
        << u"A1"_s << u"4"_s
        << QStringList {u"REPNOM"_s, u"REPRESNO"_s, u"CLINOM"_s, u"HAYSOC"_s, u"ARQSOC"_s, u"SOCDOM"_s}
        << QStringList {u"Marta López"_s, u"X"_s, u"<Null>"_s, u"<Null>"_s, u"<Null>"_s, u"<Null>"_s};
}

// The shared blocks of the first sheet as each form prints them: Null where a block is left
// unset, empty text where a value is missing.
void TestImpresosA1B2::imprimir_bloques()
{
    QFETCH(QString, formulario);
    QFETCH(QString, proyecto);
    QFETCH(QStringList, columnas);
    QFETCH(QStringList, valores);
    ScopedDialogs dialogos;
    // Project 7 includes the deleted architect, so its print raises this notice whatever columns
    // the case checks.
    if (proyecto == u"7"_s)
        dialogos->expectMessage(Button::Ok, ArquitectoPerdido);
    VentanaImpreso* ventana = testsupport::nuevoConProyecto(*m_entorno, formulario, proyecto);
    QVERIFY(ventana);
    imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    const Rows filas = m_entorno->baseDatos.query(u"SELECT * FROM A1B2"_s);
    QVERIFY(!filas.isEmpty());
    QStringList obtenidos;
    for (const QString& columna : columnas)
        obtenidos.append(textoDe(filas.first().value(columna)));
    QCOMPARE(obtenidos, valores);
    // Every sheet carries the same blocks; only the architects differ.
    for (const Row& fila : filas) {
        for (const QString& columna : columnas) {
            // Skips columns of a single architect, such as ARQ2COL, which change from sheet to
            // sheet. ARQSOC and ARQREG share the prefix but describe the company, so they must
            // match on every sheet.
            if (!columna.startsWith(u"ARQ"_s) || columna == u"ARQSOC"_s || columna == u"ARQREG"_s)
                QCOMPARE(textoDe(fila.value(columna)), textoDe(filas.first().value(columna)));
        }
    }
}

// The project is picked while it exists and deleted before printing, so the print itself has to
// notice the loss and stop before writing a history or sheet row or opening the preview.
void TestImpresosA1B2::imprimir_proyectoBorrado()
{
    ScopedDialogs dialogos;
    QPointer<VentanaImpreso> ventana = testsupport::nuevoConProyecto(*m_entorno, u"A1"_s, u"4"_s);
    QVERIFY(ventana);
    // Deleted from another workstation after the pick: nothing stored, the window kept as typed.
    m_entorno->baseDatos.run(u"DELETE FROM Proyectos_A WHERE PryCod = 4"_s);
    dialogos->expectMessage(Button::Ok, u"ya no existe: lo ha eliminado otro usuario. Elija otro."_s);
    imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM A1B2"_s).size(), 0);
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM datosA1B2 WHERE Clave > 2"_s).size(), 0);
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
    QVERIFY(ventana);
}

void TestImpresosA1B2::reabrirYReimprimir_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<qint32>("clave");
    // The literal must have exactly the column's type: a plain 1 is an int, which is what qint32
    // stands for. A 64-bit value would make Qt Test stop on a type mismatch.
    QTest::newRow("A1") << u"A1"_s << 1;
    QTest::newRow("B2 keeps its A1 columns") << u"B2"_s << 2;
}

// Opens a stored form, changes its place and prints it twice. Both prints must update the row with
// the same key: an insert would raise the count for that TIPODOC to 2.
void TestImpresosA1B2::reabrirYReimprimir()
{
    QFETCH(QString, formulario);
    QFETCH(qint32, clave);
    ScopedDialogs dialogos;
    QPointer<VentanaImpreso> ventana = m_entorno->abrir(formulario, clave);
    QVERIFY(ventana);
    QCOMPARE(ventana->Clave, clave);
    if (formulario == u"A1"_s) {
        QVERIFY(control<QRadioButton>(ventana, u"opt_Si_GestionCobro"_s)->isChecked());
        QVERIFY(control<QRadioButton>(ventana, u"opt_No_AutorizaEntrega"_s)->isChecked());
        QCOMPARE(control<QPlainTextEdit>(ventana, u"txt_Condiciones"_s)->toPlainText(), u"Pago a 30 días"_s);
    }
    // The blanks are deliberate: the place is expected back as Cuenca, without them, in LUGAR_A1
    // or LUGAR_B2 according to the form.
    ventana->pieImpreso()->txt_Lugar->setText(u" Cuenca "_s);
    for (int vez = 1; vez <= 2; ++vez) {
        imprimir(ventana);
        QVERIFY(dialogos->verifyAllConsumed());
        // Unlike a new form, a reopened one stays open after printing, so the second pass uses the
        // same window.
        QCOMPARE(m_entorno->abierta(formulario), ventana.data());
        const Rows historico
            = m_entorno->baseDatos.query(u"SELECT * FROM datosA1B2 WHERE TIPODOC = :T"_s, {{u":T"_s, formulario}});
        QCOMPARE(historico.size(), 1);
        QCOMPARE(historico.first().value(u"Clave"_s).toInt(), clave);
        QCOMPARE(historico.first().text(formulario == u"A1"_s ? u"LUGAR_A1"_s : u"LUGAR_B2"_s), u"Cuenca"_s);
        // A B2 row can hold values in columns that belong to the A1. Printing must leave them
        // alone, so an update that wrote every column would lose them here.
        if (formulario == u"B2"_s) {
            QCOMPARE(historico.first().text(u"CONDICIONES"_s), u"De un A1 migrado"_s);
            QCOMPARE(historico.first().text(u"OBS1SI"_s), u"X"_s);
        }
    }
    QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
    // Printed means unchanged: closing asks nothing.
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QTRY_VERIFY(ventana.isNull());
}

void TestImpresosA1B2::cargar_filaBorrada_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::newRow("A1") << u"A1"_s;
    QTest::newRow("B2") << u"B2"_s;
}

// The list is opened and a row selected before the table is emptied, so the list still offers a
// form that no longer exists when cmd_Modificar is clicked.
void TestImpresosA1B2::cargar_filaBorrada()
{
    QFETCH(QString, formulario);
    ScopedDialogs dialogos;
    frmBuscar* lista = m_entorno->abrirLista(formulario);
    QVERIFY(lista);
    const qint32 clave = formulario == u"A1"_s ? 1 : 2;
    // List keys are the letter K followed by the Clave, so form 1 is looked up as K1. The lookup
    // gives the row to select, whatever the sort order.
    lista->lvw_Resultados->setCurrentIndex(lista->lvw_Resultados->model()->index(
        testsupport::posicionDeClave(lista->modelo(), u"K"_s + QString::number(clave)), 0));
    m_entorno->baseDatos.run(u"DELETE FROM datosA1B2"_s);
    dialogos->expectMessage(Button::Ok, u"No se han podido cargar los datos del impreso seleccionado"_s);
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    // No empty window is left for a print or a save to write over the impreso's rows.
    QVERIFY(!m_entorno->abierta(formulario));
    // Only one dialog appears, and it holds both the text expected above and the one checked next.
    QCOMPARE(dialogos->shown().size(), 1);
    QVERIFY(dialogos->shown().last().text.contains(u"No se ha cambiado nada"_s));
}

// Losing the history row while the form is open doesn't stop the print: the user gets the
// NoHallado notice, then the sheet and the preview. The row is not created again, so datosA1B2
// stays empty.
void TestImpresosA1B2::imprimir_filaBorradaSigueImprimiendo()
{
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = m_entorno->abrir(u"A1"_s, 1);
    QVERIFY(ventana);
    m_entorno->baseDatos.run(u"DELETE FROM datosA1B2"_s);
    dialogos->expectMessage(Button::Ok, NoHallado);
    imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM datosA1B2"_s).size(), 0);
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM A1B2"_s).size(), 1);
    QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
}

// Each case makes one insert fail and names the procedure the error message must report:
// guardarDatosHistorico for the history row, guardarDatosTemporal for a sheet.
void TestImpresosA1B2::fallo_noCambiaNada_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("disparador");
    QTest::addColumn<QString>("procedimiento");
    QTest::newRow("A1, history row refused") << u"A1"_s << u"INSERT ON datosA1B2"_s << u"guardarDatosHistorico"_s;
    QTest::newRow("B2, history row refused") << u"B2"_s << u"INSERT ON datosA1B2"_s << u"guardarDatosHistorico"_s;
    // The condition accepts an insert only while A1B2 is empty. The previous print's row must
    // therefore be gone before sheet 1 goes in; sheet 2 then finds one row and is refused.
    QTest::newRow("A1, sheet 2 refused") << u"A1"_s << u"INSERT ON A1B2 WHEN (SELECT COUNT(*) FROM A1B2) >= 1"_s
                                         << u"guardarDatosTemporal"_s;
    QTest::newRow("B2, sheet 2 refused") << u"B2"_s << u"INSERT ON A1B2 WHEN (SELECT COUNT(*) FROM A1B2) >= 1"_s
                                         << u"guardarDatosTemporal"_s;
}

// A real failure anywhere in a print leaves the database as it was, sheet numbers included, and
// the window open with what the user typed.
void TestImpresosA1B2::fallo_noCambiaNada()
{
    QFETCH(QString, formulario);
    QFETCH(QString, disparador);
    QFETCH(QString, procedimiento);
    // The old sheet is inserted before the trigger exists, or the trigger could refuse it. The
    // adjacent literals join before arg is applied, so %1 is replaced in the whole text.
    // RAISE(ABORT) undoes only the failing statement, which leaves the earlier writes of the print
    // for the program to roll back.
    m_entorno->baseDatos.run(
        u"INSERT INTO A1B2 (PRYNOM) VALUES ('Impreso anterior');"
        "CREATE TRIGGER rechazo BEFORE %1 BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END;"_s.arg(disparador));
    ScopedDialogs dialogos;
    // Project 4 has four architects to print and so needs two sheets, without which the sheet 2
    // cases would never fail.
    QPointer<VentanaImpreso> ventana = testsupport::nuevoConProyecto(*m_entorno, formulario, u"4"_s);
    QVERIFY(ventana);
    // A failure shows two messages: one naming the procedure that failed and the general
    // MensajeFallo.
    dialogos->expectMessage(Button::Ok, u"Procedimiento: "_s + procedimiento);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM datosA1B2"_s).size(), 2);
    const Rows impresion = m_entorno->baseDatos.query(u"SELECT PRYNOM FROM A1B2"_s);
    // The previous print must be back and sheet 1 of the failed one gone, so both the deletion and
    // the first insert have to be undone.
    QCOMPARE(impresion.size(), 1);
    QCOMPARE(impresion.first().text(u"PRYNOM"_s), u"Impreso anterior"_s);
    // The one number left is that of project 4's own company, present in the test data. Any more
    // would mean that sheet numbers outlived the failure.
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM Arquitectos_Proyecto WHERE NumImpreso IS NOT NULL"_s).size(),
             1);
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
    QCOMPARE(m_entorno->abierta(formulario), ventana.data());
    // The form must still count as new: no history row was kept, so there is none for a later
    // print to update.
    QCOMPARE(ventana->tag(), ModoVentana::Alta);
    // If the window had lost its project, value_or would give 0 and the comparison would fail
    // cleanly, without reading an empty optional.
    QCOMPARE(ventana->bandaProyecto()->codigo().value_or(0), 4);
    cerrarSinGuardar(dialogos, ventana);
}
