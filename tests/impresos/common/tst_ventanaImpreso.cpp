/*
 * Checks the impreso catalogue against the window opening, the blank prints and the schema, then
 * drives a test window through load, edit, project choice, print and close. The last tests
 * exercise the bindings on bare widgets. There a record is shown in its boxes, a snapshot is
 * taken, edits in the boxes flow back to the record, and the check for changes compares the record
 * with the snapshot. The window tests share the database and session of m_entorno, and queue each
 * expected dialog before the step that raises it. Windows held in a QPointer read as null once
 * they are destroyed, which is how closing is observed.
 */
#include "tests/impresos/common/tst_ventanaImpreso.h"

#include "base/registros.h"
#include "base/sesion.h"
#include "platform/ui/maskeddateedit.h"

using namespace pruebasVentanaImpreso;

void TestVentanaImpreso::catalogo_listas_data()
{
    // An empty window name means that the list and sub-type open no window, and -1 in enBlanco
    // means that no blank print exists. The two are independent: the client list names frmCliente
    // yet has -1, while DatosB4 without a sub-type has neither, because its sub-type decides which
    // impreso is meant.
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<TipoImpreso>("subtipo");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("tituloAlta");
    QTest::addColumn<bool>("recibeTipo");
    QTest::addColumn<int>("enBlanco");
    QTest::newRow("one impreso, sub-type given") << TipoLista::DatosA2 << TipoImpreso::A2 << u"frmDatosImpreso_A2"_s
                                                 << u"Nuevo impreso 'Presentación de documentos'"_s << false << 3;
    QTest::newRow("one impreso, no sub-type")
        << TipoLista::DatosCertificado << TipoImpreso::Ninguno << u"frmDatosImpreso_Certificado"_s
        << u"Nuevo certificado"_s << false << 12;
    QTest::newRow("shared history, chosen by sub-type")
        << TipoLista::DatosA4A5 << TipoImpreso::A5 << u"frmDatosImpreso_A5"_s
        << u"Nuevo impreso 'Hoja resumen de características urbanísticas'"_s << false << 6;
    QTest::newRow("shared history, unknown sub-type")
        << TipoLista::DatosB4 << TipoImpreso::Ninguno << QString() << QString() << false << -1;
    QTest::newRow("own certificate") << TipoLista::DatosB4 << TipoImpreso::B4Propio << u"frmDatosImpreso_B4_Propio"_s
                                     << u"Nuevo impreso 'Certificado de retenciones a cuenta del I.R.P.F. (propio)'"_s
                                     << false << 11;
    QTest::newRow("fee invoice printed as B3")
        << TipoLista::DatosB1B3B4 << TipoImpreso::B3 << u"frmDatosImpreso_B1_B3_B4"_s
        << u"Nuevo impreso 'Retención a cuenta del I.R.P.F.'"_s << true << 10;
    QTest::newRow("end-of-works certificate, variant chosen later")
        << TipoLista::DatosFinObra << TipoImpreso::FinObra << u"frmDatosImpreso_CertificadoFinObra"_s
        << u"Nuevo impreso 'Certificado Fin de obra'"_s << false << 8;
    QTest::newRow("coordinator appointment, captions worded apart")
        << TipoLista::DatosCoordinadorSeguridadYSalud << TipoImpreso::CSS << u"frmDatosImpreso_CSS"_s
        << u"Nuevo impreso 'Comunicación nombramiento de coordinador de Seg. y Salud'"_s << false << 7;
    QTest::newRow("record list") << TipoLista::Clientes << TipoImpreso::Ninguno << u"frmCliente"_s << u"Nuevo cliente"_s
                                 << false << -1;
}

