/*
 * Tests forms A4 and A5, which share the history table datosA4A5 and differ by its TIPODOC column,
 * while each prints from a table of its own. The cases open windows and lists through m_entorno,
 * act on named controls, and check rows, messages and page models afterwards. Much of the work
 * concerns the visa date: how it is typed, validated, replaced by a chosen project's date and
 * handed on to the project. Expected messages must be queued before the action that raises them,
 * because they are answered during the call.
 */
#include "tests/impresos/a4_a5/tst_impresosA4A5.h"

#include "tests/support/clavesLista.h"

using namespace pruebasA4A5;

using testsupport::ProyectoElegido;

void TestImpresosA4A5::compararConReferencia(const QString& nombre, const QString& obtenido)
{
    // Both folders come from macros set outside this code; QStringLiteral needs them to expand to
    // string literals.
    testsupport::compararConReferencia(QStringLiteral(A4A5_REFERENCIAS), QStringLiteral(A4A5_SALIDAS), nombre,
                                       obtenido);
}

// Each entry of hojas is one expected sheet, its three architect boxes joined by bars. For project
// 2 the own company takes the third box of the first sheet and Pablo Mora moves to a second.
// numeros lists the sheet number kept for each architect other than the own company, so 1,1,1,2
// means three on the first sheet and one on the second.
void TestImpresosA4A5::a4_hojas_data()
{
    QTest::addColumn<QString>("proyecto");
    QTest::addColumn<QStringList>("hojas");
    QTest::addColumn<QString>("autor");
    QTest::addColumn<QString>("arqsoc");
    QTest::addColumn<QString>("numeros");
    QTest::addColumn<QStringList>("avisos");
    QTest::newRow("one architect, two authors, the project's ARQSOC ignored")
        << u"1"_s << QStringList {u"Ana Gil|<Null>|<Null>"_s} << u"Ana Gil, Luis Sanz"_s << u"<Null>"_s << u"1"_s
        << QStringList();
    QTest::newRow("four architects across two sheets and the own company")
        << u"2"_s << QStringList {u"Luis Sanz|Eva Ruiz|Estudio Norte SLP"_s, u"Pablo Mora|<Null>|<Null>"_s}
        << u"Eva Ruiz, , Pablo Mora"_s << u"Arquitectos Asociados SLP"_s << u"1,1,1,2"_s << QStringList();
    // Without architects no sheet row is written and the loop over the sheets has nothing to
    // check. The warning does not stop the print: the history row and the viewer are still
    // required below.
    QTest::newRow("no architects") << u"4"_s << QStringList() << QString() << QString() << u""_s
                                   << QStringList {u"El proyecto seleccionado no tiene arquitectos asignados."_s};
}

