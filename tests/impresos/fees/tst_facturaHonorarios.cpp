/*
 * Drives the fee invoice window as a user would and checks what it shows, stores and prints. The
 * helpers open the window through a menu and its maintenance list, fill it and pass back null when
 * a step fails; the tests then read the widgets, query the tables and inspect the report preview.
 * New invoices start from an empty datosB1B3B4, while tests on stored ones load facturas.sql and
 * mostly use invoice 3. The figures expected of computed amounts rest on 16 % VAT and 15 %
 * withholding, so a change one test makes to Config must not reach the next.
 */
#include "tests/impresos/fees/tst_facturaHonorarios.h"

#include "informes/registroImpresos.h"
#include "platform/report/pagemodel.h"
#include "tests/support/clavesLista.h"

#include <QFileInfo>

using namespace pruebasFactura;

// QTest::qWaitForWindowExposed keeps the event loop running until the window system shows the main
// window, and gives false after its timeout, which fails the case here rather than at some later
// click.
void TestFacturaHonorarios::prepararCaso()
{
    QVERIFY(QTest::qWaitForWindowExposed(&m_entorno->menu()));
}

// The window opened through the main window's menu and its maintenance list: "cmd_Nuevo", or
// "cmd_Modificar" on the row of the stored invoice clave.
frmDatosImpreso_B1_B3_B4* TestFacturaHonorarios::abrirDesdeLista(const char* menu, const QString& boton, qint32 clave)
{
    // Each step that can fail returns null instead of using QVERIFY, because a function with a
    // return value can't use that macro. The tests check the pointer they get before they touch
    // the window.
    if (!testsupport::triggerAction(&m_entorno->menu(), QString::fromLatin1(menu)))
        return nullptr;
    frmBuscar* lista = m_entorno->lista();
    if (!lista)
        return nullptr;
    // Key 0 stands for no stored invoice, so no row is chosen; that is the way in for "cmd_Nuevo".
    // Any other key is looked up in the form the list uses: 3 becomes "K3".
    if (clave != 0) {
        const int fila = testsupport::posicionDeClave(lista->modelo(), u"K"_s + QString::number(clave));
        if (fila < 0)
            return nullptr;
        // The index comes from the view's own model, as setCurrentIndex ignores an index that
        // belongs to another one. The row has to be current before the click on "cmd_Modificar"
        // that follows.
        lista->lvw_Resultados->setCurrentIndex(lista->lvw_Resultados->model()->index(fila, 0));
    }
    // The button is found by its object name, so renaming it in the list window breaks the tests
    // at run time and not when they are built.
    QTest::mouseClick(lista->findChild<QPushButton*>(boton), Qt::LeftButton);
    return facturaAbierta();
}

// Opens the pick list through a search picture and chooses the row with key clave.
void TestFacturaHonorarios::elegir(QToolButton* imagen, const QString& clave)
{
    QTest::mouseClick(imagen, Qt::LeftButton);
    // The pick list is looked up by the picture that opened it, so the project's list and the
    // issuer's can't be taken for each other.
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(imagen);
    // A failed QVERIFY leaves just this helper, not the test that called it. The failure is
    // recorded, but the caller goes on with its next statement, so later failures in the same test
    // may only follow from this one.
    QVERIFY(lista);
    const int fila = testsupport::posicionDeClave(lista->modelo(), clave);
    QVERIFY(fila >= 0);
    lista->lvw_Resultados->setCurrentIndex(lista->lvw_Resultados->model()->index(fila, 0));
    QTest::mouseClick(lista->cmd_Seleccionar, Qt::LeftButton);
    // Waits, with the event loop running, until this picture has no open list, so the caller's
    // next click doesn't meet a list that is still closing.
    QTRY_VERIFY(!frmBuscarSeleccionar::abierta(imagen));
}

// A line added as the user adds one: Añadir, the two boxes typed, Aceptar.
void TestFacturaHonorarios::anadirLinea(frmDatosImpreso_B1_B3_B4* ventana, const QString& concepto,
                                        const QString& importe)
{
    QTest::mouseClick(ventana->fra_2->cmd_Anadir, Qt::LeftButton);
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoAbierto();
    QVERIFY(dialogo);
    pulsarTeclas(dialogo->txt_Concepto, concepto);
    dialogo->txt_Importe->setFocus();
    pulsarTeclas(dialogo->txt_Importe, importe);
    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    // The dialog going away is the sign that the line was accepted: a refused line leaves it open,
    // as importes_retencionYDemasiadoGrandes shows. This helper therefore suits only lines the
    // invoice accepts.
    QTRY_VERIFY(!dialogoAbierto());
}

// Fills in what printing demands: project, issuer, two lines, place and date. validacion starts
// from this invoice and takes away one piece at a time, so a new mandatory field has to be filled
// here too.
frmDatosImpreso_B1_B3_B4* TestFacturaHonorarios::nuevaRellena()
{
    frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista("mnu_B1", u"cmd_Nuevo"_s);
    if (!ventana)
        return nullptr;
    elegir(ventana->img_Buscar.at(0), u"K1"_s);
    elegir(ventana->img_Buscar.at(1), u"K1"_s);
    // One character more than the box takes: the final "1" is lost and "F-2025-" is stored, which
    // nuevaDesdeLaLista_guardaImprimeYReabre checks.
    pulsarTeclas(ventana->txt_NumFactura, u"F-2025-1"_s);
    pulsarTeclas(ventana->txt_NumRegCliente, u"R9"_s);
    // The blanks around the concept are there on purpose, since the test expects "Proyecto básico"
    // without them both in the list and in the table.
    anadirLinea(ventana, u"  Proyecto básico  "_s, u"1200"_s);
    anadirLinea(ventana, u"Dirección de obra"_s, u"300.5"_s);
    ventana->pieImpreso()->txt_Lugar->setText(u"Toledo"_s);
    ventana->pieImpreso()->txt_Fecha->setText(u"7 de mayo de 2025"_s);
    return ventana;
}

