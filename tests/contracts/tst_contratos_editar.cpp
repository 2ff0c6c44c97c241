/*
 * Checks what the contracts window does with documents already recorded: opening, editing and
 * deleting them, how the list and the type tree refresh afterwards, and what happens when the
 * database is held elsewhere. Tests generally write a file, insert a record that points to it, and
 * reach the document through the same clicks a user makes. Expected dialogs are scripted before
 * the click that raises them, and verifyAllConsumed() afterwards checks that they were used.
 * Several tests delete the record or close the window between loading and pressing, so the program
 * has to cope with a state that differs from what it last displayed.
 */
#include "base/sesion.h"
#include "platform/db/exclusive.h"
#include "tests/contracts/tst_contratos.h"
#include "tests/support/injectedfaults.h"
#include "tests/support/volcado.h"

#include <optional>

using namespace pruebasContratos;

// The caller must already have inserted a record of TipoDocumento "1", since the first row is
// clicked, and have scripted any message that opening raises, as editarFicheroAusente() does.
// Returns null if the dialog did not open.
QWidget* TestContratos::editarPrimero(ScopedDialogs& /*dialogos*/)
{
    abrirContratos();
    clicTipo(0);
    clicFila(0);
    pulsar(contratos(), "cmd_Editar");
    return dialogo();
}

void TestContratos::abrir_data()
{
    QTest::addColumn<QString>("fichero"); // "file", "folder", "none" or "null"
    QTest::addColumn<bool>("filaBorrada");
    // The desktop's scripted answer. 0 means that the desktop must not be asked at all, because
    // abrir() scripts an opening only for other values.
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("registro");
    // Whether the press reloads the list and so drops the row selection. The two desktop failures
    // keep the row selected; every other case reloads.
    QTest::addColumn<bool>("recargada");

    QTest::newRow("opened by the desktop")
        << "file" << false << platform::ui::DocumentOpened << QString() << QString() << true;
    QTest::newRow("no program for the file")
        << "file" << false << platform::ui::DocumentNoProgram
        << QStringLiteral("No se ha podido mostrar el documento. Por favor, asegúrese de que tiene instalado un visor "
                          "de documentos .DOC (por ejemplo, 'Microsoft Word'")
        << QStringLiteral("[Error 31]") << false;
    QTest::newRow("the desktop does not find it")
        << "file" << false << platform::ui::DocumentNotFound << QStringLiteral("Documento no encontrado.")
        << QStringLiteral("[Error 2]") << false;
    QTest::newRow("file removed") << "none" << false << 0
                                  << QStringLiteral("No se ha podido encontrar el fichero asociado al documento que "
                                                    "está abriendo")
                                  << QString() << true;
    // A directory is created at the very path of Uno.doc, so a check that only asks whether the
    // path exists would let it through.
    QTest::newRow("a folder is no document")
        << "folder" << false << 0
        << QStringLiteral("No se ha podido encontrar el fichero asociado al documento que está abriendo") << QString()
        << true;
    QTest::newRow("no path stored") << "null" << false << 0 << SinRuta << QString() << true;
    // The file is present, so the notice can only come from the lookup of the record.
    QTest::newRow("row deleted meanwhile") << "file" << true << 0 << NoEnBaseDatos << QString() << true;
}