// A print of a new A4: one row per sheet with the authors, ARQSOC as the company block found it,
// the visa and footer columns, and the sheet numbers.
void TestImpresosA4A5::a4_hojas()
{
    QFETCH(QString, proyecto);
    QFETCH(QStringList, hojas);
    QFETCH(QString, autor);
    QFETCH(QString, arqsoc);
    QFETCH(QString, numeros);
    QFETCH(QStringList, avisos);
    ScopedDialogs dialogos;
    QPointer<VentanaImpreso> ventana = testsupport::nuevoConProyecto(*m_entorno, u"A4"_s, proyecto);
    QVERIFY(ventana);
    // Typed with spaces around it to check that the visa place is trimmed, as is the place in the
    // footer.
    control<QLineEdit>(ventana, u"txt_LugarVisado"_s)->setText(u" Toledo "_s);
    ventana->pieImpreso()->txt_Lugar->setText(u" Cuenca"_s);
    for (const QString& aviso : avisos)
        dialogos->expectMessage(Button::Ok, aviso);
    imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());

    const Rows filas = m_entorno->baseDatos.query(u"SELECT * FROM A4"_s);
    QStringList obtenidas;
    for (const Row& fila : filas) {
        obtenidas.append(textoDe(fila.value(u"ARQ1NOM"_s)) + u'|' + textoDe(fila.value(u"ARQ2NOM"_s)) + u'|'
                         + textoDe(fila.value(u"ARQ3NOM"_s)));
        QCOMPARE(textoDe(fila.value(u"AUTOR"_s)), autor);
        QCOMPARE(textoDe(fila.value(u"ARQSOC"_s)), arqsoc);
        QCOMPARE(textoDe(fila.value(u"LUGARVIS"_s)), u"Toledo"_s);
        QCOMPARE(textoDe(fila.value(u"FECHAVIS"_s)), u"<Null>"_s);
        QCOMPARE(textoDe(fila.value(u"LUGAR"_s)), u"Cuenca"_s);
        QCOMPARE(textoDe(fila.value(u"PRYNOM"_s)),
                 valor(m_entorno->baseDatos, u"SELECT Trabajo FROM Proyectos_A WHERE PryCod = "_s + proyecto));
        // Compared as raw values and not through textoDe, so the print row must carry over exactly
        // what the project holds.
        QCOMPARE(fila.value(u"PRYDOM"_s),
                 m_entorno->baseDatos.query(u"SELECT Emplazamiento FROM Proyectos_A WHERE PryCod = "_s + proyecto)
                     .first()
                     .value(u"Emplazamiento"_s));
        // No phase marks in A4.
        QVERIFY(!fila.contains(u"PRYF1"_s));
    }
    // Compared as a whole list, which checks the number of sheets and their order along with the
    // names.
    QCOMPARE(obtenidas, hojas);
    QStringList numerosObtenidos;
    // The own company is left out here because numeros counts only the other architects. Ordering
    // by Id keeps the joined text stable.
    for (const Row& fila : m_entorno->baseDatos.query(
             u"SELECT NumImpreso FROM Arquitectos_Proyecto WHERE PryCod = %1 AND EsPropiaSociedad = 0 ORDER BY Id"_s
                 .arg(proyecto)))
        numerosObtenidos.append(textoDe(fila.value(u"NumImpreso"_s)));
    QCOMPARE(numerosObtenidos.join(u','), numeros);

    // Keys 1 and 2 belong to the A4 and the A5 impreso that the data starts with; a higher key is
    // a row stored by the case itself.
    const Rows historico = m_entorno->baseDatos.query(u"SELECT * FROM datosA4A5 WHERE Clave > 2"_s);
    QCOMPARE(historico.size(), 1);
    QCOMPARE(historico.first().text(u"TIPODOC"_s), u"A4"_s);
    QCOMPARE(textoDe(historico.first().value(u"PLAMUN"_s)), u"<Null>"_s);
    QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
    // The window of a new impreso goes away after printing, but not necessarily within the call,
    // so this waits for the QPointer to turn null.
    QTRY_VERIFY(ventana.isNull());
    QCOMPARE(m_entorno->lista()->TipoImpreso, TipoImpreso::A4);
}

// Each name is written as first name, bar, surnames; the test splits it into the two columns, and
// the result joins them with a space.
void TestImpresosA4A5::autores_data()
{
    QTest::addColumn<QStringList>("nombres");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("none gives empty text") << QStringList() << QString();
    QTest::newRow("one author, no separator") << QStringList {u"Ana|Gil"_s} << u"Ana Gil"_s;
    // Every author is kept, however long the list.
    QTest::newRow("300 characters, whole") << QStringList {QString(150, u'a') + u"|b"_s, QString(148, u'c') + u"|d"_s}
                                           << QString(150, u'a') + u" b, "_s + QString(148, u'c') + u" d"_s;
    // QString counts UTF-16 units and the emoji takes two. After 253 letters and a space they sit
    // at positions 254 and 255, so keeping the first 255 units would split the pair and leave half
    // a character.
    QTest::newRow("a character pair past 255, whole")
        << QStringList {QString(253, u'a') + u"|😀x"_s} << QString(253, u'a') + u" 😀x"_s;
}

