/*
 * Checks how the print row is built from the project, how the document lists scroll, and which
 * copy counts the report takes as zero. The architect cases call datosA2::guardarImpresion on
 * their own connection, without a window, while the deleted project goes through the window's
 * print button. The scrolling tests take a snapshot of the tab page with disposicion, call the
 * button handlers and compare positions and visibility.
 */
#include "tests/impresos/a2/tst_impresoA2.h"

using namespace pruebasA2;

void TestImpresoA2::filaImpresion_arquitectos_data()
{
    // In cliente, "<Null>" stands for a Null in the print row, while an empty municipio or
    // arquitectos means an empty string.
    QTest::addColumn<QString>("proyecto");
    QTest::addColumn<QString>("arquitectos");
    QTest::addColumn<bool>("sociedadHallada");
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QString>("municipio");
    QTest::newRow("architects in saving order, a contractor and a Null first name")
        << u"1"_s << u"Ana Pérez Gil, Ruiz"_s << true << u"Promociones del Sur SA"_s << u"Villanueva"_s;
    QTest::newRow("the practice's own company alone, client gone")
        << u"2"_s << u"Estudio Norte SLP"_s << true << u"<Null>"_s << QString();
    QTest::newRow("no architects, no client") << u" 3 "_s << QString() << true << u"<Null>"_s << QString();
    // A missing company record is reported through sociedadHallada but does not stop the print row
    // from being written.
    QTest::newRow("own company without record") << u"4"_s << QString() << false << u"<Null>"_s << QString();
}

void TestImpresoA2::filaImpresion_arquitectos()
{
    QFETCH(QString, proyecto);
    QFETCH(QString, arquitectos);
    QFETCH(bool, sociedadHallada);
    QFETCH(QString, cliente);
    QFETCH(QString, municipio);
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(m_entorno->baseDatos.file()));
    ImpresoA2 impreso;
    // The code is trimmed before conversion, so " 3 " names project 3.
    impreso.codProyecto = proyecto.trimmed().toInt();
    // Only the project code is filled in, so the architects, client and town checked below must
    // come from the database.
    const datosA2::ResultadoImpresion resultado = datosA2::guardarImpresion(conexion, impreso);
    QVERIFY(resultado.proyectoHallado);
    QCOMPARE(resultado.sociedadHallada, sociedadHallada);
    const Rows filas = conexion.query(u"SELECT * FROM A2"_s);
    conexion.close();
    QCOMPARE(filas.size(), 1);
    QCOMPARE(textoDe(filas.first().value(u"ARQ1NOM"_s)), arquitectos);
    QCOMPARE(textoDe(filas.first().value(u"CLINOM"_s)), cliente);
    QCOMPARE(textoDe(filas.first().value(u"CLIMUN"_s)), municipio);
    QCOMPARE(textoDe(filas.first().value(u"CLIPRO"_s)), filas.first().text(u"CLIPRO"_s));
    // Observations never set are written as an empty string, not as Null.
    QCOMPARE(textoDe(filas.first().value(u"OBSDOC"_s)), QString());
}

void TestImpresoA2::filaImpresion_proyectoBorrado()
{
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A2> ventana = nuevoRelleno();
    QVERIFY(ventana);
    // The form is otherwise complete, so a code with no project behind it gets past the checks on
    // empty fields and is refused only when the project is looked up.
    testsupport::elegirCodigoProyecto(*ventana, u"77"_s);
    dialogos->expectMessage(Button::Ok, u"ya no existe: lo ha eliminado otro usuario. Elija otro."_s);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    // A project that is gone is never named: nothing stored, nothing printed, the window kept.
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosA2"_s).size(), 0);
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM A2"_s).size(), 0);
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
    QVERIFY(ventana);
}

