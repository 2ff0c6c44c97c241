/*
 * Drives the contracts window and its new-document dialog through clicks and keystrokes, then
 * checks the widgets, the stored rows, the files on disk and the log. Message boxes, the folder
 * picker and the opening of documents are scripted through ScopedDialogs: a test queues the
 * expected answers in order and only then makes the click that brings them up. verifyAllConsumed()
 * afterwards shows that each of them really appeared. Windows are looked up by name in the main
 * window's manager, and nuevoDocumento() brings the dialog to the point where only cmd_Generar
 * remains to be pressed.
 */
#include "tests/contracts/tst_contratos.h"

#include "base/ficheroIni.h"

#include <QScrollBar>

using namespace pruebasContratos;

// Gives null both when the menu entry could not be triggered and when no contracts window is found
// afterwards.
QWidget* TestContratos::abrirContratos()
{
    if (!testsupport::triggerAction(&m_entorno->menu(), QStringLiteral("mnu_Contrato")))
        return nullptr;
    return contratos();
}

QWidget* TestContratos::contratos() const
{
    return m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmContratos"));
}

// Searches again on each call instead of keeping a pointer. A null result is how the tests know
// that the dialog has closed.
QWidget* TestContratos::dialogo() const
{
    return m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmAddModContrato"));
}

void TestContratos::clicTipo(int indice, bool doble)
{
    // The contracts window must already be open. Item rectangles are in viewport coordinates, so
    // the click goes to the viewport and not to the tree itself.
    auto* arbol = control<QTreeWidget>(contratos(), "tre_1");
    const QPoint centro = arbol->visualItemRect(arbol->topLevelItem(indice)).center();
    if (doble)
        dobleClic(arbol->viewport(), centro);
    else
        QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, centro);
}

void TestContratos::clicFila(int fila, bool doble)
{
    auto* lista = control<QTreeView>(contratos(), "lvw_Documentos");
    // Aims at column 1, which shows the document's name. The row must exist, or there is no
    // rectangle to click.
    const QPoint centro = lista->visualRect(lista->model()->index(fila, 1)).center();
    if (doble)
        dobleClic(lista->viewport(), centro);
    else
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, centro);
}

void TestContratos::clicFueraDeFilas()
{
    auto* lista = control<QTreeView>(contratos(), "lvw_Documentos");
    // Five pixels in from the bottom left corner is below the last row only while the list is
    // short, so tests that use this keep few rows.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->viewport()->rect().bottomLeft() + QPoint(5, -5));
}

QList<bool> TestContratos::botones() const
{
    // The order is new, open, edit, delete; the constants that the tests compare with, such as
    // SoloNuevo, follow it.
    QList<bool> habilitados;
    for (const char* nombre : {"cmd_Nuevo", "cmd_Abrir", "cmd_Editar", "cmd_Borrar"})
        habilitados.append(control<QPushButton>(contratos(), nombre)->isEnabled());
    return habilitados;
}

// Leaves the dialog filled in but not submitted, and returns null if it did not open. An empty
// carpeta skips the folder step, so a test can try to create a document without one.
QWidget* TestContratos::nuevoDocumento(ScopedDialogs& dialogos, const QString& nombre, const QString& carpeta)
{
    if (!contratos())
        abrirContratos();
    // cmd_Nuevo is disabled until a type is chosen. Index 0 is the first type, stored as "1", so
    // documents made from here use plantilla(1).
    clicTipo(0);
    pulsar(contratos(), "cmd_Nuevo");
    QWidget* ventana = dialogo();
    if (!ventana)
        return nullptr;
    pulsarTeclas(control<QLineEdit>(ventana, "txt_Nombre"), nombre);
    if (!carpeta.isEmpty()) {
        QDir().mkpath(carpeta);
        // The answer is queued before the click because the picker runs inside it. The path is
        // given without its final slash, and crearDocumento() checks that the dialog shows it with
        // one.
        dialogos->expectFolder(QDir::cleanPath(carpeta), QStringLiteral("en el que se creará el documento"));
        pulsar(ventana, "cmd_Examinar");
    }
    return ventana;
}

