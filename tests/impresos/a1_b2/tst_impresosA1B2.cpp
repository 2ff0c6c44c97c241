/*
 * Drives the A1 and B2 windows as a user would: opening, typing, validating, closing, listing,
 * picking a project and printing. The fixture behind m_entorno supplies the database and the
 * windows, and its history holds two impresos, key 1 for A1 and key 2 for B2. Messages are
 * scripted: a test queues the expected text and the button to press, triggers the action, then
 * checks that the queue was used up. Effects are verified in the window and in the database, and
 * printed pages are compared with stored text references.
 */
#include "tests/impresos/a1_b2/tst_impresosA1B2.h"

#include "tests/support/clavesLista.h"

using namespace pruebasA1B2;

// Fills in the two folders for this pair of forms. A1B2_REFERENCIAS and A1B2_SALIDAS must be
// macros that expand to string literals, or QStringLiteral does not compile.
void TestImpresosA1B2::compararConReferencia(const QString& nombre, const QString& obtenido)
{
    testsupport::compararConReferencia(QStringLiteral(A1B2_REFERENCIAS), QStringLiteral(A1B2_SALIDAS), nombre,
                                       obtenido);
}

void TestImpresosA1B2::alta_valoresPropuestos_data()
{
    QTest::addColumn<QString>("formulario");
    // SQL run before the window opens; an empty text leaves the fixture's settings as they are.
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("lugar");
    QTest::newRow("A1, the practice's municipality") << u"A1"_s << QString() << u"Villanueva de la Sierra"_s;
    QTest::newRow("A1, no settings row") << u"A1"_s << u"DELETE FROM Config"_s << QString();
    QTest::newRow("B2, a Null municipality") << u"B2"_s << u"UPDATE Config SET Municipio = NULL"_s << QString();
}

void TestImpresosA1B2::alta_valoresPropuestos()
{
    QFETCH(QString, formulario);
    QFETCH(QString, config);
    QFETCH(QString, lugar);
    // The settings must change before the window opens, because the proposed place is checked as
    // soon as it is shown.
    if (!config.isEmpty())
        m_entorno->baseDatos.run(config);
    ScopedDialogs dialogos;
    // A QPointer is needed because the window is destroyed after closing, and the test then asks
    // whether it is gone.
    QPointer<VentanaImpreso> ventana = m_entorno->abrir(formulario);
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(),
             formulario == u"A1"_s ? u"Nuevo impreso 'Comunicación de encargo profesional'"_s
                                   : u"Nuevo impreso 'Compromiso de aportar licencia municipal de obras'"_s);
    QCOMPARE(ventana->pieImpreso()->txt_Lugar->text(), lugar);
    // The date is only required to be filled in, with no fixed text to compare against.
    QVERIFY(!ventana->pieImpreso()->txt_Fecha->text().isEmpty());
    QVERIFY(!ventana->bandaProyecto()->codigo());
    if (formulario == u"A1"_s) {
        // A new A1 starts with Sí on both questions and with no conditions.
        QVERIFY(control<QRadioButton>(ventana, u"opt_Si_GestionCobro"_s)->isChecked());
        QVERIFY(control<QRadioButton>(ventana, u"opt_Si_AutorizaEntrega"_s)->isChecked());
        QCOMPARE(control<QPlainTextEdit>(ventana, u"txt_Condiciones"_s)->toPlainText(), QString());
    }
    // The proposed values are the unchanged state: closing asks nothing.
    QVERIFY(procedimiento::cerrarVentana(ventana));
    // Destruction may come later than the close itself, so this keeps processing events until the
    // pointer turns null.
    QTRY_VERIFY(ventana.isNull());
    QCOMPARE(dialogos->shown().size(), 0);
}