// What the maintenance list opens and prints blank for each list, all read from the one catalogue.
void TestVentanaImpreso::catalogo_listas()
{
    QFETCH(TipoLista, tipoLista);
    QFETCH(TipoImpreso, subtipo);
    QFETCH(QString, ventana);
    QFETCH(QString, tituloAlta);
    QFETCH(bool, recibeTipo);
    QFETCH(int, enBlanco);
    // The lookup answers with an optional, so the unknown sub-type row is compared as an empty
    // name and its title and type flag are skipped. For DatosB1B3B4 with B3 it must give
    // frmDatosImpreso_B1_B3_B4 with recibeTipoImpreso true, since that one window has to be told
    // which impreso it is filling in.
    const std::optional<aperturaVentanas::VentanaDeLista> abierta
        = aperturaVentanas::ventanaDeLista(m_entorno->sesion.registros().impresos, tipoLista, subtipo);
    QCOMPARE(abierta ? abierta->nombre : QString(), ventana);
    if (abierta) {
        QCOMPARE(abierta->tituloAlta, tituloAlta);
        QCOMPARE(abierta->recibeTipoImpreso, recibeTipo);
    }
    // The blank print is looked up by the same pair of list and sub-type but through a separate
    // function, so it is checked even when no window was found. DatosA4A5 with A5 must give 6, and
    // an absent code becomes -1 to match the table.
    QCOMPARE(impresosEnBlanco::codigoDe(tipoLista, subtipo).value_or(-1), enBlanco);
}

// What a store reads to tell another workstation's change exists in the schema: the history
// table's Clave and the owning column of each owned table.
void TestVentanaImpreso::catalogo_registroVigilado()
{
    const auto columnas = [this](const QString& tabla) {
        QStringList nombres;
        for (const platform::db::Row& columna : m_entorno->consultar(u"PRAGMA table_info(\"%1\")"_s.arg(tabla)))
            nombres.append(columna.text(u"name"_s));
        return nombres;
    };
    for (const declaracionImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        QVERIFY2(columnas(impreso.tablaHistorico).contains(u"Clave"_s), qPrintable(impreso.codigo));
        // An impreso declares its owned tables and their owning column together or not at all. A
        // table list without the column would leave nothing to look up in those tables, and a
        // column without tables would never be used by the loop below.
        QCOMPARE(impreso.claveTablasPropias.isEmpty(), impreso.tablasPropias.isEmpty());
        for (const QString& tabla : impreso.tablasPropias)
            QVERIFY2(columnas(tabla).contains(impreso.claveTablasPropias), qPrintable(tabla));
    }
}

void TestVentanaImpreso::descripcion_impresionPorTipo_data()
{
    // An empty informe stands for no print found. The rows separate three behaviours: A2 has a
    // single print and ignores the type it is given, B1B3 needs a type it knows and gives nothing
    // for Ninguno or B4Propio, and CFO falls back to its first variant when no type has been
    // chosen yet.
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<TipoImpreso>("tipo");
    QTest::addColumn<QString>("informe");
    QTest::newRow("a single print, whatever the type") << u"A2"_s << TipoImpreso::B1 << u"crImpresoA2"_s;
    QTest::newRow("invoice as B1") << u"B1B3"_s << TipoImpreso::B1 << u"crImpresoB1"_s;
    QTest::newRow("invoice as B3") << u"B1B3"_s << TipoImpreso::B3 << u"crImpresoB3"_s;
    QTest::newRow("invoice, no type") << u"B1B3"_s << TipoImpreso::Ninguno << QString();
    QTest::newRow("invoice, a type it does not print") << u"B1B3"_s << TipoImpreso::B4Propio << QString();
    QTest::newRow("end of works, its chooser's first variant") << u"CFO"_s << TipoImpreso::Ninguno << u"crImpresoCFO"_s;
}

void TestVentanaImpreso::descripcion_impresionPorTipo()
{
    QFETCH(QString, codigo);
    QFETCH(TipoImpreso, tipo);
    QFETCH(QString, informe);
    const Descripcion descripcion = Descripcion::de(codigo);
    // The result is a pointer that is null when the description has no print for the type, so
    // callers must test it before reading the report name. Here null is turned into an empty
    // string to compare with the table.
    const declaracionImpresos::Impresion* impresion = descripcion.impresion(tipo);
    QCOMPARE(impresion ? impresion->informe : QString(), informe);
}