// A new invoice and its fee-line dialog opened with Añadir, a concept typed and the focus in the
// amount box.
frmAddModDetalleFacturaHonorarios* TestFacturaHonorarios::dialogoDeNueva(frmDatosImpreso_B1_B3_B4*& ventana)
{
    // The window is handed back through the reference before the dialog is opened, so the caller
    // still has the invoice when the dialog fails to appear and the result is null.
    ventana = abrirDesdeLista("mnu_B1", u"cmd_Nuevo"_s);
    if (!ventana)
        return nullptr;
    QTest::mouseClick(ventana->fra_2->cmd_Anadir, Qt::LeftButton);
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoAbierto();
    if (!dialogo)
        return nullptr;
    pulsarTeclas(dialogo->txt_Concepto, u"Concepto"_s);
    dialogo->txt_Importe->setFocus();
    return dialogo;
}

// Makes the row current in the fee-line list, which has to happen before Borrar or Editar is
// clicked, as those buttons work on the current line.
void TestFacturaHonorarios::seleccionar(frmDatosImpreso_B1_B3_B4* ventana, int fila)
{
    ventana->fra_2->lvw_Concepto->setCurrentIndex(ventana->fra_2->lvw_Concepto->model()->index(fila, 0));
}

// Runs the queries in turn and gives one text per row, with each value written as text, a colon
// and its type name, and the values joined by "|". With the type in the text, a number and a
// string that read the same still differ. A value with no type has nothing after the colon. Rows
// come in the order the query gives, so a dump meant for comparison needs an ORDER BY.
QStringList TestFacturaHonorarios::volcado(const QStringList& consultas) const
{
    QStringList lineas;
    for (const QString& consulta : consultas) {
        for (const Row& fila : m_entorno->consultar(consulta)) {
            QStringList valores;
            for (int i = 0; i < fila.count(); ++i)
                valores.append(textoDe(fila.value(i)) + u':' + QString::fromLatin1(fila.value(i).typeName()));
            lineas.append(valores.join(u'|'));
        }
    }
    return lineas;
}

void TestFacturaHonorarios::compararConReferencia(const QString& nombre, const QString& obtenido)
{
    // The namespace must be written out: without it the name would find this method, which takes
    // two arguments. Both macros have to expand to string literals, because QStringLiteral accepts
    // nothing else.
    testsupport::compararConReferencia(QStringLiteral(FEES_REFERENCIAS), QStringLiteral(FEES_SALIDAS), nombre,
                                       obtenido);
}