void TestImpresoA2::desplazamiento_edificacion()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_A2* ventana = abrir(ModoVentana::Alta);
    QVERIFY(ventana);
    QWidget* pagina = ventana->mst_Documentos->widget(1);
    const auto inicial = disposicion(pagina);
    // Both helpers find the control by name on each call, so they read its place and state after
    // the latest scroll.
    const auto y = [ventana](const QString& nombre) {
        return ventana->findChild<QWidget*>(nombre)->y();
    };
    const auto oculto = [ventana](const QString& nombre) {
        return ventana->findChild<QWidget*>(nombre)->isHidden();
    };
    // Document 05 in the top slot, document 29 in the bottom one, off the step of the others.
    const int titulo0 = y(u"lbl_Titulo_42"_s);
    const int vb0 = y(u"chk_VB_4"_s);
    // Each position is converted on its own before subtracting, as the layout does, since
    // converting the difference could land on another pixel. Here the titles are 3105 - 555 = 2550
    // twips apart and the marks 3050 - 540 = 2510, so the two do not move in step.
    QCOMPARE(y(u"lbl_Titulo_19"_s) - titulo0, twipsY(3480 - 375) - twipsY(930 - 375));
    QCOMPARE(y(u"chk_VB_28"_s) - vb0, twipsY(3425 - 375) - twipsY(915 - 375));
    QVERIFY(oculto(u"txt_NombreDocumento_1"_s));
    QVERIFY(oculto(u"txt_NombreDocumento_10"_s));

    // A count is typed in the row about to scroll out, to see at the end that hiding it loses
    // nothing.
    ventana->txt_NumEjemplares.at(4)->setText(u"5"_s);
    ventana->cmd_Abajo_Edificacion_Click();
    QVERIFY(oculto(u"txt_NumEjemplares_4"_s));
    // One step down hides document 05, and the next title takes over exactly the same height.
    QCOMPARE(y(u"lbl_Titulo_41"_s), titulo0);
    QVERIFY(!oculto(u"txt_NombreDocumento_1"_s));
    QCOMPARE(y(u"txt_NombreDocumento_1"_s), y(u"txt_NumEjemplares_28"_s) + twipsY(360));
    ventana->cmd_Abajo_Edificacion_Click();
    QVERIFY(oculto(u"lbl_Titulo_41"_s));
    QVERIFY(!oculto(u"txt_NombreDocumento_10"_s));
    QCOMPARE(y(u"lbl_Titulo_40"_s), titulo0);
    // At the end of the list the button changes nothing and stays enabled.
    const auto abajo = disposicion(pagina);
    // Two steps reach the end of this list, so the third press must leave every control where it
    // was.
    ventana->cmd_Abajo_Edificacion_Click();
    QCOMPARE(disposicion(pagina), abajo);
    QVERIFY(ventana->cmd_Abajo_Edificacion->isEnabled());

    ventana->cmd_Arriba_Edificacion_Click();
    ventana->cmd_Arriba_Edificacion_Click();
    // Two presses undo the two steps down; the third checks that the list stops at the top.
    ventana->cmd_Arriba_Edificacion_Click();
    const auto final = disposicion(pagina);
    for (auto it = inicial.cbegin(); it != inicial.cend(); ++it) {
        QCOMPARE(final.value(it.key()).second, it.value().second);
        // A hidden control need not return to its old place, so only its visibility is compared;
        // those on view must match in both.
        if (it.value().second)
            QCOMPARE(final.value(it.key()).first, it.value().first);
    }
    // The hidden row kept its copies.
    QCOMPARE(ventana->txt_NumEjemplares.at(4)->text(), u"5"_s);
}

void TestImpresoA2::desplazamiento_urbanismo()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_A2* ventana = abrir(ModoVentana::Alta);
    QVERIFY(ventana);
    QWidget* pagina = ventana->mst_Documentos->widget(2);
    const auto inicial = disposicion(pagina);
    // The list is already at the top, yet the press lays the rows out again, which is what moves
    // the two titles below.
    ventana->cmd_Arriba_Urbanismo_Click();
    const auto subida = disposicion(pagina);
    QStringList cambiados;
    // QMap runs through its keys in sorted order, so cambiados comes out in a fixed order and can
    // be compared as a list.
    for (auto it = inicial.cbegin(); it != inicial.cend(); ++it) {
        if (subida.value(it.key()) != it.value())
            cambiados.append(it.key());
    }
    // "Plan Parcial" and "Proyecto de Actuación" come from their designed place onto the grid.
    QCOMPARE(cambiados, (QStringList {u"lbl_Titulo_20"_s, u"lbl_Titulo_21"_s}));
    // The move is from 2400 to 2370 twips, so these titles rise slightly; again each position is
    // converted before subtracting.
    QCOMPARE(subida.value(u"lbl_Titulo_20"_s).first.y() - inicial.value(u"lbl_Titulo_20"_s).first.y(),
             twipsY(2370 - 375) - twipsY(2400 - 375));

    ventana->cmd_Abajo_Urbanismo_Click();
    const auto bajada = disposicion(pagina);
    QVERIFY(bajada.value(u"lbl_Titulo_60"_s).second == false);
    QVERIFY(bajada.value(u"txt_NombreDocumento_3"_s).second);
    // This list has a single step, so a second press down changes nothing.
    ventana->cmd_Abajo_Urbanismo_Click();
    QCOMPARE(disposicion(pagina), bajada);
    ventana->cmd_Arriba_Urbanismo_Click();
    // The second press is one more than needed and must stop at the top, with the free name hidden
    // again.
    ventana->cmd_Arriba_Urbanismo_Click();
    QCOMPARE(disposicion(pagina).value(u"lbl_Titulo_60"_s), subida.value(u"lbl_Titulo_60"_s));
    QVERIFY(disposicion(pagina).value(u"txt_NombreDocumento_3"_s).second == false);
}

void TestImpresoA2::esCero_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<bool>("cero");
    // Zero counts as a number and as text, however many digits: "000" is zero too.
    QTest::newRow("the number 0") << QVariant(0) << true;
    QTest::newRow("000 as text") << QVariant(u"000"_s) << true;
    QTest::newRow("one copy") << QVariant(1) << false;
    // A missing count and an empty text are not zero. QVariant's toInt gives 0 for both, so that
    // conversion alone could not tell them from a real zero.
    QTest::newRow("no count") << QVariant() << false;
    QTest::newRow("empty text") << QVariant(u""_s) << false;
}

void TestImpresoA2::esCero()
{
    QFETCH(QVariant, valor);
    QFETCH(bool, cero);
    QCOMPARE(informeA2::esCero(valor), cero);
}