void TestVentanaImpreso::variantes_imprimeLaDeSuTipo_data()
{
    // An empty title marks the case where the type matches neither variant and the print must be
    // refused. The second variant comes first in the table because it is the one that would fail
    // if the window simply took the first print in its list.
    QTest::addColumn<TipoImpreso>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("the second variant") << TipoImpreso::B3 << u"Vista Y"_s;
    QTest::newRow("the first variant") << TipoImpreso::B1 << u"Vista X"_s;
    QTest::newRow("no variant known") << TipoImpreso::Ninguno << QString();
}

void TestVentanaImpreso::variantes_imprimeLaDeSuTipo()
{
    QFETCH(TipoImpreso, tipo);
    QFETCH(QString, titulo);
    // The test window's two prints, chosen as the fee invoice chooses its own.
    VentanaPrueba::Opciones opciones;
    // Both variants start as copies of the test window's own print, so they differ in type and
    // preview title alone. y is copied after x has been changed, which is why its three fields
    // must be set again: left out, y would keep B1 and "Vista X" and the rows could not tell the
    // variants apart.
    declaracionImpresos::Impresion x = opciones.descripcion.impresiones.first();
    x.tipoImpreso = TipoImpreso::B1;
    x.tituloVista = u"Vista X"_s;
    x.lista.tipoImpreso = TipoImpreso::B1;
    declaracionImpresos::Impresion y = x;
    y.tipoImpreso = TipoImpreso::B3;
    y.tituloVista = u"Vista Y"_s;
    y.lista.tipoImpreso = TipoImpreso::B3;
    opciones.descripcion.impresiones = {x, y};

    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = abrir(ModoVentana::Alta, 0, opciones, tipo);
    ventana->txt_Nota->setText(u"Nota"_s);
    if (titulo.isEmpty())
        dialogos->expectMessage(Button::Ok, u"No se conoce el impreso que se debe imprimir"_s);
    // Printing goes through the toolbar's action rather than a direct call, so the button's wiring
    // is covered too. The refusal message has to be queued before this line, because the dialog
    // appears while the trigger is running.
    ventana->pieImpreso()->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    if (titulo.isEmpty()) {
        // Nothing stored, nothing printed, the refusal logged; the window waits as it was.
        QCOMPARE(notas(u"datosA2"_s), QString());
        QCOMPARE(notas(u"A2"_s), QString());
        QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
        QVERIFY(m_entorno->log().contains(u"Procedimiento: tlb_BotoneraImprimir_ButtonClick"_s));
        // A refused print leaves the window open with its unsaved note, so it has to be closed
        // explicitly here, unlike the successful path, where printing closes it.
        QVERIFY(ventana);
        cerrarSinGuardar(dialogos, ventana);
        return;
    }
    QCOMPARE(notas(u"datosA2"_s), u"Nota"_s);
    QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
    QCOMPARE(frmVisorCrystal::abierto(m_entorno->sesion)->windowTitle(), titulo);
    // The window goes away through the event loop after the preview opens, so its disappearance is
    // waited for instead of checked at once. The list notice is read afterwards and must carry the
    // printed type, B3 for "Vista Y", which comes from the variant's own lista entry.
    QTRY_VERIFY(ventana.isNull());
    QCOMPARE(m_entorno->listas.size(), 1);
    QCOMPARE(m_entorno->listas.first().tipoImpreso, tipo);
}

void TestVentanaImpreso::carga_pasoPrevioYPieSinLugar_data()
{
    // config is a statement run on the settings table before the window opens, and empty leaves
    // the table alone. A missing municipality, whether Null or without a settings row, must still
    // give an empty place and a proposed date. When the first step ends the load, neither is
    // filled in.
    QTest::addColumn<QString>("config");
    QTest::addColumn<bool>("cargaPermitida");
    QTest::addColumn<bool>("conLugar");
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<bool>("fechaPropuesta");
    QTest::newRow("the practice's municipality") << QString() << true << true << u"Villanueva de la Sierra"_s << true;
    QTest::newRow("a Null municipality") << u"UPDATE Config SET Municipio = NULL"_s << true << true << QString()
                                         << true;
    QTest::newRow("no settings row") << u"DELETE FROM Config"_s << true << true << QString() << true;
    QTest::newRow("footer with a date and no place") << QString() << true << false << QString() << true;
    QTest::newRow("load ended by its first step") << QString() << false << true << QString() << false;
}