void TestContratos::abrir()
{
    QFETCH(QString, fichero);
    QFETCH(bool, filaBorrada);
    QFETCH(int, resultado);
    QFETCH(QString, aviso);
    QFETCH(QString, registro);
    QFETCH(bool, recargada);

    ScopedDialogs dialogos;
    QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("Uno.doc");
    if (fichero == QStringLiteral("file"))
        QVERIFY(escribirFichero(ruta, "uno"));
    else if (fichero == QStringLiteral("folder"))
        QVERIFY(QDir().mkpath(ruta));
    // The "null" case stores no path at all, which has a different notice from a path whose file
    // is gone. The key is kept so that the record can be deleted further down.
    const qint64 clave = insertarContrato(
        *m_entorno, QStringLiteral("Uno"), QStringLiteral("1"),
        fichero == QStringLiteral("null") ? std::nullopt : std::optional<QString>(ruta), PlantillaNO, false);
    abrirContratos();
    clicTipo(0);
    clicFila(0);
    // Deleted after the list was loaded and the row clicked, so the window still shows a record
    // that no longer exists and finds out only when Abrir is pressed.
    if (filaBorrada)
        m_entorno->ejecutar(QStringLiteral("DELETE FROM Contratos WHERE Clave = :Clave"),
                            {{QStringLiteral(":Clave"), clave}});

    // When the desktop fails, the opening attempt comes first and the notice second, so they are
    // scripted in that order.
    if (resultado != 0)
        dialogos->expectOpenDocument(resultado, ruta);
    if (!aviso.isEmpty())
        dialogos->expectMessage(Button::Ok, aviso);
    pulsar(contratos(), "cmd_Abrir");
    QVERIFY(dialogos->verifyAllConsumed());
    if (!aviso.isEmpty())
        QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    // A reload leaves no row selected, hence only Nuevo. Without one, the row and its three
    // buttons stay as they were.
    QCOMPARE(botones(), recargada ? SoloNuevo : Documento);
    // Only the deleted record makes the list shrink: "row deleted meanwhile" reloads and ends with
    // 0 rows, while "file removed" also reloads but keeps its 1 row, since the record is still
    // stored.
    QCOMPARE(control<QTreeView>(contratos(), "lvw_Documentos")->model()->rowCount(), filaBorrada && recargada ? 0 : 1);
    // Desktop failures also go to the log, with the error number and the procedure that met it.
    // The other notices have an empty registro and skip this check.
    if (!registro.isEmpty()) {
        QVERIFY(m_entorno->log().contains(registro));
        QVERIFY(m_entorno->log().contains(QStringLiteral("Procedimiento: cmd_Abrir_Click")));
    }
}

void TestContratos::editar()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("Uno.doc");
    const QString otra = m_entorno->carpetaDocumentos() + QStringLiteral("Otro.doc");
    QVERIFY(escribirFichero(ruta, "uno"));
    QVERIFY(escribirFichero(otra, "otro"));
    // Stored as a template so that clearing the box below produces a real change, from set to 0.
    insertarContrato(*m_entorno, QStringLiteral("Uno"), QStringLiteral("1"), ruta, PlantillaNO, true);

    QWidget* ventana = editarPrimero(dialogos);
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), QStringLiteral("Editar documento"));
    // The dialog has a button for creating and one for updating; only the latter may show for a
    // recorded document.
    QVERIFY(!control<QPushButton>(ventana, "cmd_Generar")->isVisible());
    QVERIFY(control<QPushButton>(ventana, "cmd_Actualizar")->isVisible());
    QCOMPARE(control<QLineEdit>(ventana, "txt_Nombre")->text(), QStringLiteral("Uno"));
    QCOMPARE(control<QPlainTextEdit>(ventana, "txt_Directorio")->toPlainText(), ruta);
    QCOMPARE(control<QComboBox>(ventana, "cbo_Plantilla")->currentText(), PlantillaNO);
    QVERIFY(control<QCheckBox>(ventana, "chk_EsPlantilla")->isChecked());

    // "Examinar" points the record at another existing file; a cancelled file dialog changes nothing.
    dialogos->expectOpenFile(QString(), QStringLiteral("Seleccione el archivo asociado al documento"));
    pulsar(ventana, "cmd_Examinar");
    QCOMPARE(control<QPlainTextEdit>(ventana, "txt_Directorio")->toPlainText(), ruta);
    dialogos->expectOpenFile(otra, QStringLiteral("Seleccione el archivo asociado al documento"));
    pulsar(ventana, "cmd_Examinar");
    auto* nombre = control<QLineEdit>(ventana, "txt_Nombre");
    // Selecting everything first makes the typed text replace "Uno" instead of being added to it.
    nombre->selectAll();
    // The outer spaces are deliberate: " Uno bis " must be stored as "Uno bis", with the inner
    // space kept.
    QTest::keyClicks(nombre, QStringLiteral(" Uno bis "));
    control<QCheckBox>(ventana, "chk_EsPlantilla")->setChecked(false);

    dialogos->expectMessage(Button::Ok, QStringLiteral("El documento se ha actualizado correctamente"));
    pulsar(ventana, "cmd_Actualizar");
    QVERIFY(dialogos->verifyAllConsumed());
    // Name, path and template mark follow the dialog, while the template used and the document
    // type must come through the update unchanged.
    const platform::db::Row fila = filasContratos(*m_entorno).first();
    QCOMPARE(fila.text(QStringLiteral("Nombre")), QStringLiteral("Uno bis"));
    QCOMPARE(fila.text(QStringLiteral("RutaDocumento")), otra);
    QCOMPARE(fila.value(QStringLiteral("EsPlantilla")).toInt(), 0);
    QCOMPARE(fila.text(QStringLiteral("PlantillaEmpleada")), PlantillaNO);
    QCOMPARE(fila.text(QStringLiteral("TipoDocumento")), QStringLiteral("1"));
    // No file is moved or renamed, the dialog stays open and the list shows the new name.
    QCOMPARE(leerFichero(ruta), QByteArray("uno"));
    QCOMPARE(dialogo(), ventana);
    QCOMPARE(columna(control<QTreeView>(contratos(), "lvw_Documentos"), 1), QStringList({"Uno bis"}));
    // The refresh after saving drops the row selection even though the dialog is still open on
    // that document.
    QCOMPARE(botones(), SoloNuevo);
}