// Seven authors of 60 characters each print whole on every sheet of the A4, each in its box or on
// the sheet's continuation, at 5 points at the least.
void TestImpresosA4A5::a4_sieteAutoresEnCadaHoja()
{
    // A connection of its own prepares the authors, and it is closed before the print starts so
    // that the program finds the committed rows.
    platform::db::Connection conexion;
    conexion.open(m_entorno->baseDatos.connectionString());
    // The project's own authors go first; the seven added here must be the complete list.
    conexion.execute(u"DELETE FROM Autores_Proyecto WHERE PryCod = 2"_s);
    QStringList autores;
    for (int numero = 1; numero <= 7; ++numero) {
        // The cuts to 29 and 30 characters, plus the space between them, give exactly 60. Neither
        // cut ends in a space, which matters because the comparison at the end collapses spaces.
        const QString nombre = u"Autor %1 de nombre compuesto bastante"_s.arg(numero).left(29);
        const QString apellidos = u"Apellido%1 Largo de la Sierra Alta y Baja"_s.arg(numero).left(30);
        conexion.execute(u"INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (:C, "
                         "'ARQUITECTO', 0, :N, :A)"_s,
                         {{u":C"_s, 200 + numero}, {u":N"_s, nombre}, {u":A"_s, apellidos}});
        conexion.execute(u"INSERT INTO Autores_Proyecto (PryCod, Codigo_Arq) VALUES (2, :C)"_s,
                         {{u":C"_s, 200 + numero}});
        autores.append(nombre + u' ' + apellidos);
        QCOMPARE(autores.last().size(), 60);
    }
    conexion.close();

    ScopedDialogs dialogos;
    const platform::report::PageModel* paginas
        = testsupport::imprimirModelo(*m_entorno, u"A4"_s, u"2"_s, [](VentanaImpreso& ventana) {
              control<QLineEdit>(&ventana, u"txt_LugarVisado"_s)->setText(u"Cuenca"_s);
          });
    QVERIFY(paginas);
    QVERIFY(dialogos->verifyAllConsumed());
    // Each sheet starts with the form's title; its continuation pages follow it.
    QStringList hojas;
    for (const platform::report::Page& pagina : paginas->pages) {
        for (const platform::report::PageItem& item : pagina.items) {
            // A title opens a new entry, while a continuation page has none and so adds to the
            // entry of its sheet. The title must therefore come before the first AUTOR item, as
            // hojas.last() needs an entry to exist.
            if (item.name == u"Titulo"_s)
                hojas.append(QString());
            if (item.name != u"AUTOR"_s)
                continue;
            QVERIFY2(item.font.size >= 5.0, qPrintable(QString::number(item.font.size)));
            // Wrapped lines are joined with a space because the break may have swallowed the one
            // between two words. Any doubled space disappears in simplified() before comparing.
            for (const auto& linea : item.lines)
                hojas.last() += linea.text + u' ';
        }
    }
    // Project 2 prints on two sheets, and each must carry the full list, not a share of it.
    QCOMPARE(hojas.size(), 2);
    const QString esperado = autores.join(u", "_s).simplified();
    for (const QString& hoja : std::as_const(hojas))
        QCOMPARE(hoja.simplified(), esperado);
}

// Calls impresionA4::autores directly on a connection, with no window or print around it. Project
// 4 is used because its author list starts empty, so the result holds only the rows inserted here,
// in the order of insertion.
void TestImpresosA4A5::autores()
{
    QFETCH(QStringList, nombres);
    QFETCH(QString, esperado);
    platform::db::Connection conexion;
    conexion.open(m_entorno->baseDatos.connectionString());
    int codigo = 100;
    for (const QString& nombre : nombres) {
        const QStringList partes = nombre.split(u'|');
        conexion.execute(
            u"INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (:C, 'ARQUITECTO', "
            "0, :N, :A)"_s,
            {{u":C"_s, codigo}, {u":N"_s, partes.at(0)}, {u":A"_s, partes.at(1)}});
        conexion.execute(u"INSERT INTO Autores_Proyecto (PryCod, Codigo_Arq) VALUES (4, :C)"_s, {{u":C"_s, codigo}});
        ++codigo;
    }
    QCOMPARE(impresionA4::autores(conexion, 4), esperado);
}

// In the expected texts <Null> is a row whose column is null and <no row> a query that found
// nothing. The digits 05032008 fill the mask as 05/03/2008, which FECHAVIS keeps as shown and the
// project's EXPFV receives as 2008-03-05.
void TestImpresosA4A5::a4_visado_data()
{
    QTest::addColumn<QString>("proyecto");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("fechavis");
    QTest::addColumn<QString>("expfv");
    QTest::addColumn<int>("historicos");
    // guardado: "imprimir", "si" (the closing's Sí) or "fallo" (a print whose sheets fail).
    QTest::newRow("untouched, EXPFV Null, print")
        << u"1"_s << QString() << u"imprimir"_s << u"<Null>"_s << u"<Null>"_s << 1;
    QTest::newRow("complete, EXPFV Null, print")
        << u"1"_s << u"05032008"_s << u"imprimir"_s << u"05/03/2008"_s << u"2008-03-05"_s << 1;
    QTest::newRow("complete, EXPFV Null, Sí")
        << u"1"_s << u"05032008"_s << u"si"_s << u"05/03/2008"_s << u"2008-03-05"_s << 1;
    QTest::newRow("complete, EXPFV Null, failed print")
        << u"1"_s << u"05032008"_s << u"fallo"_s << u"<no row>"_s << u"<Null>"_s << 0;
    // Project 2 already has a visa date, 2024-03-05. The impreso stores the typed one, and the
    // project keeps its own.
    QTest::newRow("complete, EXPFV set, print kept")
        << u"2"_s << u"05032008"_s << u"imprimir"_s << u"05/03/2008"_s << u"2024-03-05"_s << 1;
    QTest::newRow("complete, project gone, Sí stores nothing")
        << u"9"_s << u"05032008"_s << u"si"_s << u"<no row>"_s << u"<no row>"_s << 0;
    QTest::newRow("half-typed refuses the print")
        << u"1"_s << u"0503"_s << u"imprimir"_s << u"<no row>"_s << u"<Null>"_s << 0;
}