void TestVentanaImpreso::carga_pasoPrevioYPieSinLugar()
{
    QFETCH(QString, config);
    QFETCH(bool, cargaPermitida);
    QFETCH(bool, conLugar);
    QFETCH(QString, lugar);
    QFETCH(bool, fechaPropuesta);
    if (!config.isEmpty())
        m_entorno->ejecutar(config);
    VentanaPrueba::Opciones opciones;
    opciones.conLugar = conLugar;
    ScopedDialogs dialogos;
    if (!cargaPermitida)
        dialogos->expectMessage(Button::Ok, u"No se han podido cargar los valores"_s);
    // The window is built by hand instead of through abrir because cargaPermitida has to be set
    // between construction and iniciar. Set later, the load would already have run with its
    // default.
    auto ventana = std::make_unique<VentanaPrueba>(informes(), opciones);
    ventana->cargaPermitida = cargaPermitida;
    ventana->iniciar(m_entorno->sesion, {ModoVentana::Alta, {}, {}, {}});
    QVERIFY(dialogos->verifyAllConsumed());
    // A footer without a place has no txt_Lugar at all, so the pointer is null and the text
    // comparison below must be guarded. Code that fills in the footer has to make the same test.
    QCOMPARE(ventana->pieImpreso()->txt_Lugar != nullptr, conLugar);
    if (ventana->pieImpreso()->txt_Lugar)
        QCOMPARE(ventana->pieImpreso()->txt_Lugar->text(), lugar);
    QCOMPARE(ventana->pieImpreso()->txt_Fecha->text(),
             fechaPropuesta ? impresos::fechaLarga(QDate::currentDate()) : QString());
    QVERIFY(!ventana->bandaProyecto()->codigo());
    QCOMPARE(ventana->tag(), ModoVentana::Alta);
    // The load must give the connection back whether it finishes or is ended by its first step, so
    // this check holds for each row of the table.
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
    // Untouched, the window asks nothing on closing, with or without a snapshot.
    QVERIFY(!ventana->PreguntarGuardarCambios());
}

void TestVentanaImpreso::fechaLarga_data()
{
    // The wording is fixed here with literal texts because carga_pasoPrevioYPieSinLugar compares
    // the footer's date with the result of fechaLarga itself, and would not notice a change in the
    // format.
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<QString>("texto");
    QTest::newRow("no leading zero on the 1st") << QDate(2026, 3, 1) << u"1 de marzo de 2026"_s;
    QTest::newRow("two-digit day") << QDate(2025, 12, 24) << u"24 de diciembre de 2025"_s;
    QTest::newRow("accent-free month") << QDate(2024, 2, 9) << u"9 de febrero de 2024"_s;
}

void TestVentanaImpreso::fechaLarga()
{
    QFETCH(QDate, fecha);
    QFETCH(QString, texto);
    QCOMPARE(impresos::fechaLarga(fecha), texto);
}

void TestVentanaImpreso::carga_filaBorrada()
{
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, u"No se han podido cargar los datos del impreso seleccionado"_s);
    // No note is stored first, so key 41 stands for a row that was deleted between being listed
    // and being opened. The load must answer with one message, close the connection and destroy
    // the window.
    QPointer<VentanaPrueba> ventana = abrir(ModoVentana::Modificar, 41);
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY2(dialogos->shown().last().text.contains(u"No se ha cambiado nada"_s),
             qPrintable(dialogos->shown().last().text));
    // The window is given up: never shown with empty fields a print could store over the row.
    QVERIFY(!ventana);
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
    QCOMPARE(dialogos->shown().size(), 1);
}