void TestFacturaHonorarios::nuevaDesdeLaLista_guardaImprimeYReabre()
{
    ScopedDialogs dialogos;
    // QPointer turns null when the window is destroyed, so the test can wait for the window to go
    // without ever touching a dead pointer.
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = nuevaRellena();
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), u"Nuevo impreso 'Factura de honorarios profesionales'"_s);
    QCOMPARE(ventana->TipoImpreso, TipoImpreso::B1);
    QCOMPARE(ventana->bandaProyecto()->txt_Proyecto->text(), u"Vivienda unifamiliar aislada"_s);
    QCOMPARE(ventana->txt_Emisor->text(), u"Ana Pérez Gil"_s);
    QCOMPARE(celda(ventana, 0, 0), u"Proyecto básico"_s);
    QCOMPARE(celda(ventana, 0, 1), u"1.200,00"_s);
    QCOMPARE(celda(ventana, 1, 1), u"300,50"_s);
    // The lines add up to 1200 + 300.50 = 1500.50. VAT at 16 % is 240.08, which makes 1740.58;
    // withholding at 15 % is 225.075, rounded up to 225.08. What is paid is 1740.58 - 225.08 =
    // 1515.50, and the words must spell that last figure.
    QCOMPARE(ventana->txt_TotalHonorarios->text(), u"1.500,50"_s);
    QCOMPARE(ventana->txt_Iva->text(), u"240,08"_s);
    QCOMPARE(ventana->txt_TotalFactura->text(), u"1.740,58"_s);
    QCOMPARE(ventana->txt_Irpf->text(), u"225,08"_s);
    QCOMPARE(ventana->txt_TotalAbonado->text(), u"1.515,50"_s);
    QCOMPARE(ventana->txt_TotalAbonado_Texto->toPlainText(), u"Mil quinientos quince euros con cincuenta céntimos"_s);

    // Printing also saves: this one call writes the invoice row, its lines and the print table,
    // opens the preview and closes the window, all of which is checked below.
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());

    const Rows historico = m_entorno->consultar(u"SELECT * FROM datosB1B3B4"_s);
    QCOMPARE(historico.size(), 1);
    const Row& fila = historico.first();
    // The key is given on saving, so it is read back from the single row and then used to find the
    // lines, the print row and the new entry in the list.
    const qint32 clave = fila.value(u"Clave"_s).toInt();
    QCOMPARE(fila.value(u"PRYCOD"_s).toInt(), 1);
    QCOMPARE(fila.text(u"PRYNOM"_s), u"Vivienda unifamiliar aislada"_s);
    QCOMPARE(fila.text(u"NUMFAC"_s), u"F-2025-"_s); // the box holds 7 characters
    QCOMPARE(fila.text(u"REGCLI"_s), u"R9"_s);
    QCOMPARE(fila.value(u"IMPORTE"_s).toDouble(), 1500.5);
    QCOMPARE(fila.value(u"IVA"_s).toDouble(), 240.08);
    QCOMPARE(fila.value(u"TOTAL"_s).toDouble(), 1740.58);
    QCOMPARE(fila.value(u"IRPF"_s).toDouble(), 225.08);
    QCOMPARE(fila.value(u"EURABON"_s).toDouble(), 1515.5);
    QCOMPARE(fila.text(u"TXTABON"_s), u"Mil quinientos quince euros con cincuenta céntimos"_s);
    QCOMPARE(fila.text(u"ARQNOM"_s), u"Ana Pérez Gil"_s);
    QCOMPARE(fila.value(u"ARQCOD"_s).toInt(), 1);
    QCOMPARE(fila.text(u"ARQNIF"_s), u"12345678Z"_s);
    QCOMPARE(fila.text(u"ARQCP"_s), u"45001"_s);
    QCOMPARE(fila.text(u"AgenciaTributaria"_s), u"Toledo"_s);
    QCOMPARE(fila.text(u"LUGAR"_s), u"Toledo"_s);
    QCOMPARE(fila.text(u"FECHA"_s), u"7 de mayo de 2025"_s);
    QCOMPARE(textoDe(fila.value(u"TIPODOC"_s)), u"<Null>"_s);

    const Rows lineas = m_entorno->consultar(
        u"SELECT Concepto, Importe FROM Detalle_Factura_Honorarios WHERE Id_Factura = :C ORDER BY Id"_s,
        {{u":C"_s, clave}});
    QCOMPARE(lineas.size(), 2);
    QCOMPARE(lineas.at(0).text(u"Concepto"_s), u"Proyecto básico"_s);
    QCOMPARE(lineas.at(0).value(u"Importe"_s).toDouble(), 1200.0);
    QCOMPARE(lineas.at(1).text(u"Concepto"_s), u"Dirección de obra"_s);

    // The print table must hold this invoice alone, tied to the stored one by Id_Factura. It also
    // carries the client's name, which comes with the chosen project.
    const Rows impresion = m_entorno->consultar(u"SELECT * FROM B1B3B4"_s);
    QCOMPARE(impresion.size(), 1);
    QCOMPARE(impresion.first().value(u"Id_Factura"_s).toInt(), clave);
    QCOMPARE(impresion.first().text(u"CLINOM"_s), u"Promociones del Sur SA"_s);
    QCOMPARE(impresion.first().text(u"ARQ1NOM"_s), u"Ana Pérez Gil"_s);

    // The preview of form B1, the window closed and the B1 list rebuilt with the new row.
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), u"Factura de honorarios profesionales"_s);
    // A new invoice closes by itself after printing, unlike a stored one, which
    // guardadaDesdeListaB3_seImprimeComoB3 finds still open.
    QTRY_VERIFY(!ventana);
    QVERIFY(m_entorno->lista());
    QCOMPARE(m_entorno->lista()->TipoImpreso, TipoImpreso::B1);
    QVERIFY(testsupport::posicionDeClave(m_entorno->lista()->modelo(), u"K"_s + QString::number(clave)) >= 0);
}

void TestFacturaHonorarios::guardadaDesdeListaB3_seImprimeComoB3()
{
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"facturas.sql"_s));
    ScopedDialogs dialogos;
    // The same stored invoice can be opened from the B1 list or the B3 list. The list it is opened
    // from decides the window's title, its TipoImpreso and the report that is printed.
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = abrirDesdeLista("mnu_B3", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), u"Modificar impreso 'Retención a cuenta del I.R.P.F.'"_s);
    QCOMPARE(ventana->TipoImpreso, TipoImpreso::B3);
    QCOMPARE(lineas(ventana), 2);
    QCOMPARE(ventana->txt_Emisor->text(), u"Ana Pérez"_s); // the stored name, not the current one
    // The stored issuer's name differs from the current one, yet that difference alone must not
    // count as a change made by the user.
    QVERIFY(!ventana->PreguntarGuardarCambios());

    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), u"Retención a cuenta del I.R.P.F."_s);
    // A stored invoice stays open, its row rewritten (the issuer's current name), its lines kept.
    QVERIFY(ventana);
    QVERIFY(!ventana->PreguntarGuardarCambios());
    const Rows historico = m_entorno->consultar(u"SELECT ARQNOM, TIPODOC FROM datosB1B3B4 WHERE Clave = 3"_s);
    QCOMPARE(historico.first().text(u"ARQNOM"_s), u"Ana Pérez Gil"_s);
    QCOMPARE(textoDe(historico.first().value(u"TIPODOC"_s)), u"<Null>"_s);
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM Detalle_Factura_Honorarios WHERE Id_Factura = 3"_s).size(), 2);
    QCOMPARE(m_entorno->consultar(u"SELECT Id_Factura FROM B1B3B4"_s).first().value(u"Id_Factura"_s).toInt(), 3);
    procedimiento::cerrarVentana(ventana);
    QTRY_VERIFY(!ventana);
}