// The visa date box, the project's EXPFV and the three ways of storing: the date box's text goes
// to FECHAVIS as shown; a project without a visa date takes this one in the same transaction.
void TestImpresosA4A5::a4_visado()
{
    QFETCH(QString, proyecto);
    QFETCH(QString, caja);
    QFETCH(QString, guardado);
    QFETCH(QString, fechavis);
    QFETCH(QString, expfv);
    QFETCH(int, historicos);
    // Refuses the sheet rows only. History row and visa date would pass on their own, so their
    // absence afterwards shows that they are undone together with the sheets.
    if (guardado == u"fallo"_s)
        m_entorno->baseDatos.run(
            u"CREATE TRIGGER rechazo BEFORE INSERT ON A4 BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END;"_s);
    ScopedDialogs dialogos;
    QPointer<VentanaImpreso> ventana = testsupport::nuevoConProyecto(*m_entorno, u"A4"_s, proyecto);
    QVERIFY(ventana);
    auto* fecha = control<MaskedDateEdit>(ventana, u"msk_FechaVisado"_s);
    QVERIFY(fecha);
    if (!caja.isEmpty()) {
        // Typing goes through real key events with the caret at the start, so that the digits fill
        // the mask from its first position. An untouched box skips this and keeps its blank mask.
        fecha->setFocus();
        fecha->setCursorPosition(0);
        QTest::keyClicks(fecha, caja);
    }
    if (caja == u"0503"_s) {
        dialogos->expectMessage(Button::Ok, FechaIncompleta);
    } else if (guardado == u"fallo"_s) {
        dialogos->expectMessage(Button::Ok, u"Procedimiento: guardarDatosTemporal"_s);
        dialogos->expectMessage(Button::Ok, MensajeFallo);
    } else if (proyecto == u"9"_s && guardado == u"imprimir"_s) {
        dialogos->expectMessage(Button::Ok, ProyectoPerdido);
    }
    // Answering Sí is not enough when the project no longer exists: the closing reports it, is
    // refused, and the window remains registered as open.
    if (guardado == u"si"_s && proyecto == u"9"_s) {
        // A project that is gone is never named: the window stays open with what was typed.
        dialogos->expectMessage(Button::Yes, Pregunta);
        dialogos->expectMessage(Button::Ok, ProyectoDesaparecido);
        QVERIFY(!procedimiento::cerrarVentana(ventana));
        QCOMPARE(m_entorno->abierta(u"A4"_s), ventana.data());
    } else if (guardado == u"si"_s) {
        dialogos->expectMessage(Button::Yes, Pregunta);
        QVERIFY(procedimiento::cerrarVentana(ventana));
        // The closing stores the history row alone.
        QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM A4"_s).size(), 0);
    } else {
        imprimir(ventana);
    }
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM datosA4A5 WHERE Clave > 2"_s).size(), historicos);
    QCOMPARE(valor(m_entorno->baseDatos, u"SELECT FECHAVIS FROM datosA4A5 WHERE Clave > 2"_s), fechavis);
    QCOMPARE(valor(m_entorno->baseDatos, u"SELECT EXPFV FROM Proyectos_A WHERE PryCod = "_s + proyecto), expfv);
    // After a successful print the sheet must repeat the date of the history row, including Null
    // for an untouched box.
    if (guardado == u"imprimir"_s && historicos == 1 && proyecto != u"9"_s)
        QCOMPARE(valor(m_entorno->baseDatos, u"SELECT FECHAVIS FROM A4"_s), fechavis);
    // Nothing was stored in these cases, so the window must still be there with its input; it is
    // then closed without saving so that no question is left unanswered.
    if (caja == u"0503"_s || guardado == u"fallo"_s || historicos == 0) {
        QCOMPARE(m_entorno->abierta(u"A4"_s), ventana.data());
        cerrarSinGuardar(dialogos, ventana);
    }
}