void TestContratos::ventanaNueva()
{
    ScopedDialogs dialogos;
    QWidget* ventana = abrirContratos();
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), QStringLiteral("Contratos"));
    auto* arbol = control<QTreeWidget>(ventana, "tre_1");
    QStringList tipos;
    for (int i = 0; i < arbol->topLevelItemCount(); ++i)
        tipos.append(arbol->topLevelItem(i)->text(0));
    QCOMPARE(tipos,
             QStringList({"Nota de encargo", "Tiempo retribuido", "Trabajos de edificación", "Trabajos de urbanismo",
                          "Trabajos especiales"}));
    QVERIFY(arbol->selectedItems().isEmpty());
    QCOMPARE(control<QTreeView>(ventana, "lvw_Documentos")->model()->rowCount(), 0);
    // Its columns are wider than the list, but an empty list has nothing to scroll.
    QVERIFY(!control<QTreeView>(ventana, "lvw_Documentos")->horizontalScrollBar()->isVisible());
    QCOMPARE(botones(), Ninguno);

    dialogos->expectMessage(Button::Ok, NoHayDocumentos);
    clicFueraDeFilas();
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Información"));
    QCOMPARE(botones(), Ninguno);

    // The menu entry brings the open window forward instead of making another.
    QVERIFY(testsupport::triggerAction(&m_entorno->menu(), QStringLiteral("mnu_Contrato")));
    QCOMPARE(contratos(), ventana);
}

void TestContratos::clicEnTipo()
{
    ScopedDialogs dialogos;
    // One complete row, one with its optional columns NULL and one of another type, to see that
    // the list filters by type and copes with missing values.
    insertarContrato(*m_entorno, QStringLiteral("Uno"), QStringLiteral("1"), QStringLiteral("/a/Uno.doc"), PlantillaNO,
                     false);
    insertarContrato(*m_entorno, QStringLiteral("Dos"), QStringLiteral("1"), std::nullopt, std::nullopt, std::nullopt);
    insertarContrato(*m_entorno, QStringLiteral("Otro"), QStringLiteral("3"), QStringLiteral("/a/Otro.doc"),
                     QStringLiteral("[Plantilla] Trabajos de edificación"), true);
    QWidget* ventana = abrirContratos();
    auto* lista = control<QTreeView>(ventana, "lvw_Documentos");

    // Tree positions count from 0 and stored types from 1, so this click asks for type "2", which
    // has no rows.
    clicTipo(1);
    QCOMPARE(lista->model()->rowCount(), 0);
    QCOMPARE(botones(), SoloNuevo);

    // A double click loads the list twice, with the same result as one click.
    clicTipo(0, true);
    QCOMPARE(columna(lista, 1), QStringList({"Uno", "Dos"}));
    // A NULL path is shown as empty text.
    QCOMPARE(columna(lista, 2), QStringList({"/a/Uno.doc", ""}));
    QCOMPARE(columna(lista, 3), QStringList({PlantillaNO, ""}));
    // The key role holds the text of the first column with a K in front: a row showing 2 has the
    // key "K2".
    QCOMPARE(lista->model()->index(1, 0).data(modFunciones::RolClave).toString(),
             QStringLiteral("K") + lista->model()->index(1, 0).data().toString());
    QCOMPARE(botones(), SoloNuevo);
    QCOMPARE(control<QTreeWidget>(ventana, "tre_1")->selectedItems().first()->text(0),
             QStringLiteral("Nota de encargo"));

    clicTipo(2);
    QCOMPARE(columna(lista, 1), QStringList({"Otro"}));
    // Rows wider than the list scroll; emptied again, the list has no bar.
    QTRY_VERIFY(lista->horizontalScrollBar()->isVisible());
    clicTipo(1);
    QCOMPARE(lista->model()->rowCount(), 0);
    QTRY_VERIFY(!lista->horizontalScrollBar()->isVisible());
}