// Each invoice's PDF export and print to a file propose a name of its own: the kind, the invoice
// number (the characters no file name holds replaced), the project and the date.
void TestFacturaHonorarios::dosFacturas_proponenDosNombresDeFichero()
{
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"facturas.sql"_s));
    // Both numbers hold a slash, which can't be part of a file name; "2025/17" has to come out as
    // "2025-17". The kind of form is the same for both invoices, so number, project and date must
    // tell them apart.
    m_entorno->ejecutar(u"UPDATE datosB1B3B4 SET NUMFAC = '2025/17' WHERE Clave = 3;"
                        "UPDATE datosB1B3B4 SET NUMFAC = '2025/98' WHERE Clave = 4"_s);
    QStringList exportados;
    QStringList impresos;
    for (const qint32 clave : {3, 4}) {
        // A fresh recorder for each invoice, so that index 0 below is this invoice's own first
        // proposal and not the one left by the previous round.
        ScopedDialogs dialogos;
        QPointer<frmDatosImpreso_B1_B3_B4> ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, clave);
        QVERIFY(ventana);
        ventana->tlb_BotoneraImprimir_ButtonClick();
        frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
        QVERIFY(vista);
        dialogos->expectSaveFile(QString());
        vista->exportToPdf();
        dialogos->expectPrint(false);
        vista->printReport();
        QVERIFY(dialogos->verifyAllConsumed());
        // The proposal may carry a folder, which depends on the machine, so only the file name is
        // kept for the comparison.
        exportados.append(QFileInfo(dialogos->pickerStarts().value(0)).fileName());
        impresos.append(QFileInfo(dialogos->printProposals().value(0)).fileName());
        procedimiento::cerrarVentana(ventana);
    }
    const QStringList esperados {
        u"Factura de honorarios profesionales 2025-17 Vivienda unifamiliar aislada 12 de marzo de 2008.pdf"_s,
        u"Factura de honorarios profesionales 2025-98 Nave industrial 2009.pdf"_s};
    QCOMPARE(exportados, esperados);
    QCOMPARE(impresos, esperados);
}

// The irpf column is SQL text, not a value: it is pasted into the UPDATE, so "NULL" becomes a real
// Null. Zero and Null both tick the no-withholding box, but zero shows as "0" while Null leaves
// the amount box empty.
void TestFacturaHonorarios::cargar_importesGuardados_data()
{
    QTest::addColumn<QString>("irpf");
    QTest::addColumn<bool>("sinRetencion");
    QTest::addColumn<QString>("r");
    QTest::newRow("withholding stored") << u"225.08"_s << false << u"225,08"_s;
    QTest::newRow("stored as zero") << u"0"_s << true << u"0"_s;
    QTest::newRow("stored as Null") << u"NULL"_s << true << QString();
}

void TestFacturaHonorarios::cargar_importesGuardados()
{
    QFETCH(QString, irpf);
    QFETCH(bool, sinRetencion);
    QFETCH(QString, r);
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"facturas.sql"_s));
    // The stored VAT stays even though the rate has changed since.
    m_entorno->ejecutar(u"UPDATE Config SET IVA = 21; UPDATE datosB1B3B4 SET IRPF = %1 WHERE Clave = 3"_s.arg(irpf));
    ScopedDialogs dialogos;
    frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    // The label follows the current rate, while the amount stays as stored. If it were computed
    // again at 21 %, 1500.50 would give 315.11 instead of 240.08.
    QCOMPARE(ventana->findChild<QLabel*>(u"lbl_Titulo_5"_s)->text(), u"I.V.A. (21 %)"_s);
    QCOMPARE(ventana->txt_Iva->text(), u"240,08"_s);
    QCOMPARE(ventana->chk_Retencion->isChecked(), sinRetencion);
    QCOMPARE(ventana->txt_Irpf->text(), r);
    // The paid total is also the stored one in every row. Computed again without withholding it
    // would be 1740.58, so this line fails if loading ever recalculates the amounts because the
    // box is ticked.
    QCOMPARE(ventana->txt_TotalAbonado->text(), u"1.515,50"_s);
    QCOMPARE(ventana->txt_TotalAbonado_Texto->toPlainText(), u"Mil quinientos quince euros con cincuenta céntimos"_s);
    QVERIFY(!ventana->PreguntarGuardarCambios());
    procedimiento::cerrarVentana(ventana);
}

void TestFacturaHonorarios::palabrasGuardadas_seMuestranYSeImprimenComoSeGuardaron_data()
{
    QTest::addColumn<QString>("palabras");
    QTest::addColumn<bool>("cambiarLineas");
    const QString corregidas = u"Mil quinientos quince euros (IVA incluido, retención descontada)"_s;
    QTest::newRow("corrected by the user") << corregidas << false;
    QTest::newRow("written by hand") << u"Texto escrito a mano"_s << false;
    QTest::newRow("longer than the box, from an older program")
        << QString(u"Mil quinientos quince euros con cincuenta céntimos. "_s).repeated(8).trimmed() << false;
    // Empty words are a stored value like the others: the box must stay empty, not be filled with
    // computed words.
    QTest::newRow("left empty") << QString() << false;
    QTest::newRow("corrected, then a fee line changed: computed again") << corregidas << true;
}