// Two forms with three faults each give six rows. In each row just one field is wrong, so the
// message and the focused control point to that field alone.
void TestImpresosA1B2::validacion_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    for (const QString& formulario : {u"A1"_s, u"B2"_s}) {
        // newRow takes a plain C string, so the form name is converted to bytes before the label
        // is joined to it.
        const QByteArray f = formulario.toLatin1();
        QTest::newRow(f + ", no project") << formulario << QString() << u"Toledo"_s << u"1 de mayo"_s
                                          << u"Por favor, seleccione un proyecto"_s << u"txt_Proyecto"_s;
        // Three blanks count as no place at all, so checking for an empty text would not be
        // enough.
        QTest::newRow(f + ", a place of blanks")
            << formulario << u"1"_s << u"   "_s << u"1 de mayo"_s
            << u"Por favor, escriba el lugar (necesario para el pie del impreso)"_s << u"txt_Lugar"_s;
        QTest::newRow(f + ", a date of blanks")
            << formulario << u"1"_s << u"Toledo"_s << u"  "_s
            << u"Por favor, escriba la fecha (necesaria para el pie del impreso)"_s << u"txt_Fecha"_s;
    }
}

void TestImpresosA1B2::validacion()
{
    QFETCH(QString, formulario);
    QFETCH(QString, codigo);
    QFETCH(QString, lugar);
    QFETCH(QString, fecha);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = m_entorno->abrir(formulario);
    QVERIFY(ventana);
    testsupport::elegirCodigoProyecto(*ventana, codigo);
    ventana->pieImpreso()->txt_Lugar->setText(lugar);
    ventana->pieImpreso()->txt_Fecha->setText(fecha);
    // Queue the answer before printing: the message appears while imprimir is running, and the
    // test gets no turn in between.
    dialogos->expectMessage(Button::Ok, mensaje);
    imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    // Exactly one message means that validation stops at the fault it found and reports nothing
    // further.
    QCOMPARE(dialogos->shown().size(), 1);
    // focusWidget on the window gives the child that was last given focus, even when the window is
    // not the active one, so the check does not depend on the desktop.
    QCOMPARE(ventana->window()->focusWidget() ? ventana->window()->focusWidget()->objectName() : QString(), foco);
    // The count stays at the fixture's two impresos, so a rejected print has stored nothing.
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM datosA1B2"_s).size(), 2);
    QCOMPARE(m_entorno->abierta(formulario), ventana);
    cerrarSinGuardar(dialogos, ventana);
}

void TestImpresosA1B2::limites_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("limite");
    QTest::newRow("A1 place") << u"A1"_s << u"txt_Lugar"_s << 50;
    QTest::newRow("A1 date") << u"A1"_s << u"txt_Fecha"_s << 30;
    QTest::newRow("A1 conditions") << u"A1"_s << u"txt_Condiciones"_s << 200;
    QTest::newRow("B2 place") << u"B2"_s << u"txt_Lugar"_s << 50;
    QTest::newRow("B2 date") << u"B2"_s << u"txt_Fecha"_s << 30;
}

// Typing stops at the limit, and a longer paste is cut there; the conditions keep their line
// breaks and never end on half a character pair.
void TestImpresosA1B2::limites()
{
    // The same steps serve line edits and the multi-line conditions box, so campo must name a
    // control of one of those two types; the helpers below use the second cast without checking
    // it.
    QFETCH(QString, formulario);
    QFETCH(QString, campo);
    QFETCH(int, limite);
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = m_entorno->abrir(formulario);
    QVERIFY(ventana);
    QWidget* caja = control<QWidget>(ventana, campo);
    QVERIFY(caja);
    const auto texto = [caja] {
        if (auto* linea = qobject_cast<QLineEdit*>(caja))
            return linea->text();
        return qobject_cast<QPlainTextEdit*>(caja)->toPlainText();
    };
    const auto vaciar = [caja] {
        if (auto* linea = qobject_cast<QLineEdit*>(caja))
            linea->clear();
        else
            qobject_cast<QPlainTextEdit*>(caja)->clear();
    };
    // A new window may already propose a place and a date, and that text would use up part of the
    // limit.
    vaciar();
    caja->setFocus();
    // Types five characters too many: for the place, 55 keystrokes must leave 50 letters.
    QTest::keyClicks(caja, QString(limite + 5, u'a'));
    QCOMPARE(texto().size(), limite);

    vaciar();
    QGuiApplication::clipboard()->setText(QString(limite + 5, u'b'));
    // Pasting by key sequence goes through the control's own paste handling, which setText would
    // bypass.
    QTest::keySequence(caja, QKeySequence::Paste);
    QCOMPARE(texto(), QString(limite, u'b'));
    if (qobject_cast<QPlainTextEdit*>(caja)) {
        // The limit counts whole characters, an emoji one, and never keeps half of one; line
        // breaks stay.
        vaciar();
        // With a limit of 200 this is 2 + 197 + 1 = 200 characters, but 201 UTF-16 units because
        // the emoji takes two. Cutting at 200 units would split the emoji; counting characters
        // keeps it whole and drops the second emoji and the two letters.
        const QString principio = u"a\n"_s + QString(limite - 3, u'b') + u"😀"_s;
        QGuiApplication::clipboard()->setText(principio + u"😀cc"_s);
        QTest::keySequence(caja, QKeySequence::Paste);
        QCOMPARE(texto(), principio);
    }
    cerrarSinGuardar(dialogos, ventana);
}