void TestContratos::clicEnFila()
{
    ScopedDialogs dialogos;
    insertarContrato(*m_entorno, QStringLiteral("Uno"), QStringLiteral("1"), QStringLiteral("/a/Uno.doc"), PlantillaNO,
                     false);
    abrirContratos();
    clicTipo(0);
    clicFila(0);
    QCOMPARE(botones(), Documento);

    // With rows in the list, a click outside them asks for a selection under the title "Aviso"; an
    // empty list gives the other message, titled "Información". Either way all four buttons end up
    // disabled.
    dialogos->expectMessage(Button::Ok, SeleccioneDocumento);
    clicFueraDeFilas();
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    QCOMPARE(botones(), Ninguno);

    // Without a selected row no button acts on the current one.
    clicFila(0);
    clicTipo(0);
    QCOMPARE(botones(), SoloNuevo);
}

void TestContratos::dobleClicEnFila()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("Uno.doc");
    QVERIFY(escribirFichero(ruta, "documento"));
    insertarContrato(*m_entorno, QStringLiteral("Uno"), QStringLiteral("1"), ruta, PlantillaNO, false);
    abrirContratos();
    clicTipo(0);

    dialogos->expectOpenDocument(platform::ui::DocumentOpened, ruta);
    clicFila(0, true);
    QCOMPARE(dialogos->openedDocuments(), QStringList({ruta}));
    // Opening a document leaves the buttons as they are after choosing a type, with no row to act
    // on.
    QCOMPARE(botones(), SoloNuevo);

    // The click that comes with a double click on no row has its own message first.
    dialogos->expectMessage(Button::Ok, SeleccioneDocumento);
    dialogos->expectMessage(Button::Ok, QStringLiteral("Por favor, seleccione un documento para abrir"));
    auto* lista = control<QTreeView>(contratos(), "lvw_Documentos");
    dobleClic(lista->viewport(), lista->viewport()->rect().bottomLeft() + QPoint(5, -5));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestContratos::crearDocumento()
{
    ScopedDialogs dialogos;
    // The length is given because the text holds a zero byte, where a plain conversion would stop.
    // Nine letters, the zero, "NO", the line break and the literal's own closing zero make 15
    // bytes, and the created document must match them all.
    QVERIFY(escribirFichero(m_entorno->plantilla(1), QByteArray("plantilla\0NO\r\n", 15)));
    const QString carpeta = m_entorno->carpetaDocumentos();
    QWidget* ventana = nuevoDocumento(dialogos, QStringLiteral("  Obra de  la calle Mayor "), carpeta);
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), QStringLiteral("Nuevo documento"));
    QVERIFY(control<QPushButton>(ventana, "cmd_Generar")->isVisible());
    QVERIFY(!control<QPushButton>(ventana, "cmd_Actualizar")->isVisible());
    QCOMPARE(entradas(control<QComboBox>(ventana, "cbo_Plantilla")), QStringList({PlantillaNO}));
    QCOMPARE(control<QPlainTextEdit>(ventana, "txt_Directorio")->toPlainText(), carpeta);
    QVERIFY(!control<QCheckBox>(ventana, "chk_EsPlantilla")->isChecked());
    control<QCheckBox>(ventana, "chk_EsPlantilla")->setChecked(true);

    // The file name loses every blank, while the stored name loses only the outer ones: the row
    // keeps "Obra de  la calle Mayor" with its double blank.
    const QString destino = carpeta + QStringLiteral("ObradelacalleMayor.doc");
    dialogos->expectMessage(Button::Ok, QStringLiteral("Documento creado correctamente en: \n") + destino);
    dialogos->expectMessage(Button::No, PreguntaAbrir);
    pulsar(ventana, "cmd_Generar");
    QVERIFY(dialogos->verifyAllConsumed());

    QCOMPARE(leerFichero(destino), QByteArray("plantilla\0NO\r\n", 15));
    const platform::db::Rows filas = filasContratos(*m_entorno);
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas.first().text(QStringLiteral("Nombre")), QStringLiteral("Obra de  la calle Mayor"));
    QCOMPARE(filas.first().text(QStringLiteral("TipoDocumento")), QStringLiteral("1"));
    QCOMPARE(filas.first().text(QStringLiteral("RutaDocumento")), destino);
    QCOMPARE(filas.first().text(QStringLiteral("PlantillaEmpleada")), PlantillaNO);
    QCOMPARE(filas.first().value(QStringLiteral("EsPlantilla")).toInt(), 1);
    QVERIFY(!dialogo());
    // Declining to open the document still refreshes the list; abrirDocumentoCreado() covers the
    // failed openings, after which it stays empty.
    QCOMPARE(columna(control<QTreeView>(contratos(), "lvw_Documentos"), 1), QStringList({"Obra de  la calle Mayor"}));
    QCOMPARE(botones(), SoloNuevo);
}

