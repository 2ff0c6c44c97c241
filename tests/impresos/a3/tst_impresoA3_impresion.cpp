/*
 * Checks what printing form A3 leaves behind: the datosA3 row that keeps the impreso, the A3 row
 * written for the print, and the page model held by the viewer. The cases fill a new window or
 * reopen a stored impreso by key, trigger the print, and then read the tables through m_entorno
 * instead of trusting the boxes. Expected messages are queued on dialogos before the action that
 * raises them and verified after it. Other cases cover how stored values are shown, a surface of
 * zero and the blank form.
 */
#include "informes/registroImpresos.h"
#include "tests/impresos/a3/tst_impresoA3.h"

using namespace pruebasA3;

void TestImpresoA3::imprimir_guardaYCopiaColumnaPorColumna()
{
    ScopedDialogs dialogos;
    // Held in a QPointer because printing a new impreso ends with its window deleted; the pointer
    // then turns null by itself, where a plain one would dangle.
    QPointer<frmDatosImpreso_A3> v = nuevoConEjemplo();
    QVERIFY(v);
    // The spaces around the place are deliberate: both rows are expected to hold Toledo without
    // them.
    v->pieImpreso()->txt_Lugar->setText(u" Toledo "_s);
    v->pieImpreso()->txt_Fecha->setText(u"7 de mayo de 2025"_s);
    v->pieImpreso()->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    // Polls while the event loop runs, since the window need not be gone yet when the trigger
    // returns.
    QTRY_VERIFY(v.isNull());
    QCOMPARE(m_entorno->listas.size(), 1);

    const Rows historico = m_entorno->consultar(u"SELECT * FROM datosA3"_s);
    QCOMPARE(historico.size(), 1);
    const Row& h = historico.first();
    const Rows impresion = m_entorno->consultar(u"SELECT * FROM A3"_s);
    QCOMPARE(impresion.size(), 1);
    const Row& p = impresion.first();
    QCOMPARE(h.value(u"PRYCOD"_s).toInt(), 1);
    QCOMPARE(h.text(u"TIPODOC"_s), u"A3"_s);
    // Values that both tables must hold, written as column=text. Row 2 costs 35,50 × 426,80 =
    // 15.151,40; the total is 62.856,00 + 15.151,40 = 78.007,40; COSTE_TOTAL divides that by the
    // 155,50 of both surfaces, 501,655…, and rounds to 501,66. An unused surface is Null while an
    // unused use is empty text, and the two spellings keep them apart.
    const QStringList comunes {
        u"PRYNOM=Vivienda unifamiliar aislada"_s,
        u"LUGAR=Toledo"_s,
        u"FECHA=7 de mayo de 2025"_s,
        u"USO1="_s + UsoLargo,
        u"USO2=Garaje"_s,
        u"USO3="_s,
        u"SUP1=120,00"_s,
        u"SUP2=35,50"_s,
        u"SUP3=<Null>"_s,
        u"CT1=1,20"_s,
        u"CC2=1,10"_s,
        u"CR1=1,0000"_s,
        u"CR2=0,8000"_s,
        u"CR6=<Null>"_s,
        u"MODULO=485,00"_s,
        u"CREF1=62.856,00"_s,
        u"CREF2=15.151,40"_s,
        u"CREF6=<Null>"_s,
        u"COSTE1=523,80"_s,
        u"COSTE2=426,80"_s,
        u"SUP=155,50"_s,
        u"CREF=78.007,40"_s,
        u"PEM=-0,50"_s,
        u"COSTE_TOTAL=501,66"_s,
    };
    // The part before the first equals sign names the column. Table and column go into both sides
    // of the comparison so that a failure tells which one differs: USO3= is compared as
    // datosA3.USO3= and then as A3.USO3=.
    for (const QString& par : comunes) {
        const QString columna = par.section(u'=', 0, 0);
        QCOMPARE(u"datosA3."_s + columna + u'=' + textoDe(h.value(columna)), u"datosA3."_s + par);
        QCOMPARE(u"A3."_s + columna + u'=' + textoDe(p.value(columna)), u"A3."_s + par);
    }
    // Address, client and architect are checked on the print row alone. EXPFV has a date and
    // EXPFFO none, so both a filled and a Null date are covered.
    QCOMPARE(p.text(u"PRYDOM"_s), u"Calle Mayor 3"_s);
    QCOMPARE(p.text(u"CLIMUN"_s), u"Villanueva"_s);
    QCOMPARE(p.text(u"CLINOM"_s), u"Promociones del Sur SA"_s);
    QCOMPARE(p.text(u"ARQ1NOM"_s), u"Ana Pérez Gil, Ruiz"_s);
    QCOMPARE(p.text(u"EXPFV"_s), u"2024-03-05"_s);
    QCOMPARE(textoDe(p.value(u"EXPFFO"_s)), u"<Null>"_s);

    // The page model of the print.
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), u"Costes de referencia"_s);
    compararConReferencia(u"a3_impreso.txt"_s, vista->pageModel());
}