void TestImpresosA1B2::cierre_cambios_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("campo");
    // Two values are instructions, not text: <minusculas> puts the current text in small letters
    // and <blanco> appends a blank. Buttons ignore the value.
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("pregunta");
    for (const QString& formulario : {u"A1"_s, u"B2"_s}) {
        const QByteArray f = formulario.toLatin1();
        // A change of case alone does not count as a change, but one extra blank at the end does.
        QTest::newRow(f + ", the place in small letters") << formulario << u"txt_Lugar"_s << u"<minusculas>"_s << false;
        QTest::newRow(f + ", a trailing blank") << formulario << u"txt_Lugar"_s << u"<blanco>"_s << true;
        QTest::newRow(f + ", the date") << formulario << u"txt_Fecha"_s << u"9 de mayo"_s << true;
        QTest::newRow(f + ", the project cleared") << formulario << u"img_Borrar"_s << QString() << true;
    }
    QTest::newRow("A1, question 1 to No") << u"A1"_s << u"opt_No_GestionCobro"_s << QString() << true;
    QTest::newRow("A1, question 2 to Sí") << u"A1"_s << u"opt_Si_AutorizaEntrega"_s << QString() << true;
    // Several controls can be named, separated by commas, and are used in order. Going to No and
    // back to Sí restores the loaded state, so closing must not ask.
    QTest::newRow("A1, question 1 to No and back")
        << u"A1"_s << u"opt_No_GestionCobro,opt_Si_GestionCobro"_s << QString() << false;
    QTest::newRow("A1, the conditions alone") << u"A1"_s << u"txt_Condiciones"_s << u"Pago al visar"_s << true;
    // The stored conditions are 'Pago a 30 días', so this differs from them only in case.
    QTest::newRow("A1, the conditions in capitals") << u"A1"_s << u"txt_Condiciones"_s << u"PAGO A 30 DÍAS"_s << false;
}

void TestImpresosA1B2::cierre_cambios()
{
    QFETCH(QString, formulario);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(bool, pregunta);
    ScopedDialogs dialogos;
    // Opens a stored impreso rather than a new one: key 1 is the A1 and key 2 the B2.
    QPointer<VentanaImpreso> ventana = m_entorno->abrir(formulario, formulario == u"A1"_s ? 1 : 2);
    QVERIFY(ventana);
    for (const QString& nombre : campo.split(u',')) {
        QWidget* objetivo = control<QWidget>(ventana, nombre);
        QVERIFY(objetivo);
        // The type of the control decides the action: text boxes are filled, buttons are clicked.
        if (auto* caja = qobject_cast<QLineEdit*>(objetivo)) {
            if (valor == u"<minusculas>"_s)
                caja->setText(caja->text().toLower());
            else if (valor == u"<blanco>"_s)
                caja->setText(caja->text() + u' ');
            else
                caja->setText(valor);
        } else if (auto* texto = qobject_cast<QPlainTextEdit*>(objetivo)) {
            texto->setPlainText(valor);
        } else if (auto* boton = qobject_cast<QAbstractButton*>(objetivo)) {
            QTest::mouseClick(boton, Qt::LeftButton);
        }
    }
    // No closes the window without saving. When no question is expected nothing is queued, and the
    // final count of zero confirms that none appeared.
    if (pregunta)
        dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), pregunta ? 1 : 0);
}