void TestContratos::abrirDocumentoCreado_data()
{
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("registro");
    QTest::addColumn<bool>("refrescada");

    // The result column is the outcome that the scripted desktop reports, so no real viewer is
    // needed. An empty aviso or registro means that no message or log entry is checked.
    QTest::newRow("the desktop opens it") << platform::ui::DocumentOpened << QString() << QString() << true;
    QTest::newRow("no program for .doc files")
        << platform::ui::DocumentNoProgram << QStringLiteral("asegúrese de que tiene instalado un visor")
        << QStringLiteral("[Error 31]: No se tiene instalado un visor de documentos .DOC (Microsoft Word)") << false;
    QTest::newRow("the desktop does not find it")
        << platform::ui::DocumentNotFound
        << QStringLiteral("Documento no encontrado. Ha podido existir un error durante su generación\nPor favor, "
                          "genere otra vez el documento e inténtelo de nuevo")
        << QStringLiteral("[Error 2]: Documento no encontrado") << false;
}

void TestContratos::abrirDocumentoCreado()
{
    QFETCH(int, resultado);
    QFETCH(QString, aviso);
    QFETCH(QString, registro);
    QFETCH(bool, refrescada);

    ScopedDialogs dialogos;
    QVERIFY(escribirFichero(m_entorno->plantilla(1), "NO"));
    QWidget* ventana = nuevoDocumento(dialogos, QStringLiteral("Obra"), m_entorno->carpetaDocumentos());
    const QString destino = m_entorno->carpetaDocumentos() + QStringLiteral("Obra.doc");
    dialogos->expectMessage(Button::Ok, QStringLiteral("Documento creado correctamente"));
    dialogos->expectMessage(Button::Yes, PreguntaAbrir);
    dialogos->expectOpenDocument(resultado, destino);
    if (!aviso.isEmpty())
        dialogos->expectMessage(Button::Ok, aviso);
    pulsar(ventana, "cmd_Generar");
    QVERIFY(dialogos->verifyAllConsumed());

    QCOMPARE(dialogos->openedDocuments(), QStringList({destino}));
    // The row is stored and the dialog closed whatever the outcome of opening, because the
    // document already exists by then.
    QCOMPARE(filasContratos(*m_entorno).size(), 1);
    QVERIFY(!dialogo());
    // The contracts window is refreshed only after the document opened.
    QCOMPARE(control<QTreeView>(contratos(), "lvw_Documentos")->model()->rowCount(), refrescada ? 1 : 0);
    if (!registro.isEmpty()) {
        QVERIFY(m_entorno->log().contains(registro));
        QVERIFY(m_entorno->log().contains(QStringLiteral("Procedimiento: cmd_Generar_Click")));
    }
}

