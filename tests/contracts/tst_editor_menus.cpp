#include "contracts/frmEditorRTF.h"
#include "contracts/menusEditor.h"
#include "tests/contracts/ayudasEditor.h"
#include "tests/contracts/tst_editor.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

using namespace ayudasEditor;
using Orden = MenusEditor::Orden;

// Every menu item of the editor: the menu it is in, its caption and shortcut, the button of the main
// tool bar that repeats it (its number, separators counted; 0 for none) and the command it gives.
void TestEditor::menusYBotones_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("atajo");
    QTest::addColumn<int>("boton");
    QTest::addColumn<Orden>("orden");

    const auto fila
        = [](const char* nombre, const char* menu, const char* texto, const char* atajo, int boton, Orden orden) {
              QTest::newRow(nombre) << QString::fromLatin1(menu) << QString::fromUtf8(texto)
                                    << QString::fromLatin1(atajo) << boton << orden;
          };
    fila("mnuArchivoNuevo", "mnuArchivo", "&Nuevo", "", 1, Orden::Nuevo);
    fila("mnuArchivoAbrir", "mnuArchivo", "&Abrir...", "", 2, Orden::Abrir);
    fila("mnuArchivoGuardar", "mnuArchivo", "&Guardar", "", 3, Orden::Guardar);
    fila("mnuArchivoGuardarComo", "mnuArchivo", "G&uardar como...", "", 4, Orden::GuardarComo);
    fila("subImpresora", "mnuArchivo", "Configurar impresora", "", 0, Orden::ConfigurarImpresora);
    fila("subImprimir", "mnuArchivo", "Imprimir", "", 6, Orden::Imprimir);
    fila("mnuArchivoSalir", "mnuArchivo", "&Salir", "", 24, Orden::Salir);
    fila("subDeshacer", "mnuEdicion", "Deshacer", "Ctrl+Z", 7, Orden::Deshacer);
    fila("mnuEdicionCortar", "mnuEdicion", "Cor&tar", "Ctrl+X", 9, Orden::Cortar);
    fila("mnuEdicionCopiar", "mnuEdicion", "&Copiar", "Ctrl+C", 10, Orden::Copiar);
    fila("mnuEdicionPegar", "mnuEdicion", "&Pegar", "", 11, Orden::Pegar);
    fila("opEliminar", "mnuEdicion", "&Eliminar", "Del", 0, Orden::Eliminar);
    fila("opBuscar", "mnuEdicion", "B&uscar", "", 12, Orden::Buscar);
    fila("opReemplazar", "mnuEdicion", "&Reemplazar", "", 0, Orden::Reemplazar);
    fila("subSeleccTodo", "mnuEdicion", "Seleccionar Todo", "Ctrl+A", 0, Orden::SeleccionarTodo);
    fila("subHoraFecha", "mnuEdicion", "Hora y Fecha", "F5", 0, Orden::HoraFecha);
    fila("subajuste", "mnuFormato", "Ajuste de línea", "", 0, Orden::Ajuste);
    fila("subFuente", "mnuFormato", "Fuente...", "", 0, Orden::Fuente);
    fila("subVinetas", "mnuFormato", "Viñetas", "", 18, Orden::Vinetas);
    fila("mnu_Negrita", "mnuFormato", "&Negrita", "", 14, Orden::Negrita);
    fila("mnu_Subrayada", "mnuFormato", "&Subrayada", "", 15, Orden::Subrayada);
    fila("mnu_Cursiva", "mnuFormato", "&Cursiva", "", 16, Orden::Cursiva);
    fila("mnu_Tachada", "mnuFormato", "&Tachada", "", 0, Orden::Tachada);
    fila("subIzquierda", "mnuFormato", "Izquierda", "", 20, Orden::Izquierda);
    fila("subCentrado", "mnuFormato", "Centrado", "", 21, Orden::Centrado);
    fila("subDerecha", "mnuFormato", "Derecha", "", 22, Orden::Derecha);
}

// Each item, found by its name, sits in its menu with its caption and shortcut, and it and its tool
// button give its command, once, and no other. The menus stand in a window of their own here, so
// that no command runs: the editor's tests drive the commands through these same items.
void TestEditor::menusYBotones()
{
    QFETCH(QString, menu);
    QFETCH(QString, texto);
    QFETCH(QString, atajo);
    QFETCH(int, boton);
    QFETCH(Orden, orden);

    QMainWindow ventana;
    MenusEditor menus(ventana.menuBar(), &ventana, nullptr);
    QAction* accion = item(&ventana, QTest::currentDataTag());
    QVERIFY(accion);
    QCOMPARE(menus.item(orden), accion);
    QVERIFY(control<QMenu>(&ventana, menu)->actions().contains(accion));
    QCOMPARE(accion->text(), texto);
    QCOMPARE(accion->shortcut(), QKeySequence(atajo));
    QCOMPARE(menus.itemsConAtajo().contains(accion), !atajo.isEmpty());

    QList<QAction*> pulsadas {accion};
    if (boton > 0) {
        QCOMPARE(menus.barraPrincipal()->objectName(), QStringLiteral("Toolbar1"));
        pulsadas << menus.barraPrincipal()->actions().at(boton - 1);
    }
    for (QAction* pulsada : pulsadas) {
        QSignalSpy ordenes(&menus, &MenusEditor::ordenada);
        pulsada->trigger();
        QCOMPARE(ordenes.size(), 1);
        QCOMPARE(ordenes.first().first().value<Orden>(), orden);
    }
}