// A list that could not close the window (Cancel on its question) hands it another contract:
// nothing changes.
void TestVentanaImpreso::carga_unaSolaVez()
{
    const qint32 clave = guardarNota(u"Primera"_s);
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = abrir(ModoVentana::Modificar, clave);
    // An edit that has not been saved is made first, so a second load that ran would be visible as
    // a lost "Cuenca". The two later contracts differ from the first in mode and in key (clave +
    // 5), and neither may alter the key, the mode or the boxes.
    ventana->pieImpreso()->txt_Lugar->setText(u"Cuenca"_s);
    ventana->iniciar(m_entorno->sesion, {ModoVentana::Alta, {}, {}, {}});
    ventana->iniciar(m_entorno->sesion, {ModoVentana::Modificar, {}, clave + 5, {}});
    QCOMPARE(ventana->Clave, clave);
    QCOMPARE(ventana->tag(), ModoVentana::Modificar);
    QCOMPARE(ventana->pieImpreso()->txt_Lugar->text(), u"Cuenca"_s);
    QCOMPARE(ventana->txt_Nota->text(), u"Primera"_s);
    cerrarSinGuardar(dialogos, ventana);
}

void TestVentanaImpreso::terminarEdicion_antesDeValidar_data()
{
    QTest::addColumn<bool>("alCerrar");
    QTest::newRow("print") << false;
    QTest::newRow("Sí on closing") << true;
}

// A pending edit (the focused box's lost-focus step) counts before the checks and the store.
void TestVentanaImpreso::terminarEdicion_antesDeValidar()
{
    QFETCH(bool, alCerrar);
    const qint32 clave = guardarNota(u"Antes"_s);
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = abrir(ModoVentana::Modificar, clave);
    // The box is emptied while "Aplicada" waits as the pending edit. A check or a store that ran
    // before the edit was finished would see the empty note, so finding "Aplicada" in the tables
    // proves the order.
    ventana->txt_Nota->clear();
    ventana->edicionPendiente = u"Aplicada"_s;
    if (alCerrar) {
        dialogos->expectMessage(Button::Yes, Pregunta);
        QVERIFY(procedimiento::cerrarVentana(ventana));
    } else {
        ventana->tlb_BotoneraImprimir_ButtonClick();
        // Printing also writes the note to the report's table A2, besides the history in datosA2
        // that both paths share. The closing path stores the history without printing, so A2 is
        // checked in this branch alone.
        QCOMPARE(notas(u"A2"_s), u"Aplicada"_s);
    }
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(notas(u"datosA2"_s), u"Aplicada"_s);
}

void TestVentanaImpreso::banda_buscarYBorrar()
{
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = abrir(ModoVentana::Alta);
    QVERIFY(ventana->bandaProyecto()->txt_Proyecto->isReadOnly());
    QCOMPARE(ventana->bandaProyecto()->img_Buscar->toolTip(), u"Seleccionar proyecto"_s);
    QCOMPARE(ventana->bandaProyecto()->img_Borrar->toolTip(), u"Limpiar datos proyecto"_s);

    QTest::mouseClick(ventana->bandaProyecto()->img_Buscar, Qt::LeftButton);
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(ventana);
    QVERIFY(lista);
    QCOMPARE(lista->TipoLista, TipoLista::Proyectos);
    QCOMPARE(lista->Origen, std::optional(OrigenSeleccion::ImpresoA2Proyecto));
    QCOMPARE(lista->windowTitle(), u"Buscar proyecto"_s);
    procedimiento::cerrarVentana(lista);

    // The code and the title are set separately here, without a pick from the list, so the
    // clearing button is seen to empty both. The note is filled in to show that clearing the
    // project leaves the impreso's other boxes untouched.
    testsupport::elegirCodigoProyecto(*ventana, u"1"_s);
    QCOMPARE(ventana->bandaProyecto()->codigo().value_or(0), 1);
    ventana->bandaProyecto()->txt_Proyecto->setText(u"Vivienda"_s);
    ventana->txt_Nota->setText(u"Se queda"_s);
    QTest::mouseClick(ventana->bandaProyecto()->img_Borrar, Qt::LeftButton);
    QVERIFY(!ventana->bandaProyecto()->codigo());
    QCOMPARE(ventana->bandaProyecto()->txt_Proyecto->text(), QString());
    QCOMPARE(ventana->txt_Nota->text(), u"Se queda"_s);
    cerrarSinGuardar(dialogos, ventana);
}