void TestImpresosA1B2::cierre_siConFalloQuedaAbierta()
{
    // The trigger makes every UPDATE on the history abort, which simulates a failed save without
    // touching the program.
    m_entorno->baseDatos.run(
        u"CREATE TRIGGER rechazo BEFORE UPDATE ON datosA1B2 BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END;"_s);
    ScopedDialogs dialogos;
    QPointer<VentanaImpreso> ventana = m_entorno->abrir(u"A1"_s, 1);
    QVERIFY(ventana);
    control<QPlainTextEdit>(ventana, u"txt_Condiciones"_s)->setPlainText(u"Pago al visar"_s);
    // The three messages come in this order: the question, the error naming the procedure that
    // failed, and the notice that the save did not succeed.
    dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, u"Procedimiento: guardarDatosHistorico"_s);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    // A failed save has to cancel the closing; otherwise the edited conditions would be lost along
    // with the window.
    QVERIFY(!procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->abierta(u"A1"_s), ventana.data());
    QCOMPARE(control<QPlainTextEdit>(ventana, u"txt_Condiciones"_s)->toPlainText(), u"Pago al visar"_s);
    // The row still holds the old conditions, so the aborted update left nothing half written.
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT CONDICIONES FROM datosA1B2 WHERE Clave = 1"_s)
                 .first()
                 .text(u"CONDICIONES"_s),
             u"Pago a 30 días"_s);
    // Once the trigger is gone the same window can be closed again. It asks once more, because the
    // failed attempt must not have marked the edits as saved.
    m_entorno->baseDatos.run(u"DROP TRIGGER rechazo"_s);
    // Sí again now stores the conditions edited alone.
    dialogos->expectMessage(Button::Yes, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT CONDICIONES FROM datosA1B2 WHERE Clave = 1"_s)
                 .first()
                 .text(u"CONDICIONES"_s),
             u"Pago al visar"_s);
}

void TestImpresosA1B2::listas_separanA1yB2()
{
    ScopedDialogs dialogos;
    frmBuscar* a1 = m_entorno->abrirLista(u"A1"_s);
    QVERIFY(a1);
    QCOMPARE(a1->windowTitle(), u"Impresos encontrados de la categoría 'Comunicación de encargo profesional'"_s);
    // The lists identify rows by K followed by the history key, and posicionDeClave gives -1 for a
    // key that is not listed. Each list must show its own impreso first and not show the other
    // form's.
    QCOMPARE(testsupport::posicionDeClave(a1->modelo(), u"K1"_s), 0);
    QCOMPARE(testsupport::posicionDeClave(a1->modelo(), u"K2"_s), -1);
    frmBuscar* b2 = m_entorno->abrirLista(u"B2"_s);
    QVERIFY(b2);
    QCOMPARE(testsupport::posicionDeClave(b2->modelo(), u"K2"_s), 0);
    QCOMPARE(testsupport::posicionDeClave(b2->modelo(), u"K1"_s), -1);
    // A printed impreso shows in its own list after the refresh.
    QPointer<VentanaImpreso> ventana = m_entorno->abrir(u"B2"_s, 2);
    QVERIFY(ventana);
    // An impreso opened by key is titled 'Modificar impreso', while one opened without a key is
    // titled 'Nuevo impreso'.
    QCOMPARE(ventana->windowTitle(), u"Modificar impreso 'Compromiso de aportar licencia municipal de obras'"_s);
    QCOMPARE(ventana->pieImpreso()->txt_Lugar->text(), u"Cuenca"_s);
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

void TestImpresosA1B2::listas_borranUnaFila()
{
    ScopedDialogs dialogos;
    frmBuscar* lista = m_entorno->abrirLista(u"B2"_s);
    QVERIFY(lista);
    // Puts a row in A1B2, a different table from the history datosA1B2, to show that deleting from
    // the list does not reach it.
    m_entorno->baseDatos.run(u"INSERT INTO A1B2 (PRYNOM) VALUES ('Impreso anterior')"_s);
    // Row 0 of the B2 list is the impreso with key 2, so key 1 is the one that must remain.
    lista->lvw_Resultados->setCurrentIndex(lista->lvw_Resultados->model()->index(0, 0));
    dialogos->expectMessage(Button::Yes, u"¿Está seguro de eliminar el impreso seleccionado?"_s);
    dialogos->expectMessage(Button::Ok, u"Operación de borrado realizada correctamente"_s);
    QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    const Rows filas = m_entorno->baseDatos.query(u"SELECT Clave FROM datosA1B2"_s);
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas.first().value(u"Clave"_s).toInt(), 1);
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM A1B2"_s).size(), 1);
}