void TestContratos::rechazosAlCrear_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<bool>("conCarpeta");
    QTest::addColumn<QString>("clavePlantilla");
    QTest::addColumn<bool>("plantillaExiste");
    QTest::addColumn<bool>("destinoExiste");
    QTest::addColumn<QString>("aviso");

    // Only whether clavePlantilla is empty matters: this text means that inicio.ini is left alone,
    // and an empty one makes the test blank the key.
    const QString normal = QStringLiteral("normal");
    const QString aborta = QStringLiteral("\nSe aborta el proceso de creación del documento");
    QTest::newRow("no name") << QString() << true << normal << true << false
                             << QStringLiteral("El nombre del documento es obligatorio.\nPor favor, escriba un valor");
    QTest::newRow("only blanks as name") << QStringLiteral("   ") << true << normal << true << false
                                         << QStringLiteral(
                                                "El nombre del documento es obligatorio.\nPor favor, escriba un valor");
    QTest::newRow("no folder") << QStringLiteral("Obra") << false << normal << true << false
                               << QStringLiteral("El directorio donde se creará el documento es obligatorio.\nPor "
                                                 "favor, seleccione un valor");
    QTest::newRow("template key empty in inicio.ini")
        << QStringLiteral("Obra") << true << QString() << true << false
        << QStringLiteral("No se ha podido establecer el directorio en el que se encuentra la plantilla a emplear.")
            + aborta;
    QTest::newRow("template file missing") << QStringLiteral("Obra") << true << normal << false << false
                                           << QStringLiteral("No se ha podido encontrar la plantilla a emplear:\n")
            + QStringLiteral("%PLANTILLA%") + aborta;
    QTest::newRow("a document of that name exists")
        << QStringLiteral("Obra") << true << normal << true << true
        << QStringLiteral("Ya existe un fichero en la ruta de creación:\n%DESTINO%\nPor favor, escriba otro nombre o "
                          "seleccione otra ubicación");
}

void TestContratos::rechazosAlCrear()
{
    QFETCH(QString, nombre);
    QFETCH(bool, conCarpeta);
    QFETCH(QString, clavePlantilla);
    QFETCH(bool, plantillaExiste);
    QFETCH(bool, destinoExiste);
    QFETCH(QString, aviso);

    ScopedDialogs dialogos;
    // Position 0 is the key of the first type, the one that nuevoDocumento() selects.
    if (clavePlantilla.isEmpty())
        QVERIFY(m_entorno->sesion.ini().escribir(modFunciones::claveIni::plantillasContratos.at(0), QString()));
    // The environment names the template's path without creating the file, so leaving out this
    // write is enough to make it missing.
    if (plantillaExiste)
        QVERIFY(escribirFichero(m_entorno->plantilla(1), "plantilla"));
    const QString destino = m_entorno->carpetaDocumentos() + QStringLiteral("Obra.doc");
    if (destinoExiste)
        QVERIFY(escribirFichero(destino, "rellenado por el usuario"));
    // The rows carry placeholders because the real paths depend on the environment's temporary
    // folders; they are filled in before the message is queued.
    aviso.replace(QStringLiteral("%PLANTILLA%"), m_entorno->plantilla(1)).replace(QStringLiteral("%DESTINO%"), destino);

    QWidget* ventana = nuevoDocumento(dialogos, nombre, conCarpeta ? m_entorno->carpetaDocumentos() : QString());
    dialogos->expectMessage(Button::Ok, aviso);
    pulsar(ventana, "cmd_Generar");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().text, aviso);
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));

    QVERIFY(filasContratos(*m_entorno).isEmpty());
    // After a refusal the same dialog stays open with the name as typed, blanks included, so that
    // the user can correct it. No row is stored.
    QCOMPARE(dialogo(), ventana);
    QCOMPARE(control<QLineEdit>(ventana, "txt_Nombre")->text(), nombre);
    // A document that was already there must keep its content, and the other refusals must not
    // leave a file behind.
    if (destinoExiste)
        QCOMPARE(leerFichero(destino), QByteArray("rellenado por el usuario"));
    else
        QVERIFY(!QFile::exists(destino));
}