void TestContratos::editarPlantilla_data()
{
    QTest::addColumn<QString>("empleada");
    QTest::addColumn<QStringList>("lista");

    // Only PlantillaNO is on offer for this type, so "[Personal] Antiguo" is added in front of it:
    // two entries, with the recorded one at index 0.
    QTest::newRow("an entry the list no longer offers is put first")
        << QStringLiteral("[Personal] Antiguo") << QStringList({"[Personal] Antiguo", PlantillaNO});
    // The match ignores case, so nothing is added and the single entry keeps the spelling of the
    // list, not that of the record.
    QTest::newRow("an entry differing in case only is found")
        << QStringLiteral("[PLANTILLA] NOTA DE ENCARGO") << QStringList({PlantillaNO});
}

void TestContratos::editarPlantilla()
{
    QFETCH(QString, empleada);
    QFETCH(QStringList, lista);

    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("Uno.doc");
    QVERIFY(escribirFichero(ruta, "uno"));
    insertarContrato(*m_entorno, QStringLiteral("Uno"), QStringLiteral("1"), ruta, empleada, false);
    QWidget* ventana = editarPrimero(dialogos);
    auto* plantilla = control<QComboBox>(ventana, "cbo_Plantilla");
    QCOMPARE(entradas(plantilla), lista);
    QCOMPARE(plantilla->currentIndex(), 0);

    // The template of a recorded document never changes.
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se puede cambiar el tipo de la plantilla"));
    // Trying to unfold the list raises the refusal, so the message has to be scripted before this
    // call.
    plantilla->showPopup();
    QVERIFY(dialogos->verifyAllConsumed());
    plantilla->setFocus();
    // The keyboard is the other way to change the entry. In the first data row the combo holds two
    // entries, so an unblocked Down would move the index from 0 to 1.
    QTest::keyClick(plantilla, Qt::Key_Down);
    QCOMPARE(plantilla->currentIndex(), 0);
}

void TestContratos::editarMarcaPlantilla_data()
{
    QTest::addColumn<std::optional<bool>>("esPlantilla");
    QTest::addColumn<bool>("marcada");

    QTest::newRow("True") << std::optional<bool>(true) << true;
    QTest::newRow("False") << std::optional<bool>(false) << false;
    // A record without a value shows the box checked, the same as True, so Null must not be
    // treated as False.
    QTest::newRow("Null") << std::optional<bool>() << true;
}

void TestContratos::editarMarcaPlantilla()
{
    QFETCH(std::optional<bool>, esPlantilla);
    QFETCH(bool, marcada);

    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("Uno.doc");
    QVERIFY(escribirFichero(ruta, "uno"));
    insertarContrato(*m_entorno, QStringLiteral("Uno"), QStringLiteral("1"), ruta, PlantillaNO, esPlantilla);
    QCOMPARE(control<QCheckBox>(editarPrimero(dialogos), "chk_EsPlantilla")->isChecked(), marcada);
}