// Rows combine several errors to fix the order of the checks: project, then visa date, then place.
// The message and the focused box must be those of the first error found.
void TestImpresosA4A5::a4_validacion_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("no project before a bad date")
        << QString() << u"3102"_s << QString() << u"Por favor, seleccione un proyecto"_s << u"txt_Proyecto"_s;
    // February is offered up to day 29 because 2008 is a leap year. The place is empty too, yet
    // the date is reported.
    QTest::newRow("an impossible date before the place")
        << u"1"_s << u"31022008"_s << QString() << u"El día del mes no es válido. Inserte un día entre 1 y 29"_s
        << u"msk_FechaVisado"_s;
    QTest::newRow("a year out of range") << u"1"_s << u"01011900"_s << u"Toledo"_s
                                         << u"El año ha de estar comprendido entre 1950 y 2100"_s
                                         << u"msk_FechaVisado"_s;
    // Two spaces count as no place, and an empty visa date raises no objection, since the check
    // gets past it.
    QTest::newRow("the place") << u"1"_s << QString() << u"  "_s
                               << u"Por favor, escriba el lugar (necesario para el pie del impreso)"_s
                               << u"txt_Lugar"_s;
}

void TestImpresosA4A5::a4_validacion()
{
    QFETCH(QString, codigo);
    QFETCH(QString, fecha);
    QFETCH(QString, lugar);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = m_entorno->abrir(u"A4"_s);
    QVERIFY(ventana);
    testsupport::elegirCodigoProyecto(*ventana, codigo);
    ventana->pieImpreso()->txt_Lugar->setText(lugar);
    auto* caja = control<MaskedDateEdit>(ventana, u"msk_FechaVisado"_s);
    caja->setFocus();
    caja->setCursorPosition(0);
    QTest::keyClicks(caja, fecha);
    dialogos->expectMessage(Button::Ok, mensaje);
    imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    // Asks the window for its focused child instead of asking the application, so the check does
    // not depend on the window being the active one on the desktop.
    QCOMPARE(ventana->window()->focusWidget() ? ventana->window()->focusWidget()->objectName() : QString(), foco);
    // A rejected date is left fully selected, so that the next key typed replaces it.
    if (foco == u"msk_FechaVisado"_s)
        QCOMPARE(caja->selectedText(), caja->text());
    // Still the two initial rows: a refused print stores nothing.
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM datosA4A5"_s).size(), 2);
    cerrarSinGuardar(dialogos, ventana);
}

// Choosing a project from the list decides the visa box either way: project 2 brings its date and
// project 1, which has none, leaves the mask blank.
void TestImpresosA4A5::a4_devolucionConVisado_data()
{
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("fecha");
    QTest::newRow("a project with a visa date replaces the typed one") << u"K2"_s << u"05/03/2024"_s;
    QTest::newRow("a project without one empties the box") << u"K1"_s << MaskedDateEdit::Blank;
}

void TestImpresosA4A5::a4_devolucionConVisado()
{
    QFETCH(QString, clave);
    QFETCH(QString, fecha);
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = m_entorno->abrir(u"A4"_s);
    QVERIFY(ventana);
    auto* caja = control<MaskedDateEdit>(ventana, u"msk_FechaVisado"_s);
    caja->setFocus();
    caja->setCursorPosition(0);
    // A date is typed first so that both outcomes are visible. With an untouched box, emptying it
    // and leaving it alone would look the same.
    QTest::keyClicks(caja, u"01012020"_s);
    QTest::mouseClick(ventana->bandaProyecto()->img_Buscar, Qt::LeftButton);
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(ventana);
    QVERIFY(lista);
    QCOMPARE(lista->Origen, std::optional(OrigenSeleccion::ImpresoA4Proyecto));
    // The row is looked up by its key, so the case does not depend on how the list is sorted.
    lista->lvw_Resultados->setCurrentIndex(
        lista->lvw_Resultados->model()->index(testsupport::posicionDeClave(lista->modelo(), clave), 0));
    QTest::mouseClick(lista->cmd_Seleccionar, Qt::LeftButton);
    // Dropping the first letter of the key leaves the project code: K2 becomes 2.
    QCOMPARE(ventana->bandaProyecto()->codigo().value_or(0), clave.mid(1).toInt());
    QCOMPARE(caja->maskedText(), fecha);
    cerrarSinGuardar(dialogos, ventana);
}