// The words of a stored invoice are the practice's: reopened they show as stored, closing asks
// nothing, and a reprint puts them on paper and back in the rows unchanged. Only a change of what
// they are computed from writes new ones.
void TestFacturaHonorarios::palabrasGuardadas_seMuestranYSeImprimenComoSeGuardaron()
{
    QFETCH(QString, palabras);
    QFETCH(bool, cambiarLineas);
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"facturas.sql"_s));
    // The words are bound as a parameter, so any punctuation in them reaches the table as it is.
    m_entorno->ejecutar(u"UPDATE datosB1B3B4 SET TXTABON = :Palabras WHERE Clave = 3"_s, {{u":Palabras"_s, palabras}});
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(ventana->txt_TotalAbonado->text(), u"1.515,50"_s);
    QCOMPARE(ventana->txt_TotalAbonado_Texto->toPlainText(), palabras);
    QVERIFY(!ventana->PreguntarGuardarCambios());

    QString impresas = palabras;
    if (cambiarLineas) {
        // 100 more in fees adds 16 of VAT and takes off 15 of withholding, so the paid total rises
        // by 101: from 1515.50 to 1616.50, the figure the new words spell.
        anadirLinea(ventana, u"Visita"_s, u"100"_s);
        impresas = u"Mil seiscientos dieciséis euros con cincuenta céntimos"_s;
        QCOMPARE(ventana->txt_TotalAbonado_Texto->toPlainText(), impresas);
        QVERIFY(ventana->PreguntarGuardarCambios());
    }
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    // When the query finds no row the lambda gives a marker text, so the comparison fails with a
    // readable message instead of first() being called on an empty list.
    const auto guardadas = [this](const QString& consulta) {
        const Rows filas = m_entorno->consultar(consulta);
        return filas.isEmpty() ? u"<sin fila>"_s : filas.first().text(u"TXTABON"_s);
    };
    QCOMPARE(guardadas(u"SELECT TXTABON FROM datosB1B3B4 WHERE Clave = 3"_s), impresas);
    QCOMPARE(guardadas(u"SELECT TXTABON FROM B1B3B4"_s), impresas);
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    // Gathers what the TXTABON field really shows in the preview, across pages and wrapped lines,
    // so text cut off by the layout would be noticed.
    QString enPapel;
    for (const platform::report::Page& pagina : vista->pageModel().pages) {
        for (const platform::report::PageItem& item : pagina.items) {
            if (item.name == u"TXTABON"_s) {
                for (const platform::report::TextLine& linea : item.lines)
                    enPapel += linea.text;
            }
        }
    }
    // Wrapped lines lose the blank they break at.
    QCOMPARE(enPapel.remove(u' '), QString(impresas).remove(u' '));

    QVERIFY(ventana);
    QCOMPARE(ventana->txt_TotalAbonado_Texto->toPlainText(), impresas);
    QVERIFY(!ventana->PreguntarGuardarCambios());
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestFacturaHonorarios::cargar_sinConfiguracionTerminaLaCarga()
{
    // Must come before the window is opened, since the rates are read while it loads. The message
    // is also announced beforehand, because it appears during that load.
    m_entorno->ejecutar(u"DELETE FROM Config"_s);
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, u"No se han podido cargar los valores del IVA y del IRPF"_s);
    frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista("mnu_B1", u"cmd_Nuevo"_s);
    QVERIFY(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    // Loading stops at the missing rates, before the date is filled in and before the VAT label
    // gets its percentage. The window remains usable with both rates at zero: 100 in fees gives
    // 0,00 of VAT and 100,00 to pay.
    QCOMPARE(ventana->pieImpreso()->txt_Fecha->text(), QString());
    QCOMPARE(ventana->findChild<QLabel*>(u"lbl_Titulo_5"_s)->text(), u"I.V.A."_s);
    anadirLinea(ventana, u"Estudio"_s, u"100"_s);
    QCOMPARE(ventana->txt_Iva->text(), u"0,00"_s);
    QCOMPARE(ventana->txt_TotalAbonado->text(), u"100,00"_s);
    cerrarSinGuardar(dialogos, ventana);
}

void TestFacturaHonorarios::validacion_data()
{
    // Holds the object name of the widget to empty, or one of two words, "lineas" and "importe",
    // that stand for a change in the fee lines. No tool button or line edit in the window may bear
    // those two names, or the test would take the wrong branch.
    QTest::addColumn<QString>("vaciar");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco"); // empty: the focus stays where it was
    QTest::newRow("no project") << u"img_Borrar_0"_s << u"Por favor, seleccione un proyecto"_s << QString();
    QTest::newRow("no issuer") << u"img_Borrar_1"_s << u"Por favor, seleccione el emisor de la factura"_s << QString();
    QTest::newRow("no place") << u"txt_Lugar"_s << u"Por favor, escriba el lugar (necesario para el pie del impreso)"_s
                              << u"txt_Lugar"_s;
    QTest::newRow("no date") << u"txt_Fecha"_s << u"Por favor, escriba la fecha (necesaria para el pie del impreso)"_s
                             << u"txt_Fecha"_s;
    QTest::newRow("no line") << u"lineas"_s
                             << u"Por favor, incluya al menos un concepto para la factura de honorarios"_s
                             << u"lvw_Concepto"_s;
    QTest::newRow("line without amount")
        << u"importe"_s << u"Por favor, rellene todos los importes de las líneas de detalle que ha incluido"_s
        << u"lvw_Concepto"_s;
}