void TestContratos::rutaDe255Caracteres()
{
    ScopedDialogs dialogos;
    QVERIFY(escribirFichero(m_entorno->plantilla(1), "plantilla"));
    // A folder whose path with a name of 50 letters and ".doc" is 255 characters long.
    const QString base = m_entorno->carpetaDocumentos();
    // The last 1 is the slash added at the end. With a base of 40 characters the folder gets 160
    // letters, and 40 + 160 + 1 + 50 + 4 is 255. The base has to be shorter than 200 characters
    // for this to work.
    const QString carpeta = base + QString(255 - 50 - 4 - base.size() - 1, u'c') + u'/';
    const QString nombre(50, u'n');
    QCOMPARE((carpeta + nombre + QStringLiteral(".doc")).size(), 255);

    // The extra letter makes the path 256 characters long, one too many.
    QWidget* ventana = nuevoDocumento(dialogos, nombre + u'x', carpeta);
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("La ruta de creación es mayor de 255 caracteres.\nPor favor, "
                                           "seleccione otra ubicación para el fichero a crear"));
    pulsar(ventana, "cmd_Generar");
    QVERIFY(filasContratos(*m_entorno).isEmpty());
    QCOMPARE(dialogo(), ventana);

    // Deleting that letter brings the path to exactly 255, which is accepted: the limit itself is
    // allowed. The same dialog is used for both attempts.
    QTest::keyClick(control<QLineEdit>(ventana, "txt_Nombre"), Qt::Key_Backspace);
    dialogos->expectMessage(Button::Ok, QStringLiteral("Documento creado correctamente"));
    dialogos->expectMessage(Button::No, PreguntaAbrir);
    pulsar(ventana, "cmd_Generar");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(filasContratos(*m_entorno).size(), 1);
    QVERIFY(QFile::exists(carpeta + nombre + QStringLiteral(".doc")));
}

void TestContratos::copiaFallida()
{
    ScopedDialogs dialogos;
    QVERIFY(escribirFichero(m_entorno->plantilla(1), "plantilla"));
    const QString carpeta = m_entorno->carpetaDocumentos() + QStringLiteral("desaparecida/");
    QWidget* ventana = nuevoDocumento(dialogos, QStringLiteral("Obra"), carpeta);
    // The folder is removed after it was chosen, so the dialog's fields are complete and it is the
    // copy that fails.
    QVERIFY(QDir(carpeta).removeRecursively());

    dialogos->expectMessage(Button::Ok, QStringLiteral("No se ha podido copiar la plantilla"));
    pulsar(ventana, "cmd_Generar");
    QVERIFY(dialogos->verifyAllConsumed());
    // No row names a document that was not made; the dialog closes after the failure.
    QVERIFY(filasContratos(*m_entorno).isEmpty());
    QVERIFY(!dialogo());
    QVERIFY(m_entorno->log().contains(QStringLiteral("Procedimiento: cmd_Generar_Click")));
}