void TestImpresosA1B2::seleccionarProyecto_data()
{
    QTest::addColumn<QString>("formulario");
    // Each form opens the project list with its own origin, which marks the window that asked for
    // it.
    QTest::addColumn<OrigenSeleccion>("origen");
    QTest::newRow("A1") << u"A1"_s << OrigenSeleccion::ImpresoA1Proyecto;
    QTest::newRow("B2") << u"B2"_s << OrigenSeleccion::ImpresoB2Proyecto;
}

void TestImpresosA1B2::seleccionarProyecto()
{
    QFETCH(QString, formulario);
    QFETCH(OrigenSeleccion, origen);
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = m_entorno->abrir(formulario);
    QVERIFY(ventana);
    QTest::mouseClick(ventana->bandaProyecto()->img_Buscar, Qt::LeftButton);
    // Looks up the pick list that belongs to this window, not just any open one.
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(ventana);
    QVERIFY(lista);
    QCOMPARE(lista->TipoLista, TipoLista::Proyectos);
    QCOMPARE(lista->Origen, std::optional(origen));
    // Finds the row by its key, so the test does not depend on how the projects are sorted.
    const int fila = testsupport::posicionDeClave(lista->modelo(), u"K3"_s);
    QVERIFY(fila >= 0);
    lista->lvw_Resultados->setCurrentIndex(lista->lvw_Resultados->model()->index(fila, 0));
    QTest::mouseClick(lista->cmd_Seleccionar, Qt::LeftButton);
    // An unset project becomes 0 here, so a lost choice fails the comparison instead of reading an
    // empty optional.
    QCOMPARE(ventana->bandaProyecto()->codigo().value_or(0), 3);
    QCOMPARE(ventana->bandaProyecto()->txt_Proyecto->text(), u"Nave industrial"_s);
    cerrarSinGuardar(dialogos, ventana);
}

void TestImpresosA1B2::proyectoNuevo_devuelto_data()
{
    // Data slots are ordinary methods, so calling this one fills the current test's table with the
    // same two forms and origins.
    seleccionarProyecto_data();
}

// A project created from the pick list comes back into the window that asked for it.
void TestImpresosA1B2::proyectoNuevo_devuelto()
{
    QFETCH(QString, formulario);
    QFETCH(OrigenSeleccion, origen);
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = m_entorno->abrir(formulario);
    QVERIFY(ventana);
    // Typed before the detour through the project windows; the last check requires it to be
    // unchanged when the project comes back.
    ventana->pieImpreso()->txt_Lugar->setText(u"Cuenca"_s);
    QTest::mouseClick(ventana->bandaProyecto()->img_Buscar, Qt::LeftButton);
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(ventana);
    QVERIFY(lista);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    // The project window is created by the click, so it is fetched by name from the window
    // manager. The cast gives null if it did not open.
    auto* proyecto = qobject_cast<frmProyecto*>(m_entorno->menu().gestorVentanas().buscar(u"frmProyecto"_s));
    QVERIFY(proyecto);
    // The origin travels from the pick list to the project window, so the new project can be
    // handed to the form that started the chain.
    QCOMPARE(proyecto->Origen, std::optional(origen));
    // The outer blanks must be trimmed on saving: the query below looks for the exact text 'Torre
    // nueva'.
    proyecto->txt_Trabajo->setText(u" Torre nueva "_s);
    dialogos->expectMessage(Button::Ok, u"Proyecto dado de alta correctamente"_s);
    proyecto->cmd_Guardar_Click();
    QVERIFY(dialogos->verifyAllConsumed());
    const Rows nuevo = m_entorno->baseDatos.query(u"SELECT PryCod FROM Proyectos_A WHERE Trabajo = 'Torre nueva'"_s);
    QCOMPARE(nuevo.size(), 1);
    // The new code is taken from the database instead of being assumed, so the test holds however
    // many projects the fixture has.
    QCOMPARE(ventana->bandaProyecto()->codigo().value_or(0), nuevo.first().text(u"PryCod"_s).toInt());
    QCOMPARE(ventana->bandaProyecto()->txt_Proyecto->text(), u"Torre nueva"_s);
    QCOMPARE(ventana->pieImpreso()->txt_Lugar->text(), u"Cuenca"_s);
    cerrarSinGuardar(dialogos, ventana);
}