void TestFacturaHonorarios::validacion()
{
    QFETCH(QString, vaciar);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = nuevaRellena();
    QVERIFY(ventana);
    if (auto* imagen = ventana->findChild<QToolButton*>(vaciar)) {
        QTest::mouseClick(imagen, Qt::LeftButton);
    } else if (auto* caja = ventana->findChild<QLineEdit*>(vaciar)) {
        // Blanks instead of an empty text: a box with nothing but blanks must be refused as well.
        caja->setText(u"   "_s);
    } else if (vaciar == u"lineas"_s) {
        ventana->fra_2->establecer({});
    } else {
        // Only the second line loses its amount, so a check that looked just at the first line
        // would let the invoice through.
        escribirCelda(ventana, 1, 1, u" "_s);
    }
    // Puts the focus in a known box that no message refers to, so the check below can tell a focus
    // that was moved from one that was left alone.
    ventana->txt_NumFactura->setFocus();
    dialogos->expectMessage(Button::Ok, mensaje);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    // Announcing a message may take just a part of its text, as cierre_cambios does with the
    // delete question, so the whole text is compared here.
    QCOMPARE(dialogos->shown().last().text, mensaje);
    QCOMPARE(QApplication::focusWidget()->objectName(), foco.isEmpty() ? u"txt_NumFactura"_s : foco);
    // A refused invoice must leave no row behind, so the validation has to be finished before
    // anything is written.
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosB1B3B4"_s).size(), 0);
    QCOMPARE(facturaAbierta(), ventana.data());
    cerrarSinGuardar(dialogos, ventana);
}

void TestFacturaHonorarios::importes_retencionYDemasiadoGrandes()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista("mnu_B1", u"cmd_Nuevo"_s);
    QVERIFY(ventana);
    // Ticked before any line: only the tick; the first line then has no withholding.
    marcar(ventana->chk_Retencion);
    QCOMPARE(ventana->txt_Irpf->text(), QString());
    anadirLinea(ventana, u"Estudio"_s, u"1000"_s);
    QCOMPARE(ventana->txt_Irpf->text(), u"0"_s);
    QCOMPARE(ventana->txt_TotalAbonado->text(), u"1.160,00"_s);
    // marcar flips the box, so this second call unticks it: 15 % of 1000 is withheld again and the
    // total falls to 1160 - 150 = 1010.
    marcar(ventana->chk_Retencion);
    QCOMPARE(ventana->txt_Irpf->text(), u"150,00"_s);
    QCOMPARE(ventana->txt_TotalAbonado->text(), u"1.010,00"_s);
    QCOMPARE(ventana->txt_TotalAbonado_Texto->toPlainText(), u"Mil diez euros"_s);

    // A line that would put an amount past its box is refused; the list and the amounts stay.
    const QString grande
        = u"El importe resultante es demasiado grande para la factura.\r\nPor favor, revise el valor proporcionado"_s;
    dialogos->expectMessage(Button::Ok, grande);
    QTest::mouseClick(ventana->fra_2->cmd_Anadir, Qt::LeftButton);
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoAbierto();
    pulsarTeclas(dialogo->txt_Concepto, u"Enorme"_s);
    dialogo->txt_Importe->setFocus();
    pulsarTeclas(dialogo->txt_Importe, u"9999999999999"_s);
    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    // The refused dialog must be the same one, still open, because the test goes on to type
    // another amount in it.
    QCOMPARE(dialogoAbierto(), dialogo);
    QCOMPARE(lineas(ventana), 1);
    QCOMPARE(ventana->txt_TotalAbonado->text(), u"1.010,00"_s);

    // Words of a trillion or more: the warning, and the words box keeps its text.
    dialogo->txt_Importe->setText(u"900000000000"_s);
    dialogos->expectMessage(Button::Ok, u"No se puede convertir el importe a texto"_s);
    // Ticked while the dialog is still open, for two reasons. The words are computed for the
    // single line, 1160, and that is the text expected to remain. Without withholding the next
    // total also passes a trillion: 900000001000 x 1.16 = 1044000001160, whereas with it the total
    // would be 909000001010 and no warning would come.
    marcar(ventana->chk_Retencion);
    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    QTRY_VERIFY(!dialogoAbierto());
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(ventana->txt_TotalAbonado->text(), u"1.044.000.001.160,00"_s);
    QCOMPARE(ventana->txt_TotalAbonado_Texto->toPlainText(), u"Mil ciento sesenta euros"_s);
    cerrarSinGuardar(dialogos, ventana);
}