void TestContratos::plantillasPersonales()
{
    ScopedDialogs dialogos;
    const QString modelo = m_entorno->carpetaDocumentos() + QStringLiteral("Modelo.doc");
    QVERIFY(escribirFichero(modelo, "modelo rellenado"));
    // These rows differ in one respect at a time: marked as template, not marked, mark NULL, and
    // marked but of another type. Only marked rows of the chosen type may be offered.
    insertarContrato(*m_entorno, QStringLiteral("Modelo"), QStringLiteral("1"), modelo, PlantillaNO, true);
    insertarContrato(*m_entorno, QStringLiteral("No ofrecido"), QStringLiteral("1"), modelo, PlantillaNO, false);
    insertarContrato(*m_entorno, QStringLiteral("Sin marca"), QStringLiteral("1"), modelo, PlantillaNO, std::nullopt);
    insertarContrato(*m_entorno, QStringLiteral("Otro tipo"), QStringLiteral("2"), modelo, PlantillaNO, true);
    const qint64 borrado
        = insertarContrato(*m_entorno, QStringLiteral("Borrado"), QStringLiteral("1"), modelo, PlantillaNO, true);

    QWidget* ventana = nuevoDocumento(dialogos, QStringLiteral("Copia"), m_entorno->carpetaDocumentos());
    auto* plantilla = control<QComboBox>(ventana, "cbo_Plantilla");
    // The default template comes first and the personal ones follow in the order they were stored,
    // which fixes the positions used below.
    QCOMPARE(entradas(plantilla), QStringList({PlantillaNO, "[Personal] Modelo", "[Personal] Borrado"}));

    // A template whose row went away meanwhile names no file.
    m_entorno->ejecutar(QStringLiteral("DELETE FROM Contratos WHERE Clave = :Clave"),
                        {{QStringLiteral(":Clave"), borrado}});
    // Position 2 is the deleted row, still offered because the list was filled before the
    // deletion. The refusal leaves the dialog open, so the test goes on in it with position 1.
    plantilla->setCurrentIndex(2);
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se ha podido establecer el directorio en el que se "
                                           "encuentra la plantilla a emplear."));
    pulsar(ventana, "cmd_Generar");

    plantilla->setCurrentIndex(1);
    dialogos->expectMessage(Button::Ok, QStringLiteral("Documento creado correctamente"));
    dialogos->expectMessage(Button::No, PreguntaAbrir);
    pulsar(ventana, "cmd_Generar");
    QVERIFY(dialogos->verifyAllConsumed());
    const QString destino = m_entorno->carpetaDocumentos() + QStringLiteral("Copia.doc");
    QCOMPARE(leerFichero(destino), QByteArray("modelo rellenado"));
    // Rows come ordered by Clave, so the last is the new document. It records which template it
    // came from but is not a template itself, since the box was left unticked.
    const platform::db::Row fila = filasContratos(*m_entorno).last();
    QCOMPARE(fila.text(QStringLiteral("PlantillaEmpleada")), QStringLiteral("[Personal] Modelo"));
    QCOMPARE(fila.text(QStringLiteral("TipoDocumento")), QStringLiteral("1"));
    QCOMPARE(fila.value(QStringLiteral("EsPlantilla")).toInt(), 0);
}

void TestContratos::teclasNombre_data()
{
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("escrito");

    QTest::newRow("letters, digits, underscore and blank pass") << QStringLiteral("Obra_12 b") << "Obra_12 b";
    QTest::newRow("minus, comma, full stop and slashes are dropped") << QStringLiteral("a-b,c.d/e\\f") << "abcdef";
    // The dropped letters leave no gap or substitute: ñ and ó vanish from the first word, á from
    // the second, and the blank between them stays.
    QTest::newRow("accented letters and eñe are dropped") << QStringLiteral("Peñón ábside") << "Pen bside";
}

void TestContratos::teclasNombre()
{
    QFETCH(QString, tecleado);
    QFETCH(QString, escrito);

    ScopedDialogs dialogos;
    // No folder is chosen, as only the name field is under test. The text goes in key by key,
    // which lets the field filter each character.
    QWidget* ventana = nuevoDocumento(dialogos, tecleado, QString());
    QCOMPARE(control<QLineEdit>(ventana, "txt_Nombre")->text(), escrito);
    QCOMPARE(platform::ui::lengthLimit(control<QLineEdit>(ventana, "txt_Nombre")), 100);
}

QTEST_MAIN(TestContratos)