// Changes one figure of a stored impreso and prints it twice. An impreso that already has a key
// must be updated in place, unlike a new one, whose first print inserts its row and closes the
// window.
void TestImpresoA3::reabrirYReimprimir_reescribeLaMismaFila()
{
    const qint32 clave = guardarImpresoDePrueba();
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = abrir(ModoVentana::Modificar, clave);
    QVERIFY(v);
    // Leaving the box matters here: the typed 90000 is expected in the tables in its formatted
    // form, 90.000,00.
    escribirYSalir(v->txt_PEM, u"90000"_s, v->pieImpreso()->txt_Lugar);
    v->pieImpreso()->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    // A stored impreso stays open, unchanged as far as its closing check goes.
    QVERIFY(v);
    // False means that nothing is pending: the print has taken the new PEM as the stored state, so
    // the final closing needs no expected question.
    QVERIFY(!v->PreguntarGuardarCambios());
    const Rows historico = m_entorno->consultar(u"SELECT * FROM datosA3"_s);
    QCOMPARE(historico.size(), 1);
    // The row count alone would also fit a delete followed by an insert; the unchanged key shows
    // that the row was rewritten.
    QCOMPARE(historico.first().value(u"Clave"_s).toInt(), clave);
    QCOMPARE(historico.first().text(u"PEM"_s), u"90.000,00"_s);
    const Rows impresion = m_entorno->consultar(u"SELECT PEM, CREF1, SUP1 FROM A3"_s);
    QCOMPARE(impresion.size(), 1);
    QCOMPARE(impresion.first().text(u"PEM"_s), u"90.000,00"_s);
    QCOMPARE(impresion.first().text(u"SUP1"_s), u"1.234,50"_s);

    // Printed again: the same row rewritten, the print table holding this print alone.
    v->pieImpreso()->tlb_BotoneraImprimir->actions().first()->trigger();
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosA3"_s).size(), 1);
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM A3"_s).size(), 1);
    QVERIFY(procedimiento::cerrarVentana(v));
}