void TestContratos::editarFicheroAusente()
{
    ScopedDialogs dialogos;
    // Perdido.doc is never written to disk, so the record points to a path with no file behind it.
    insertarContrato(*m_entorno, QStringLiteral("Uno"), QStringLiteral("1"),
                     m_entorno->carpetaDocumentos() + QStringLiteral("Perdido.doc"), PlantillaNO, false);
    // Scripted before editarPrimero() because the message appears while the dialog is opening. The
    // dialog must open all the same.
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se ha podido encontrar el fichero asociado al documento que se está "
                                           "editando.\nDeberá establecerlo a continuación desde la pantalla de "
                                           "edición"));
    QWidget* ventana = editarPrimero(dialogos);
    QVERIFY(ventana);
    // The path field is emptied instead of showing the lost path, which forces the user to choose
    // a file. The name is still loaded.
    QCOMPARE(control<QPlainTextEdit>(ventana, "txt_Directorio")->toPlainText(), QString());
    QCOMPARE(control<QLineEdit>(ventana, "txt_Nombre")->text(), QStringLiteral("Uno"));

    // With the path field empty, the update is refused by the check for a mandatory value, and the
    // record keeps its old path as the last comparison shows.
    dialogos->expectMessage(Button::Ok, QStringLiteral("El directorio donde se creará el documento es obligatorio."));
    pulsar(ventana, "cmd_Actualizar");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(filasContratos(*m_entorno).first().text(QStringLiteral("RutaDocumento")),
             m_entorno->carpetaDocumentos() + QStringLiteral("Perdido.doc"));
}

void TestContratos::editarFilaBorrada()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("Uno.doc");
    QVERIFY(escribirFichero(ruta, "uno"));
    insertarContrato(*m_entorno, QStringLiteral("Uno"), QStringLiteral("1"), ruta, PlantillaNO, false);
    QWidget* ventana = editarPrimero(dialogos);
    // The dialog is already open and filled in at this point, so the update is the first step to
    // meet the deleted record.
    m_entorno->ejecutar(QStringLiteral("DELETE FROM Contratos"));

    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se ha podido hallar el contrato seleccionado para su modificación"));
    pulsar(ventana, "cmd_Actualizar");
    QVERIFY(dialogos->verifyAllConsumed());
    // A failed update leaves the dialog open but still refreshes the list behind it, which drops
    // from 1 row to 0.
    QCOMPARE(dialogo(), ventana);
    QCOMPARE(control<QTreeView>(contratos(), "lvw_Documentos")->model()->rowCount(), 0);
}

void TestContratos::refrescoMuestraTipoResaltado()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("Uno.doc");
    QVERIFY(escribirFichero(ruta, "uno"));
    insertarContrato(*m_entorno, QStringLiteral("Uno"), QStringLiteral("1"), ruta, PlantillaNO, false);
    // A record of another type, so that the final list of just "Uno" shows that the refresh
    // filters by type.
    insertarContrato(*m_entorno, QStringLiteral("Edificio"), QStringLiteral("3"), ruta, PlantillaNO, false);
    QWidget* ventana = editarPrimero(dialogos);
    // The user moves to another type while the dialog stays open.
    clicTipo(2);

    dialogos->expectMessage(Button::Ok, QStringLiteral("El documento se ha actualizado correctamente"));
    pulsar(ventana, "cmd_Actualizar");
    auto* arbol = control<QTreeWidget>(contratos(), "tre_1");
    // The tree must still hold five types with one selected: a refresh that added to the tree
    // without clearing it would give more.
    QCOMPARE(arbol->topLevelItemCount(), 5);
    QCOMPARE(arbol->selectedItems().size(), 1);
    // The selection returns to the type of the edited document, not the one clicked last, and the
    // list must match it: "Uno" and not "Edificio".
    QCOMPARE(arbol->selectedItems().first()->text(0), QStringLiteral("Nota de encargo"));
    QCOMPARE(columna(control<QTreeView>(contratos(), "lvw_Documentos"), 1), QStringList({"Uno"}));
}

void TestContratos::refrescoReabreVentana()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("Uno.doc");
    QVERIFY(escribirFichero(ruta, "uno"));
    insertarContrato(*m_entorno, QStringLiteral("Uno"), QStringLiteral("1"), ruta, PlantillaNO, false);
    QWidget* ventana = editarPrimero(dialogos);
    // The contracts widget sits inside an MDI subwindow, so it is the parent that gets closed. The
    // dialog is independent of it and stays usable.
    qobject_cast<QMdiSubWindow*>(contratos()->parentWidget())->close();
    QVERIFY(!contratos());

    dialogos->expectMessage(Button::Ok, QStringLiteral("El documento se ha actualizado correctamente"));
    pulsar(ventana, "cmd_Actualizar");
    // Saving from the dialog opens the contracts window again, with the type of the document
    // selected and its list loaded, as if the user had gone there.
    QVERIFY(contratos());
    QCOMPARE(control<QTreeWidget>(contratos(), "tre_1")->selectedItems().first()->text(0),
             QStringLiteral("Nota de encargo"));
    QCOMPARE(columna(control<QTreeView>(contratos(), "lvw_Documentos"), 1), QStringList({"Uno"}));
}