void TestFacturaHonorarios::cierre_cambios_data()
{
    // Names the change to make; the test turns it into actions and does nothing for an empty one.
    // In the rows that start with "dialogo", the second column tells whether the line dialog asks,
    // not the invoice.
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<bool>("pregunta");
    QTest::newRow("untouched") << QString() << false;
    QTest::newRow("line added") << u"anadir"_s << true;
    QTest::newRow("line deleted and added again") << u"borrarYAnadir"_s << false;
    QTest::newRow("concept edited") << u"concepto"_s << true;
    QTest::newRow("concept case only") << u"mayusculas"_s << false;
    QTest::newRow("amount edited") << u"importe"_s << true;
    QTest::newRow("lines reordered") << u"orden"_s << false;
    QTest::newRow("invoice number typed") << u"numero"_s << true;
    // The line dialog asks by itself, before its invoice closes.
    QTest::newRow("line dialog: concept edited") << u"dialogoConcepto"_s << true;
    QTest::newRow("line dialog: concept edited and undone") << u"dialogoDeshecho"_s << false;
    QTest::newRow("line dialog: concept case only") << u"dialogoMayusculas"_s << false;
    QTest::newRow("line dialog: amount retyped") << u"dialogoImporte"_s << true;
}

void TestFacturaHonorarios::cierre_cambios()
{
    QFETCH(QString, cambio);
    QFETCH(bool, pregunta);
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"facturas.sql"_s));
    // Two lines of one concept: an untouched invoice still asks nothing.
    m_entorno->ejecutar(
        u"INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (3, 'Dirección de obra', 0)"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    if (cambio == u"anadir"_s) {
        anadirLinea(ventana, u"Visita"_s, u"10"_s);
    } else if (cambio == u"borrarYAnadir"_s) {
        seleccionar(ventana, 0);
        dialogos->expectMessage(Button::Yes, u"¿Realmente desea eliminar"_s);
        QTest::mouseClick(ventana->fra_2->cmd_Borrar, Qt::LeftButton);
        anadirLinea(ventana, u"Proyecto básico"_s, u"1200"_s);
    } else if (cambio == u"concepto"_s) {
        escribirCelda(ventana, 0, 0, u"Proyecto de ejecución"_s);
    } else if (cambio == u"mayusculas"_s) {
        escribirCelda(ventana, 0, 0, u"PROYECTO BÁSICO"_s);
    } else if (cambio == u"importe"_s) {
        // Row 2 is the line added above, which shares its concept with another line. Changing its
        // amount from 0 to 1 must be noticed, so lines can't be compared by concept alone.
        escribirCelda(ventana, 2, 1, u"1,00"_s);
    } else if (cambio == u"orden"_s) {
        // Works on a copy of the lines: the first is added again at the end and then removed from
        // the front, and the result is put back. The content is the same in another order, which
        // must not count as a change.
        LineasFactura lineas = ventana->fra_2->lineas();
        lineas.anadir(lineas.linea(0));
        lineas.quitar(0);
        ventana->fra_2->establecer(lineas);
    } else if (cambio == u"numero"_s) {
        pulsarTeclas(ventana->txt_NumFactura, u"1"_s);
    } else if (cambio.startsWith(u"dialogo"_s)) {
        seleccionar(ventana, 0);
        QTest::mouseClick(ventana->fra_2->cmd_Editar, Qt::LeftButton);
        QPointer<frmAddModDetalleFacturaHonorarios> dialogo = dialogoAbierto();
        QVERIFY(dialogo);
        QCOMPARE(dialogo->txt_Concepto->toPlainText(), u"Proyecto básico"_s);
        if (cambio == u"dialogoConcepto"_s) {
            pulsarTeclas(dialogo->txt_Concepto, u"s"_s);
        } else if (cambio == u"dialogoDeshecho"_s) {
            pulsarTeclas(dialogo->txt_Concepto, u"s"_s);
            QTest::keyClick(dialogo->txt_Concepto, Qt::Key_Backspace);
        } else if (cambio == u"dialogoMayusculas"_s) {
            dialogo->txt_Concepto->setPlainText(u"PROYECTO BÁSICO"_s);
        } else {
            // The line already amounts to 1200, yet typing it afresh must make the dialog ask:
            // here the dialog is stricter than the invoice, which sees no change when a line is
            // deleted and added again with the same amount.
            dialogo->txt_Importe->setText(u"1200"_s);
        }
        if (pregunta)
            dialogos->expectMessage(Button::No, Pregunta);
        QVERIFY(procedimiento::cerrarVentana(dialogo));
        QTRY_VERIFY(!dialogo);
        QVERIFY(dialogos->verifyAllConsumed());
        // The dialog has been closed without accepting, so the invoice is as it was loaded and
        // must close with no question of its own.
        pregunta = false;
    }
    if (pregunta)
        dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QTRY_VERIFY(!ventana);
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestFacturaHonorarios::paginas_data()
{
    QTest::addColumn<QString>("lista");
    // Key 0 asks for a blank form. The first column changes meaning with it: the menu to open for
    // a stored invoice, the form's code for a blank one.
    QTest::addColumn<qint32>("clave");
    QTest::addColumn<QString>("referencia");
    QTest::newRow("B1 with its own lines") << u"mnu_B1"_s << 3 << u"b1_lineas.txt"_s;
    QTest::newRow("B3") << u"mnu_B3"_s << 3 << u"b3.txt"_s;
    QTest::newRow("B1 blank") << u"B1"_s << 0 << u"b1_blanco.txt"_s;
    QTest::newRow("B3 blank") << u"B3"_s << 0 << u"b3_blanco.txt"_s;
}

void TestFacturaHonorarios::paginas()
{
    QFETCH(QString, lista);
    QFETCH(qint32, clave);
    QFETCH(QString, referencia);
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"facturas.sql"_s));
    ScopedDialogs dialogos;
    if (clave == 0) {
        const bool b1 = lista == u"B1"_s;
        // A blank form is printed straight from the report registry, without an invoice window;
        // the main window is passed along, and the code picks the layout and the title.
        QVERIFY(informeImpreso::imprimirEnBlanco(
            m_entorno->sesion, *RegistroImpresos::requerido(m_entorno->sesion.partes()), &m_entorno->menu(),
            {u"B1B3B4"_s}, b1 ? u"crImpresoB1"_s : u"crImpresoB3"_s, lista,
            b1 ? u"Factura de honorarios profesionales"_s : u"Retención a cuenta del I.R.P.F."_s));
    } else {
        // The temporary byte array lives until the end of this statement, which is enough because
        // abrirDesdeLista turns the text into a QString during the call. Keeping the pointer for
        // later would not work.
        frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista(lista.toLatin1().constData(), u"cmd_Modificar"_s, clave);
        QVERIFY(ventana);
        ventana->tlb_BotoneraImprimir_ButtonClick();
    }
    QVERIFY(dialogos->verifyAllConsumed());
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    // Compares a text dump of the page model with the reference, so any change in the layout's
    // text or positions that the dump shows needs a new reference file.
    compararConReferencia(referencia, vista->pageModel().dump());
}