void TestImpresoA3::cargar_muestraLoGuardadoSinCalcular()
{
    const qint32 clave = guardarImpresoDePrueba();
    // A text that is no number, put in behind the window's back. Loading must show it as it is,
    // which a load that parsed or recomputed the cost could not do.
    m_entorno->ejecutar(u"UPDATE datosA3 SET COSTE1 = 'no es cifra'"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = abrir(ModoVentana::Modificar, clave);
    QVERIFY(v);
    QCOMPARE(v->bandaProyecto()->codigo().value_or(0), 1);
    QCOMPARE(v->txt_Superficie.at(0)->text(), u"1.234,50"_s);
    QCOMPARE(v->txt_Ct.at(0)->text(), u"1,20"_s);
    QCOMPARE(v->txt_Cr.at(0)->text(), u"0,8000"_s);
    QCOMPARE(v->txt_Modulo->text(), u"485,00"_s);
    for (const QLineEdit* copia : v->txt_ModuloFijo)
        QCOMPARE(copia->text(), u"485,00"_s);
    // Stored figures show as stored, even where they disagree with the formula.
    QCOMPARE(v->txt_CRef.at(0)->text(), u"999,00"_s);
    QCOMPARE(v->txt_Coste.at(0)->text(), u"no es cifra"_s);
    QCOMPARE(v->txt_TotalCRef->text(), u"999,00"_s);
    QCOMPARE(v->txt_TotalCoste->text(), QString());
    QCOMPARE(v->txt_Superficie.at(1)->text(), QString());
    QVERIFY(!v->PreguntarGuardarCambios());
    QVERIFY(procedimiento::cerrarVentana(v));

    // A key that no longer exists: the message, and no empty window to print over the record.
    dialogos->expectMessage(Button::Ok, u"No se han podido cargar los datos del impreso seleccionado"_s);
    v = abrir(ModoVentana::Modificar, clave + 1);
    QVERIFY(!v);
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestImpresoA3::usoGuardado_enteroEnSuCaja_data()
{
    QTest::addColumn<QString>("uso");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("a short use shows as it is") << u"Garaje"_s << u"Garaje"_s;
    // An empty mostrado tells the test to check the cut by its rules instead of comparing it with
    // a fixed text, as the place of the cut depends on the font and the width of the box.
    QTest::newRow("a long use is cut after a whole word")
        << u"Viviendas plurifamiliares en manzana cerrada con garaje y trasteros"_s << QString();
    QTest::newRow("100 characters, a comma before the cut")
        << u"Viviendas plurifamiliares en manzana cerrada con garaje, trasteros, locales comerciales y piscina"_s
        << QString();
}

// A stored use longer than its box shows whole in its tooltip, and the box shows its words up to
// the last that fits, never a word cut in the middle; the record keeps it whole.
void TestImpresoA3::usoGuardado_enteroEnSuCaja()
{
    QFETCH(QString, uso);
    QFETCH(QString, mostrado);
    const qint32 clave = guardarImpresoDePrueba();
    m_entorno->ejecutar(u"UPDATE datosA3 SET USO1 = :Uso"_s, {{u":Uso"_s, uso}});
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = abrir(ModoVentana::Modificar, clave);
    QVERIFY(v);
    // Shown before measuring, so that the layout has given the box its real width.
    v->show();
    platform::ui::ElidedLineEdit* caja = v->txt_Usos.at(0);
    // text() must stay the full use although the box paints less of it; this is what keeps the
    // record whole when the impreso is stored again.
    QCOMPARE(caja->text(), uso);
    const QString visto = caja->displayedText();
    if (!mostrado.isEmpty()) {
        QCOMPARE(visto, mostrado);
        QCOMPARE(caja->toolTip(), QString());
    } else {
        QCOMPARE(caja->toolTip(), uso);
        QVERIFY2(visto.endsWith(u'\u2026'), qPrintable(visto));
        // Without the ellipsis, inicio is the part of the use that is visible, and the character
        // at its length is the first one dropped. If the box showed "Viviendas…", inicio would
        // have 9 characters and uso.at(9) would be the space after the word. A letter there would
        // mean a word cut in the middle.
        const QString inicio = visto.chopped(1);
        QVERIFY(!inicio.isEmpty());
        const QChar siguiente = uso.at(inicio.size());
        QVERIFY2(uso.startsWith(inicio) && (siguiente == u' ' || siguiente == u','), qPrintable(visto));
        QVERIFY(caja->fontMetrics().horizontalAdvance(visto) <= caja->contentsRect().width());
    }
    QVERIFY(!v->PreguntarGuardarCambios());
    QVERIFY(procedimiento::cerrarVentana(v));
}

void TestImpresoA3::imprimirRecalcula_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("cref1");
    QTest::addColumn<QString>("sup2");
    QTest::addColumn<QString>("totalCRef");
    QTest::addColumn<QString>("totalCoste");
    // With row 2 gone only 62.856,00 over 120,00 remains, hence 523,80 for the total cost as well
    // as for row 1.
    QTest::newRow("right after clearing row 2")
        << u"limpiar"_s << u"62.856,00"_s << u"<Null>"_s << u"62.856,00"_s << u"523,80"_s;
    // The garage's Ct 1,00 and Cc 1,10 in row 1: 120 × 1 × 1,1 × 1 × 485.
    QTest::newRow("right after a pick into row 1")
        << u"elegir"_s << u"64.020,00"_s << u"35,50"_s << u"79.171,40"_s << u"509,14"_s;
    // Row 2 becomes 71 × 426,80 = 30.302,80. With row 1 that makes 93.158,80, and divided by the
    // 191,00 of both surfaces it gives 487,74.
    QTest::newRow("without leaving a typed surface")
        << u"escribir"_s << u"62.856,00"_s << u"71,00"_s << u"93.158,80"_s << u"487,74"_s;
}

// Prints straight after each kind of change, with no focus move in between. The stored figures
// must match the new input, so the print cannot rely on a calculation that waits for a box to be
// left.
void TestImpresoA3::imprimirRecalcula()
{
    QFETCH(QString, accion);
    QFETCH(QString, cref1);
    QFETCH(QString, sup2);
    QFETCH(QString, totalCRef);
    QFETCH(QString, totalCoste);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = nuevoConEjemplo();
    QVERIFY(v);
    if (accion == u"limpiar"_s) {
        QTest::mouseClick(v->findChild<QToolButton*>(u"img_Borrar_2"_s), Qt::LeftButton);
    } else if (accion == u"elegir"_s) {
        QTest::mouseClick(v->findChild<QToolButton*>(u"img_Buscar_1"_s), Qt::LeftButton);
        QVERIFY(m_entorno->elegir(u"KG1"_s));
    } else {
        // The focus stays in this box on purpose: calling escribirYSalir would trigger the very
        // calculation whose absence is under test.
        v->txt_Superficie.at(1)->setFocus(Qt::MouseFocusReason);
        v->txt_Superficie.at(1)->selectAll();
        QTest::keyClicks(v->txt_Superficie.at(1), u"71"_s);
    }
    v->pieImpreso()->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    // Both tables are compared, since a total refreshed for one row and stale in the other would
    // print something different from what is kept.
    for (const QString& tabla : {u"datosA3"_s, u"A3"_s}) {
        const Rows filas = m_entorno->consultar(u"SELECT CREF1, SUP2, CREF, COSTE_TOTAL FROM "_s + tabla);
        QCOMPARE(filas.size(), 1);
        const Row& fila = filas.first();
        QCOMPARE(tabla + u':' + textoDe(fila.value(u"CREF1"_s)), tabla + u':' + cref1);
        QCOMPARE(tabla + u':' + textoDe(fila.value(u"SUP2"_s)), tabla + u':' + sup2);
        QCOMPARE(tabla + u':' + textoDe(fila.value(u"CREF"_s)), tabla + u':' + totalCRef);
        QCOMPARE(tabla + u':' + textoDe(fila.value(u"COSTE_TOTAL"_s)), tabla + u':' + totalCoste);
    }
}

void TestImpresoA3::superficieCero_avisaYSigue()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_A3* v = nuevoConEjemplo();
    QVERIFY(v);
    // Only a fragment of the message is expected; the form's name, further along in the same text,
    // is checked below.
    dialogos->expectMessage(Button::Ok, u"Procedimiento: calcularCosteReferencia"_s);
    escribirYSalir(v->txt_Superficie.at(0), u"0"_s, v->pieImpreso()->txt_Lugar);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().first().title, u"Aviso"_s);
    QVERIFY(dialogos->shown().first().text.contains(u"Formulario: frmDatosImpreso_A3"_s));
    // The row's reference cost becomes 0,00; its cost per m2 keeps its text; the rest is computed.
    QCOMPARE(v->txt_CRef.at(0)->text(), u"0,00"_s);
    QCOMPARE(v->txt_Coste.at(0)->text(), u"523,80"_s);
    // The zero row adds nothing to either sum, so the totals are those of row 2 alone: 15.151,40
    // over 35,50 is 426,80.
    QCOMPARE(v->txt_TotalSuperficie->text(), u"35,50"_s);
    QCOMPARE(v->txt_TotalCRef->text(), u"15.151,40"_s);
    QCOMPARE(v->txt_TotalCoste->text(), u"426,80"_s);
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(v));
}