// Counterpart of the case above: a project created from the list, instead of chosen in it, leaves
// the typed visa date alone.
void TestImpresosA4A5::a4_proyectoNuevoConservaElVisado()
{
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = m_entorno->abrir(u"A4"_s);
    QVERIFY(ventana);
    auto* caja = control<MaskedDateEdit>(ventana, u"msk_FechaVisado"_s);
    caja->setFocus();
    caja->setCursorPosition(0);
    QTest::keyClicks(caja, u"01012020"_s);
    QTest::mouseClick(ventana->bandaProyecto()->img_Buscar, Qt::LeftButton);
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(ventana);
    QVERIFY(lista);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    auto* proyecto = qobject_cast<frmProyecto*>(m_entorno->menu().gestorVentanas().buscar(u"frmProyecto"_s));
    QVERIFY(proyecto);
    proyecto->txt_Trabajo->setText(u"Torre nueva"_s);
    // Queued before the save because the confirmation is raised inside cmd_Guardar_Click.
    dialogos->expectMessage(Button::Ok, u"Proyecto dado de alta correctamente"_s);
    proyecto->cmd_Guardar_Click();
    QVERIFY(dialogos->verifyAllConsumed());
    // The new project must reach the window that asked for it by title and by code, with no
    // further choice in the list.
    QCOMPARE(ventana->bandaProyecto()->txt_Proyecto->text(), u"Torre nueva"_s);
    QVERIFY(ventana->bandaProyecto()->codigo());
    QCOMPARE(caja->maskedText(), u"01/01/2020"_s);
    cerrarSinGuardar(dialogos, ventana);
}

// Clearing the project from the band removes its code only; the visa place and date belong to the
// impreso and stay.
void TestImpresosA4A5::a4_borrarProyectoConservaElVisado()
{
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = m_entorno->abrir(u"A4"_s, 1);
    QVERIFY(ventana);
    auto* caja = control<MaskedDateEdit>(ventana, u"msk_FechaVisado"_s);
    QCOMPARE(caja->maskedText(), MaskedDateEdit::Blank);
    // The stored impreso has no visa date, so one is set here to have something that the clearing
    // could lose.
    caja->setText(u"01022020"_s);
    QTest::mouseClick(ventana->bandaProyecto()->img_Borrar, Qt::LeftButton);
    QVERIFY(!ventana->bandaProyecto()->codigo());
    QCOMPARE(control<QLineEdit>(ventana, u"txt_LugarVisado"_s)->text(), u"Cuenca"_s);
    QCOMPARE(caja->maskedText(), u"01/02/2020"_s);
    cerrarSinGuardar(dialogos, ventana);
}

// Each row changes one field of a stored impreso and says whether closing must ask. Differences in
// case alone do not count as changes: CUENCA against the stored Cuenca closes in silence, while
// Madrid brings up the question.
void TestImpresosA4A5::cierre_cambios_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("pregunta");
    QTest::newRow("A4 project code") << u"A4"_s << ProyectoElegido << u"1"_s << true;
    QTest::newRow("A4 project title") << u"A4"_s << u"txt_Proyecto"_s << u"Otro"_s << true;
    QTest::newRow("A4 visa place") << u"A4"_s << u"txt_LugarVisado"_s << u"Madrid"_s << true;
    QTest::newRow("A4 visa place, case only") << u"A4"_s << u"txt_LugarVisado"_s << u"CUENCA"_s << false;
    QTest::newRow("A4 visa date") << u"A4"_s << u"msk_FechaVisado"_s << u"01022020"_s << true;
    QTest::newRow("A4 place") << u"A4"_s << u"txt_Lugar"_s << u"Madrid"_s << true;
    QTest::newRow("A4 date, case only") << u"A4"_s << u"txt_Fecha"_s << u"2 DE ENERO DE 2025"_s << false;
    QTest::newRow("A5 planning") << u"A5"_s << u"txt_PlaneamientoMunicipio"_s << u"pgou"_s << false;
    QTest::newRow("A5 plot date") << u"A5"_s << u"msk_FechaAprobacionParcela"_s << u"01012001"_s << true;
    QTest::newRow("A5 observations") << u"A5"_s << u"txt_Observaciones"_s << u"Otra"_s << true;
    QTest::newRow("A5 a planning condition") << u"A5"_s << u"txt_Alt_Pla"_s << u"3 plantas"_s << true;
    QTest::newRow("A5 a project condition") << u"A5"_s << u"txt_Sit_Pro"_s << u"Aislada"_s << true;
    QTest::newRow("A5 place") << u"A5"_s << u"txt_Lugar"_s << u"TOLEDO"_s << false;
}