void TestImpresosA1B2::devolucion_ventanaCerradaNoHaceNada()
{
    for (const QString& formulario : {u"A1"_s, u"B2"_s}) {
        testsupport::devolverAVentanaCerrada(*m_entorno, formulario);
        // A failed check inside the helper returns only from the helper, so the loop has to stop
        // here by itself before trying the next form.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM datosA1B2"_s).size(), 2);
    }
}

void TestImpresosA1B2::ventanaConservadaPorCancelar_data()
{
    seleccionarProyecto_data();
}

// The list opens another impreso while the open one's closing is cancelled: the open one keeps its
// impreso, its mode and what the user typed.
void TestImpresosA1B2::ventanaConservadaPorCancelar()
{
    QFETCH(QString, formulario);
    ScopedDialogs dialogos;
    QPointer<VentanaImpreso> ventana = m_entorno->abrir(formulario, formulario == u"A1"_s ? 1 : 2);
    QVERIFY(ventana);
    // Without an edit the window would close silently and there would be no question to cancel.
    ventana->pieImpreso()->txt_Lugar->setText(u"Tarancón"_s);
    frmBuscar* lista = m_entorno->lista();
    QVERIFY(lista);
    dialogos->expectMessage(Button::Cancel, Pregunta);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    // Cancelling must leave the very same window open, still in modify mode and on the same key,
    // not replace it with a blank one.
    QCOMPARE(m_entorno->abierta(formulario), ventana.data());
    QCOMPARE(ventana->tag(), ModoVentana::Modificar);
    QCOMPARE(ventana->Clave, formulario == u"A1"_s ? 1 : 2);
    QCOMPARE(ventana->pieImpreso()->txt_Lugar->text(), u"Tarancón"_s);
    cerrarSinGuardar(dialogos, ventana);
}

void TestImpresosA1B2::modelos_data()
{
    QTest::addColumn<QString>("formulario");
    // An empty project means printing the form blank; otherwise this is the code of the project to
    // print.
    QTest::addColumn<QString>("proyecto");
    QTest::addColumn<QString>("referencia");
    QTest::newRow("three-sheet A1") << u"A1"_s << u"7"_s << u"a1_tres_hojas.txt"_s;
    QTest::newRow("B2") << u"B2"_s << u"3"_s << u"b2_impreso.txt"_s;
    QTest::newRow("blank A1") << u"A1"_s << QString() << u"a1_blanco.txt"_s;
    QTest::newRow("blank B2") << u"B2"_s << QString() << u"b2_blanco.txt"_s;
}

void TestImpresosA1B2::modelos()
{
    QFETCH(QString, formulario);
    QFETCH(QString, proyecto);
    QFETCH(QString, referencia);
    ScopedDialogs dialogos;
    // The blank print starts with a leftover row in A1B2, which must be gone afterwards. Project 7
    // brings up the warning about the lost architect, so that message is queued for it alone.
    if (proyecto.isEmpty())
        m_entorno->baseDatos.run(u"INSERT INTO A1B2 (PRYNOM) VALUES ('Impreso anterior')"_s);
    else if (proyecto == u"7"_s)
        dialogos->expectMessage(Button::Ok, ArquitectoPerdido);
    const platform::report::PageModel* paginas
        = testsupport::imprimirModelo(*m_entorno, formulario, proyecto, [](VentanaImpreso& ventana) {
              // Runs on the window before it prints. B2 has no conditions box, so findChild gives
              // null there and the step is skipped.
              if (auto* condiciones = ventana.findChild<QPlainTextEdit*>(u"txt_Condiciones"_s))
                  condiciones->setPlainText(u"Honorarios según presupuesto aceptado.\nPago a la entrega del visado."_s);
          });
    QVERIFY(paginas);
    if (proyecto.isEmpty())
        QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM A1B2"_s).size(), 0);
    QVERIFY(dialogos->verifyAllConsumed());
    // The pages are compared as a text dump, so a change in the printed result shows up as a
    // difference from the stored reference.
    compararConReferencia(referencia, paginas->dump());
}

// These tests need widgets and the clipboard, so they run on a full QApplication.
QTEST_MAIN(TestImpresosA1B2)