// Each row names the insert that the trigger refuses and the procedure that the first message must
// report.
void TestImpresoA3::imprimirFallido_noGuardaNada_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("procedimiento");
    QTest::newRow("print row refused") << u"INSERT ON A3"_s << u"guardarDatosTemporal"_s;
    QTest::newRow("history row refused") << u"INSERT ON datosA3"_s << u"guardarDatosHistorico"_s;
}

void TestImpresoA3::imprimirFallido_noGuardaNada()
{
    QFETCH(QString, tabla);
    // This variable shares its name with the namespace used at the end of the case. Name lookup to
    // the left of :: ignores variables, so procedimiento::cerrarVentana still finds the namespace.
    QFETCH(QString, procedimiento);
    // The earlier print row goes in before the trigger exists, otherwise the trigger would refuse
    // it too. It acts as a marker: a print leaves its own row alone in A3, so finding this one
    // again proves that the whole transaction was undone.
    m_entorno->ejecutar(
        u"INSERT INTO A3 (PRYNOM) VALUES ('Impreso anterior');"
        "CREATE TRIGGER rechazo BEFORE %1 BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END;"_s.arg(tabla));
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = nuevoConEjemplo();
    QVERIFY(v);
    dialogos->expectMessage(Button::Ok, u"Procedimiento: "_s + procedimiento);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    v->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    // Rolled back as a whole; the new impreso stays open with what was typed.
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosA3"_s).size(), 0);
    const Rows impresion = m_entorno->consultar(u"SELECT PRYNOM FROM A3"_s);
    QCOMPARE(impresion.size(), 1);
    QCOMPARE(impresion.first().text(u"PRYNOM"_s), u"Impreso anterior"_s);
    QVERIFY(v);
    QCOMPARE(v->txt_CRef.at(0)->text(), u"62.856,00"_s);
    QVERIFY(m_entorno->listas.isEmpty());
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
    // The impreso was never stored, so closing still asks; No discards it.
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(v));
}