void TestVentanaImpreso::banda_devolucionAVentanaCerrada()
{
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = abrir(ModoVentana::Alta);
    // The test goes through three picks: one served normally, one served after a cancelled close,
    // and one made after its window has gone. The list stays open between the click and the
    // choice, so its window can close in the meantime.
    QTest::mouseClick(ventana->bandaProyecto()->img_Buscar, Qt::LeftButton);
    QVERIFY(m_entorno->elegir(u"K1"_s));
    QCOMPARE(ventana->bandaProyecto()->txt_Proyecto->text(), u"Vivienda"_s);
    QCOMPARE(ventana->bandaProyecto()->codigo().value_or(0), 1);
    // The title its box may cut is whole in its tooltip.
    QCOMPARE(ventana->bandaProyecto()->txt_Proyecto->toolTip(), u"Vivienda"_s);

    // Cancel at the closing question keeps the window open, and the pick list still serves it.
    testsupport::elegirCodigoProyecto(*ventana, QString());
    ventana->txt_Nota->setText(u"Escrita"_s);
    QTest::mouseClick(ventana->bandaProyecto()->img_Buscar, Qt::LeftButton);
    dialogos->expectMessage(Button::Cancel, Pregunta);
    QVERIFY(!procedimiento::cerrarVentana(ventana));
    QVERIFY(ventana);
    QVERIFY(!ventana->bandaProyecto()->codigo());
    QCOMPARE(ventana->txt_Nota->text(), u"Escrita"_s);
    QVERIFY(m_entorno->elegir(u"K1"_s));
    // The project code was emptied before the list was opened again, so the 1 found here can come
    // from this second choice alone and not from the first.
    QCOMPARE(ventana->bandaProyecto()->codigo().value_or(0), 1);

    // A window that has closed receives nothing, and the pick list has done its job.
    QTest::mouseClick(ventana->bandaProyecto()->img_Buscar, Qt::LeftButton);
    frmBuscarSeleccionar* lista = m_entorno->seleccion();
    QVERIFY(lista);
    cerrarSinGuardar(dialogos, ventana);
    QTRY_VERIFY(ventana.isNull());
    // The choice itself still succeeds and closes the list although its receiver is destroyed. The
    // checks that follow make sure that the returned project does not bring the closed window
    // back.
    QVERIFY(m_entorno->elegir(u"K1"_s));
    QVERIFY(!m_entorno->seleccion());
    QVERIFY(!m_entorno->ventana(NombreVentana));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestVentanaImpreso::vinculos_cambios_data()
{
    // The text rows set the rule for what counts as a change: "Ávila" against "ÁVILA" is none, so
    // an edit of capitals alone raises no question on closing, while the added blank in "Ávila "
    // is one. Values are compared with the snapshot, so an edit that is undone counts as no
    // change.
    QTest::addColumn<QString>("clase");
    QTest::addColumn<QString>("cargado");
    QTest::addColumn<QString>("editado");
    QTest::addColumn<bool>("cambio");
    // Options: "S" Sí chosen, "N" No chosen, "-" neither. A date's stored text that is no date is
    // loaded as the record's kept text.
    QTest::newRow("text edited") << u"texto"_s << u"Ávila"_s << u"Soria"_s << true;
    QTest::newRow("text edited and undone") << u"texto"_s << u"Ávila"_s << u"Ávila"_s << false;
    QTest::newRow("text in other capitals") << u"texto"_s << u"Ávila"_s << u"ÁVILA"_s << false;
    QTest::newRow("a blank added") << u"texto"_s << u"Ávila"_s << u"Ávila "_s << true;
    QTest::newRow("Sí to No") << u"opciones"_s << u"S"_s << u"N"_s << true;
    QTest::newRow("No to Sí and back") << u"opciones"_s << u"N"_s << u"N"_s << false;
    QTest::newRow("no answer to Sí") << u"opcional"_s << u"-"_s << u"S"_s << true;
    QTest::newRow("no answer kept") << u"opcional"_s << u"-"_s << u"-"_s << false;
    QTest::newRow("Sí to no answer") << u"opcional"_s << u"S"_s << u"-"_s << true;
    QTest::newRow("check box cleared") << u"marca"_s << u"S"_s << u"N"_s << true;
    QTest::newRow("check box kept") << u"marca"_s << u"N"_s << u"N"_s << false;
    QTest::newRow("date edited") << u"fecha"_s << u"15/03/2008"_s << u"16/03/2008"_s << true;
    QTest::newRow("date typed again") << u"fecha"_s << u"15/03/2008"_s << u"15/03/2008"_s << false;
    QTest::newRow("stored text left alone") << u"guardada"_s << u"31/02/2008"_s << QString() << false;
    QTest::newRow("a date over a stored text") << u"guardada"_s << u"31/02/2008"_s << u"01/03/2008"_s << true;
    QTest::newRow("own values edited") << u"propio"_s << u"1;2"_s << u"1;3"_s << true;
    QTest::newRow("own values edited and undone") << u"propio"_s << u"1;2"_s << u"1;2"_s << false;
}

// The unsaved-changes check of each kind of binding: the record loaded with cargado and shown,
// its snapshot taken, then edited in its box (or, for the record's own values, in the record) to
// editado; an empty editado leaves the box alone.
void TestVentanaImpreso::vinculos_cambios()
{
    QFETCH(QString, clase);
    QFETCH(QString, cargado);
    QFETCH(QString, editado);
    QFETCH(bool, cambio);
    QWidget ventana;
    auto* caja = new QLineEdit(&ventana);
    auto* fecha = new platform::ui::MaskedDateEdit(&ventana);
    auto* si = new QRadioButton(&ventana);
    auto* no = new QRadioButton(&ventana);
    auto* marca = new QCheckBox(&ventana);
    QString texto;
    bool respuesta = false;
    std::optional<bool> opcional;
    bool marcada = false;
    std::optional<QDate> dia;
    // Holds stored texts that the field's type cannot read, by column name. The date binding below
    // is given this store and the name FECHA, which lets it show "31/02/2008" while dia stays
    // empty.
    ValoresGuardados guardados;
    QList<int> valores;
    Vinculos vinculos;
    vinculos.texto(caja, texto);
    vinculos.opciones(si, no, respuesta);
    vinculos.marca(marca, marcada);
    vinculos.valor(fecha, dia, VentanaPrueba::formatoFecha(), {&guardados, u"FECHA"_s});
    vinculos.propio(valores);
    if (clase == u"opcional"_s) {
        // The optional answer uses the same two radio buttons as the plain bool, so the earlier
        // bindings are dropped first. Otherwise one click would write to both fields, and the bool
        // has no way to hold "no answer".
        vinculos = Vinculos();
        vinculos.opciones(si, no, opcional);
    }

    const auto respuestaDe = [](const QString& opcion) -> std::optional<bool> {
        if (opcion == u"-"_s)
            return std::nullopt;
        return opcion == u"S"_s;
    };
    const auto enteros = [](const QString& lista) {
        QList<int> numeros;
        for (const QString& numero : lista.split(u';'))
            numeros.append(numero.toInt());
        return numeros;
    };
    // Only the field of the kind under test is loaded and the others keep their empty defaults.
    // For "guardada" the text goes to the kept values and dia is left without a date, as after
    // reading a column that holds no valid date.
    if (clase == u"texto"_s)
        texto = cargado;
    else if (clase == u"opciones"_s)
        respuesta = cargado == u"S"_s;
    else if (clase == u"opcional"_s)
        opcional = respuestaDe(cargado);
    else if (clase == u"marca"_s)
        marcada = cargado == u"S"_s;
    else if (clase == u"fecha"_s)
        dia = QDate::fromString(cargado, u"dd/MM/yyyy"_s);
    else if (clase == u"guardada"_s)
        guardados.conservar(u"FECHA"_s, ValorGuardado(cargado));
    else
        valores = enteros(cargado);
    vinculos.mostrar();
    if (clase == u"guardada"_s) {
        QCOMPARE(fecha->maskedText(), cargado);
        QCOMPARE(guardados.de(u"FECHA"_s), std::optional(ValorGuardado(cargado)));
    }
    // The snapshot is taken after the record has been shown, so whatever filling the boxes does to
    // the record is already part of it. The check right after it confirms that showing alone
    // counts as no change, which is what spares an untouched window the closing question.
    vinculos.tomarInstantanea();
    QVERIFY(!vinculos.hayCambios());

    if (clase == u"texto"_s) {
        caja->setText(editado);
    } else if (clase == u"opciones"_s || clase == u"opcional"_s) {
        const std::optional<bool> elegida = respuestaDe(editado);
        // Qt does not let the checked button of an exclusive group be unchecked by code, so
        // exclusivity is switched off to reach the state with neither chosen. With "-" the
        // optional is empty, both comparisons below are false and both buttons end up cleared.
        si->setAutoExclusive(false);
        no->setAutoExclusive(false);
        si->setChecked(elegida == true);
        no->setChecked(elegida == false);
        // The record follows each box: No chosen then back.
        if (clase == u"opciones"_s && elegida == false && cargado == u"N"_s) {
            // For the row that goes from No to Sí and back, the boxes are moved through the other
            // answer first. The record must read true halfway, which shows that returning to No
            // undoes a real change and not one that never reached the record.
            si->setChecked(true);
            no->setChecked(false);
            QVERIFY(respuesta);
            si->setChecked(false);
            no->setChecked(true);
        }
    } else if (clase == u"marca"_s) {
        marca->setChecked(editado == u"S"_s);
    } else if (clase == u"fecha"_s || clase == u"guardada"_s) {
        if (!editado.isEmpty()) {
            // The box is emptied and then typed into as a user would, with the digits alone, since
            // the mask supplies the slashes: "16/03/2008" is sent as 16032008. With an empty
            // editado nothing is touched, so the stored text must survive.
            fecha->clear();
            QTest::keyClicks(fecha, QString(editado).remove(u'/'));
        }
    } else {
        // The record's own values have no box, so the edit is made straight in the list that the
        // binding watches. From 1;2 to 1;3 must be seen as a change, although no widget has
        // signalled anything.
        valores = enteros(editado);
    }
    QCOMPARE(vinculos.hayCambios(), cambio);
    if (clase == u"fecha"_s || clase == u"guardada"_s) {
        // A typed date is read once, and a stored text is kept exactly while the box shows it.
        QCOMPARE(guardados.contiene(u"FECHA"_s), editado.isEmpty());
        // Reading the typed date must fill dia as well as drop the kept text. If both remained, a
        // later save would have two values for the same column.
        if (!editado.isEmpty())
            QCOMPARE(dia, std::optional<QDate>(QDate::fromString(editado, u"dd/MM/yyyy"_s)));
    }
}

// Bindings declared afresh leave their boxes to the new ones: a change of a box then writes no field
// through a binding that is gone, whichever kind it was.
void TestVentanaImpreso::vinculosDescartados_noEscribenElRegistro()
{
    QWidget ventana;
    auto* caja = new QLineEdit(&ventana);
    auto* fecha = new platform::ui::MaskedDateEdit(&ventana);
    auto* si = new QRadioButton(&ventana);
    auto* no = new QRadioButton(&ventana);
    auto* marca = new QCheckBox(&ventana);
    QString texto;
    std::optional<QDate> dia;
    bool respuesta = false;
    bool marcada = false;
    {
        // The bindings live in an inner scope while the boxes and the fields outlive them. When
        // the scope ends, their connections to the boxes must end too, or the edits below would
        // still write to the fields through objects that no longer exist.
        Vinculos vinculos;
        vinculos.texto(caja, texto);
        vinculos.valor(fecha, dia, VentanaPrueba::formatoFecha());
        vinculos.opciones(si, no, respuesta);
        vinculos.marca(marca, marcada);
    }
    caja->setText(u"nuevo"_s);
    fecha->setText(u"01/02/2008"_s);
    si->setChecked(true);
    marca->setChecked(true);
    // Each field must still hold its initial value although its box has changed. The four checks
    // cover the text, date, option and check box bindings, which a window may replace when it
    // declares its bindings again.
    QCOMPARE(texto, QString());
    QCOMPARE(dia, std::nullopt);
    QVERIFY(!respuesta);
    QVERIFY(!marcada);
}

QTEST_MAIN(TestVentanaImpreso)