void TestContratos::borrar_data()
{
    QTest::addColumn<bool>("confirmar");
    QTest::newRow("answered Yes") << true;
    QTest::newRow("answered No") << false;
}

void TestContratos::borrar()
{
    QFETCH(bool, confirmar);

    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("Uno.doc");
    QVERIFY(escribirFichero(ruta, "uno"));
    insertarContrato(*m_entorno, QStringLiteral("Uno"), QStringLiteral("1"), ruta, PlantillaNO, false);
    // Both records share one file, so removing "Uno" must leave "Dos" in place and the file on
    // disk.
    insertarContrato(*m_entorno, QStringLiteral("Dos"), QStringLiteral("1"), ruta, PlantillaNO, false);
    abrirContratos();
    clicTipo(0);
    clicFila(0);

    // The question is scripted first and the confirmation second, in the order they appear.
    // Answering No must end the matter without a second message.
    dialogos->expectMessage(confirmar ? Button::Yes : Button::No, PreguntaBorrar);
    if (confirmar)
        dialogos->expectMessage(Button::Ok,
                                QStringLiteral("Referencia al documento eliminada correctamente de la base de datos"));
    pulsar(contratos(), "cmd_Borrar");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Pregunta"));

    // Yes leaves only "Dos"; No leaves "Uno" and "Dos". The same list is checked against the
    // stored records and the visible rows, so a list that failed to refresh would be caught.
    const QStringList esperadas = confirmar ? QStringList({"Dos"}) : QStringList({"Uno", "Dos"});
    QStringList guardadas;
    for (const platform::db::Row& fila : filasContratos(*m_entorno))
        guardadas.append(fila.text(QStringLiteral("Nombre")));
    QCOMPARE(guardadas, esperadas);
    QCOMPARE(columna(control<QTreeView>(contratos(), "lvw_Documentos"), 1), esperadas);
    // After No the row is still selected, so its buttons stay on. After Yes the reload leaves
    // nothing selected.
    QCOMPARE(botones(), confirmar ? SoloNuevo : Documento);
    QCOMPARE(control<QTreeWidget>(contratos(), "tre_1")->selectedItems().first()->text(0),
             QStringLiteral("Nota de encargo"));
    // The program never removes a document's file.
    QVERIFY(QFile::exists(ruta));
}

// The document dialog reads the templates of its type: with the database held by another
// workstation, it says so plainly and does not open, and nothing is stored; once free, it opens.
void TestContratos::dialogoConLaBaseOcupada()
{
    ScopedDialogs dialogos;
    abrirContratos();
    clicTipo(0);
    // Taken before the failed attempt and compared with a second dump afterwards, to prove that
    // the refusal wrote nothing.
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    {
        // Both objects last only for this block. Leaving it releases the database, which the
        // second press of cmd_Nuevo depends on, and esperaCorta, declared first, is destroyed
        // last.
        const testsupport::InjectedFaults esperaCorta(testsupport::InjectedFaults::Disk::Sound, 50);
        const platform::db::ExclusiveAccess otroPuesto(m_entorno->sesion.ficheroBaseDatos());
        dialogos->expectMessage(Button::Ok,
                                QStringLiteral("No se ha podido abrir la ventana: otro equipo está usando la base de "
                                               "datos"));
        pulsar(contratos(), "cmd_Nuevo");
        QVERIFY(dialogos->verifyAllConsumed());
    }
    // The engine's own wording must stay out of the message shown to the user but reach the log,
    // where it helps to diagnose the problem.
    QVERIFY(!dialogos->shown().last().text.contains(QStringLiteral("database is locked")));
    QVERIFY(m_entorno->log().contains(QStringLiteral("database is locked")));
    QVERIFY(!dialogo());
    QVERIFY(contratos());
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);

    // The same press now succeeds without reopening the contracts window or choosing the type
    // again, so the refusal left the window in working order.
    pulsar(contratos(), "cmd_Nuevo");
    QVERIFY(dialogo());
    // Finding the template of the type in the combo shows that the read which was refused before
    // has now been done.
    QCOMPARE(entradas(control<QComboBox>(dialogo(), "cbo_Plantilla")).first(), PlantillaNO);
    QVERIFY(dialogos->verifyAllConsumed());
}