void TestFacturaHonorarios::formatosB3_data()
{
    QTest::addColumn<QVariant>("fecha");
    QTest::addColumn<QVariant>("importe");
    QTest::addColumn<QVariant>("irpf");
    QTest::addColumn<QStringList>("esperado"); // year, amount, withholding, net; "=" keeps the layout's text
    // The amounts print as they are, without added zeros, but the net has two decimals: 1234.5 -
    // 185.18 = 1049.32, and in the next row 600 - 90 gives "510,00€". The year is the last part of
    // the date.
    QTest::newRow("long date") << QVariant(u"12 de marzo de 2008"_s) << QVariant(1234.5) << QVariant(185.18)
                               << QStringList {u"2008"_s, u"1234,5€"_s, u"185,18€"_s, u"1.049,32€"_s};
    QTest::newRow("year alone") << QVariant(u"2008"_s) << QVariant(600) << QVariant(90)
                                << QStringList {u"2008"_s, u"600€"_s, u"90€"_s, u"510,00€"_s};
    QTest::newRow("short date, Null amount")
        << QVariant(u" 08 "_s) << QVariant() << QVariant(90) << QStringList {u"08"_s, u"="_s, u"90€"_s, u"="_s};
    QTest::newRow("Null date, no withholding")
        << QVariant() << QVariant(928.0) << QVariant(0) << QStringList {u"="_s, u"928€"_s, u"0€"_s, u"928,00€"_s};
    // Amounts stored as texts are printed unchanged with the euro sign, and must still be read as
    // numbers, with dot for thousands and comma for decimals, to get the net of 1049.32.
    QTest::newRow("amounts stored as texts") << QVariant(u"2008"_s) << QVariant(u"1.234,50"_s) << QVariant(u"185,18"_s)
                                             << QStringList {u"2008"_s, u"1.234,50€"_s, u"185,18€"_s, u"1.049,32€"_s};
    // In binary, 0.3 - 0.29 is not exactly 0.01, so the net has to come out rounded to cents.
    QTest::newRow("net of cents that have no exact binary")
        << QVariant(u"2008"_s) << QVariant(0.3) << QVariant(0.29)
        << QStringList {u"2008"_s, u"0,3€"_s, u"0,29€"_s, u"0,01€"_s};
    // The text is still printed as stored, but there is nothing to subtract, so the net keeps the
    // layout's text. A Null amount has the same effect on the net.
    QTest::newRow("withholding that is no amount") << QVariant(u"2008"_s) << QVariant(100.0) << QVariant(u"n/d"_s)
                                                   << QStringList {u"2008"_s, u"100€"_s, u"n/d€"_s, u"="_s};
}

void TestFacturaHonorarios::formatosB3()
{
    QFETCH(QVariant, fecha);
    QFETCH(QVariant, importe);
    QFETCH(QVariant, irpf);
    QFETCH(QStringList, esperado);
    // The functions under test need just a row with these three fields, so it is built by hand,
    // with no invoice window and no query.
    Row fila;
    fila.append(u"FECHA"_s, fecha);
    fila.append(u"IMPORTE"_s, importe);
    fila.append(u"IRPF"_s, irpf);
    // An empty optional means that the field keeps the text of the layout; "=" stands in for it,
    // so that the four results fit in one list and a failure shows which one differs.
    const QStringList obtenido {informeB3::ejercicio(fila).value_or(u"="_s), informeB3::importe(fila).value_or(u"="_s),
                                informeB3::retencion(fila).value_or(u"="_s), informeB3::liquido(fila).value_or(u"="_s)};
    QCOMPARE(obtenido, esperado);
}

// Supplies main, which creates the application object and runs the test slots on one instance of
// the class; each slot with a "_data" partner runs once per row of it.
QTEST_MAIN(TestFacturaHonorarios)