void TestImpresosA4A5::cierre_cambios()
{
    QFETCH(QString, formulario);
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(bool, pregunta);
    ScopedDialogs dialogos;
    // Impreso 1 is the stored A4 and impreso 2 the stored A5; the key has to match the form.
    QPointer<VentanaImpreso> ventana = m_entorno->abrir(formulario, formulario == u"A4"_s ? 1 : 2);
    QVERIFY(ventana);
    // The project's code is chosen, never typed: the band keeps it.
    QWidget* objetivo = campo == ProyectoElegido ? nullptr : control<QWidget>(ventana, campo);
    // A null target means that the project is to be chosen. Otherwise the control's class decides
    // how the text is set, and whatever is neither a date box nor a line edit is taken to be a
    // multi-line box.
    if (!objetivo) {
        testsupport::elegirCodigoProyecto(*ventana, texto);
    } else if (auto* fecha = qobject_cast<MaskedDateEdit*>(objetivo)) {
        fecha->setText(texto);
    } else if (auto* caja = qobject_cast<QLineEdit*>(objetivo)) {
        caja->setText(texto);
    } else {
        qobject_cast<QPlainTextEdit*>(objetivo)->setPlainText(texto);
    }
    if (pregunta)
        dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    // Counts the dialogs as well, so a question that nobody expected fails the row instead of
    // passing unseen.
    QCOMPARE(dialogos->shown().size(), pregunta ? 1 : 0);
}

void TestImpresosA4A5::ayuda_unaParaCadaVentana_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QStringList>("cajas");
    QTest::newRow("A4") << u"A4"_s << QStringList {u"msk_FechaVisado"_s};
    QTest::newRow("A5, one help for both dates")
        << u"A5"_s << QStringList {u"msk_FechaAprobacionMunicipio"_s, u"msk_FechaAprobacionParcela"_s};
}

// Entering a date box shows the help at once at its full size with the caret at the start;
// leaving it hides it.
void TestImpresosA4A5::ayuda_unaParaCadaVentana()
{
    QFETCH(QString, formulario);
    QFETCH(QStringList, cajas);
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = m_entorno->abrir(formulario);
    QVERIFY(ventana);
    // Focus and visibility are only meaningful once the window is on screen, so the case waits for
    // that.
    QVERIFY(QTest::qWaitForWindowExposed(ventana));
    // One label serves the whole window, including A5 with its two date boxes.
    QCOMPARE(ventana->findChildren<QLabel*>(u"lbl_AyudaFecha"_s).size(), 1);
    auto* ayuda = control<QWidget>(ventana, u"shp_Ayuda"_s);
    QVERIFY(ayuda);
    QVERIFY(!ayuda->isVisible());
    for (const QString& nombre : cajas) {
        auto* caja = control<MaskedDateEdit>(ventana, nombre);
        // Moved away from the start on purpose; the later check for position 0 would otherwise
        // pass even if entering the box did nothing.
        caja->setCursorPosition(5);
        caja->setFocus();
        QTRY_VERIFY(caja->hasFocus());
        QVERIFY(ayuda->isVisible());
        QVERIFY(control<QLabel>(ventana, u"lbl_AyudaFecha"_s)->isVisible());
        QVERIFY(ayuda->width() > 400);
        QCOMPARE(caja->cursorPosition(), 0);
        // Another box takes the focus so that the date box really loses it; the help must be
        // hidden before the next round begins.
        ventana->pieImpreso()->txt_Lugar->setFocus();
        QTRY_VERIFY(!caja->hasFocus());
        QVERIFY(!ayuda->isVisible());
    }
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

// The two forms share one table, so each list must show its own kind only. A position of 0 means
// that the key is in the first row, and -1 that the list does not have it.
void TestImpresosA4A5::listas_separanA4yA5()
{
    ScopedDialogs dialogos;
    frmBuscar* a4 = m_entorno->abrirLista(u"A4"_s);
    QVERIFY(a4);
    QCOMPARE(testsupport::posicionDeClave(a4->modelo(), u"K1"_s), 0);
    QCOMPARE(testsupport::posicionDeClave(a4->modelo(), u"K2"_s), -1);
    frmBuscar* a5 = m_entorno->abrirLista(u"A5"_s);
    QVERIFY(a5);
    QCOMPARE(testsupport::posicionDeClave(a5->modelo(), u"K2"_s), 0);
    QCOMPARE(testsupport::posicionDeClave(a5->modelo(), u"K1"_s), -1);
    // Deleting removes the one history row.
    m_entorno->baseDatos.run(u"INSERT INTO A5 (PRYNOM) VALUES ('Impreso anterior')"_s);
    // Row 0 is K2, as checked above.
    a5->lvw_Resultados->setCurrentIndex(a5->lvw_Resultados->model()->index(0, 0));
    dialogos->expectMessage(Button::Yes, u"¿Está seguro de eliminar el impreso seleccionado?"_s);
    dialogos->expectMessage(Button::Ok, u"Operación de borrado realizada correctamente"_s);
    QTest::mouseClick(a5->cmd_Eliminar, Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(valor(m_entorno->baseDatos, u"SELECT COUNT(*) FROM datosA4A5"_s), u"1"_s);
    QCOMPARE(valor(m_entorno->baseDatos, u"SELECT COUNT(*) FROM A5"_s), u"1"_s);
}

void TestImpresosA4A5::cargar_filaBorrada_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::newRow("A4") << u"A4"_s;
    QTest::newRow("A5") << u"A5"_s;
}

// A stored impreso deleted before it is opened is said plainly and no window opens: nothing can be
// printed or stored from fields that were never filled, the project's visa date untouched.
void TestImpresosA4A5::cargar_filaBorrada()
{
    QFETCH(QString, formulario);
    ScopedDialogs dialogos;
    frmBuscar* lista = m_entorno->abrirLista(formulario);
    QVERIFY(lista);
    // The selection comes before the deletion, so the list still offers an impreso that the table
    // has lost, as happens when another user removes it.
    lista->lvw_Resultados->setCurrentIndex(lista->lvw_Resultados->model()->index(0, 0));
    m_entorno->baseDatos.run(u"DELETE FROM datosA4A5"_s);
    dialogos->expectMessage(Button::Ok, u"No se han podido cargar los datos del impreso seleccionado"_s);
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY2(dialogos->shown().last().text.contains(u"No se ha cambiado nada"_s),
             qPrintable(dialogos->shown().last().text));
    // No window may be left open, not even an empty one, because printing or saving it would write
    // blank fields.
    QVERIFY(!m_entorno->abierta(formulario));
    QCOMPARE(valor(m_entorno->baseDatos, u"SELECT COUNT(*) FROM datosA4A5"_s), u"0"_s);
    QCOMPARE(valor(m_entorno->baseDatos, u"SELECT EXPFV FROM Proyectos_A WHERE PryCod = 1"_s), u"<Null>"_s);
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
}

void TestImpresosA4A5::devolucion_ventanaCerradaNoHaceNada()
{
    for (const QString& formulario : {u"A4"_s, u"A5"_s}) {
        testsupport::devolverAVentanaCerrada(*m_entorno, formulario);
        // A failed check inside the helper only returns from the helper. Without this test the
        // loop would go on to A5 after A4 had already failed.
        if (QTest::currentTestFailed())
            return;
    }
}

// An empty project asks for the blank form; the others print with project 2, whose architects fill
// two A4 sheets.
void TestImpresosA4A5::modelos_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("proyecto");
    QTest::addColumn<QString>("referencia");
    QTest::newRow("two-sheet A4") << u"A4"_s << u"2"_s << u"a4_dos_hojas.txt"_s;
    QTest::newRow("A5") << u"A5"_s << u"2"_s << u"a5_impreso.txt"_s;
    QTest::newRow("blank A4") << u"A4"_s << QString() << u"a4_blanco.txt"_s;
    QTest::newRow("blank A5") << u"A5"_s << QString() << u"a5_blanco.txt"_s;
}