// filas is the number of print rows expected, with -1 for a print that must stop before writing.
// An empty script removes nothing and an empty mensaje expects no dialog, which makes the last row
// the control case for the one before it.
void TestImpresoA3::imprimir_proyectoOSociedadDesaparecidos_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QString>("arquitectos");
    QTest::newRow("project gone") << u"1"_s << u"DELETE FROM Proyectos_A WHERE PryCod = 1"_s
                                  << u"ya no existe: lo ha eliminado otro usuario. Elija otro."_s << -1 << QString();
    QTest::newRow("own company gone") << u"2"_s << u"DELETE FROM OTROS WHERE Codigo_Cli = 3"_s
                                      << u"No se han podido cargar los datos de la sociedad"_s << 1 << QString();
    QTest::newRow("own company alone") << u"2"_s << QString() << QString() << 1 << u"Estudio Norte SLP"_s;
}

void TestImpresoA3::imprimir_proyectoOSociedadDesaparecidos()
{
    QFETCH(QString, codigo);
    QFETCH(QString, script);
    QFETCH(QString, mensaje);
    QFETCH(int, filas);
    QFETCH(QString, arquitectos);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = nuevoConEjemplo();
    QVERIFY(v);
    testsupport::elegirCodigoProyecto(*v, codigo);
    // Runs after the project was chosen, so the window still holds a code whose record has just
    // disappeared. Deleting it earlier would test the choice and not the print.
    if (!script.isEmpty())
        m_entorno->ejecutar(script);
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok, mensaje);
    v->pieImpreso()->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    // A project gone (-1) stores and prints nothing; without the own company the print goes on.
    if (filas < 0) {
        QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosA3"_s).size(), 0);
        QCOMPARE(m_entorno->consultar(u"SELECT * FROM A3"_s).size(), 0);
        QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
        QVERIFY(v);
        return;
    }
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosA3"_s).size(), 1);
    const Rows impresion = m_entorno->consultar(u"SELECT * FROM A3"_s);
    QCOMPARE(impresion.size(), filas);
    if (filas == 1) {
        // With the own company deleted, the architect column is empty text, not Null, and the row
        // is written all the same.
        QCOMPARE(textoDe(impresion.first().value(u"ARQ1NOM"_s)), arquitectos);
        QCOMPARE(textoDe(impresion.first().value(u"PRYDOM"_s)), u"<Null>"_s);
        QCOMPARE(textoDe(impresion.first().value(u"CLIMUN"_s)), QString());
        QCOMPARE(textoDe(impresion.first().value(u"CLINOM"_s)), u"<Null>"_s);
    }
    QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
}

void TestImpresoA3::impresoEnBlanco_paginaDeReferencia()
{
    ScopedDialogs dialogos;
    // Prints with no form window behind it. The page model is compared with its own reference
    // file, since no row of data is involved in the check.
    QVERIFY(informeImpreso::imprimirEnBlanco(
        m_entorno->sesion, *RegistroImpresos::requerido(m_entorno->sesion.partes()), &m_entorno->menu(), {u"A3"_s},
        u"crImpresoA3"_s, u"A3"_s, u"Costes de referencia. CR."_s));
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    compararConReferencia(u"a3_blanco.txt"_s, vista->pageModel());
}