void TestImpresosA4A5::modelos()
{
    QFETCH(QString, formulario);
    QFETCH(QString, proyecto);
    QFETCH(QString, referencia);
    ScopedDialogs dialogos;
    // The function passed in receives the window so that the fields are filled before printing. It
    // gives the dates as bare digits, and the mask supplies the separators.
    const platform::report::PageModel* paginas = testsupport::imprimirModelo(
        *m_entorno, formulario, proyecto, [&formulario](VentanaImpreso& ventana) {
            if (formulario == u"A4"_s) {
                control<QLineEdit>(&ventana, u"txt_LugarVisado"_s)->setText(u"Cuenca"_s);
                control<MaskedDateEdit>(&ventana, u"msk_FechaVisado"_s)->setText(u"05032024"_s);
            } else {
                control<QLineEdit>(&ventana, u"txt_PlaneamientoMunicipio"_s)->setText(u"PGOU de Cuenca"_s);
                control<MaskedDateEdit>(&ventana, u"msk_FechaAprobacionMunicipio"_s)->setText(u"12042001"_s);
                control<QPlainTextEdit>(&ventana, u"txt_Par_Pla"_s)->setPlainText(u"Parcela mínima 500 m2"_s);
                control<QPlainTextEdit>(&ventana, u"txt_Par_Pro"_s)->setPlainText(u"Parcela de 820 m2"_s);
                control<QPlainTextEdit>(&ventana, u"txt_Observaciones"_s)->setPlainText(u"Suelo urbano consolidado."_s);
            }
        });
    QVERIFY(paginas);
    QVERIFY(dialogos->verifyAllConsumed());
    // Compares a text dump of the pages, so a change in layout shows up as well as a change in
    // data.
    compararConReferencia(referencia, paginas->dump());
}

// Provides main for this executable: it creates the application object that the windows need and
// runs the private slots of the class.
QTEST_MAIN(TestImpresosA4A5)
