#include "base/busquedas.h"
#include "base/modFunciones.h"
#include "contracts/frmContratos.h"
#include "platform/ui/textlimit.h"
#include "shell/frmMenu.h"
#include "tests/contracts/entorno.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <memory>

using platform::ui::Button;
using testsupport::control;
using testsupport::pulsarTeclas;
using testsupport::ScopedDialogs;

namespace {

const QString NoHayDocumentos = QStringLiteral("No hay documentos en la lista");
const QString SeleccioneDocumento = QStringLiteral("Por favor, seleccione un documento en la lista");
const QString NoEnBaseDatos = QStringLiteral("No se ha podido encontrar el documento seleccionado en la base de datos");
const QString SinRuta = QStringLiteral("No se tiene definida la ruta al documento seleccionado");
const QString PreguntaAbrir = QStringLiteral("¿Desea abrir el documento creado?");
const QString PreguntaBorrar = QStringLiteral("¿Realmente desea borrar del programa la referencia al documento "
                                              "seleccionado?\n\nNOTA: El fichero físico NO será eliminado de su "
                                              "ordenador");
const QString PlantillaNO = QStringLiteral("[Plantilla] Nota de encargo");
// Buttons Nuevo, Abrir, Editar, Borrar.
const QList<bool> Ninguno = {false, false, false, false};
const QList<bool> SoloNuevo = {true, false, false, false};
const QList<bool> Documento = {false, true, true, true};

void pulsar(const QWidget* ventana, const char* boton)
{
    QTest::mouseClick(control<QPushButton>(ventana, boton), Qt::LeftButton);
}

// A double click as the desktop delivers it: press, release, press, double click, release.
void dobleClic(QWidget* destino, const QPoint& punto)
{
    QTest::mousePress(destino, Qt::LeftButton, {}, punto);
    QTest::mouseRelease(destino, Qt::LeftButton, {}, punto);
    QTest::mousePress(destino, Qt::LeftButton, {}, punto);
    QTest::mouseDClick(destino, Qt::LeftButton, {}, punto);
    QTest::mouseRelease(destino, Qt::LeftButton, {}, punto);
}

QStringList entradas(const QComboBox* combo)
{
    QStringList textos;
    for (int i = 0; i < combo->count(); ++i)
        textos.append(combo->itemText(i));
    return textos;
}

QStringList columna(const QTreeView* lista, int numero)
{
    QStringList textos;
    for (int fila = 0; fila < lista->model()->rowCount(); ++fila)
        textos.append(lista->model()->index(fila, numero).data().toString());
    return textos;
}

} // namespace

class TestContratos : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ventanaNueva();
    void clicEnTipo();
    void clicEnFila();
    void dobleClicEnFila();
    void crearDocumento();
    void abrirDocumentoCreado_data();
    void abrirDocumentoCreado();
    void rechazosAlCrear_data();
    void rechazosAlCrear();
    void rutaDe255Caracteres();
    void copiaFallida();
    void plantillasPersonales();
    void teclasNombre_data();
    void teclasNombre();
    void abrir_data();
    void abrir();
    void editar();
    void editarPlantilla_data();
    void editarPlantilla();
    void editarMarcaPlantilla_data();
    void editarMarcaPlantilla();
    void editarFicheroAusente();
    void editarFilaBorrada();
    void refrescoMuestraTipoResaltado();
    void refrescoReabreVentana();
    void borrar_data();
    void borrar();

private:
    QWidget* abrirContratos();
    QWidget* contratos() const;
    QWidget* dialogo() const;
    void clicTipo(int indice, bool doble = false);
    void clicFila(int fila, bool doble = false);
    void clicFueraDeFilas();
    QList<bool> botones() const;
    // Opens the dialog for a new document of type "NO" with the name and folder given.
    QWidget* nuevoDocumento(ScopedDialogs& dialogos, const QString& nombre, const QString& carpeta);
    // Opens the dialog on the first document of type "NO".
    QWidget* editarPrimero(ScopedDialogs& dialogos);

    std::unique_ptr<EntornoContratos> m_entorno;
};

void TestContratos::init()
{
    m_entorno = std::make_unique<EntornoContratos>();
    QVERIFY(m_entorno->esValido());
}

void TestContratos::cleanup()
{
    m_entorno.reset();
}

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

QWidget* TestContratos::dialogo() const
{
    return m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmAddModContrato"));
}

void TestContratos::clicTipo(int indice, bool doble)
{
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
    const QPoint centro = lista->visualRect(lista->model()->index(fila, 1)).center();
    if (doble)
        dobleClic(lista->viewport(), centro);
    else
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, centro);
}

void TestContratos::clicFueraDeFilas()
{
    auto* lista = control<QTreeView>(contratos(), "lvw_Documentos");
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->viewport()->rect().bottomLeft() + QPoint(5, -5));
}

QList<bool> TestContratos::botones() const
{
    QList<bool> habilitados;
    for (const char* nombre : {"cmd_Nuevo", "cmd_Abrir", "cmd_Editar", "cmd_Borrar"})
        habilitados.append(control<QPushButton>(contratos(), nombre)->isEnabled());
    return habilitados;
}

QWidget* TestContratos::nuevoDocumento(ScopedDialogs& dialogos, const QString& nombre, const QString& carpeta)
{
    if (!contratos())
        abrirContratos();
    clicTipo(0);
    pulsar(contratos(), "cmd_Nuevo");
    QWidget* ventana = dialogo();
    if (!ventana)
        return nullptr;
    pulsarTeclas(control<QLineEdit>(ventana, "txt_Nombre"), nombre);
    if (!carpeta.isEmpty()) {
        QDir().mkpath(carpeta);
        dialogos->expectFolder(QDir::cleanPath(carpeta), QStringLiteral("en el que se creará el documento"));
        pulsar(ventana, "cmd_Examinar");
    }
    return ventana;
}

QWidget* TestContratos::editarPrimero(ScopedDialogs& /*dialogos*/)
{
    abrirContratos();
    clicTipo(0);
    clicFila(0);
    pulsar(contratos(), "cmd_Editar");
    return dialogo();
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
    m_entorno->insertarContrato(QStringLiteral("Uno"), QStringLiteral("1"), QStringLiteral("/a/Uno.doc"), PlantillaNO,
                                false);
    m_entorno->insertarContrato(QStringLiteral("Dos"), QStringLiteral("1"), std::nullopt, std::nullopt, std::nullopt);
    m_entorno->insertarContrato(QStringLiteral("Otro"), QStringLiteral("3"), QStringLiteral("/a/Otro.doc"),
                                QStringLiteral("[Plantilla] Trabajos de edificación"), true);
    QWidget* ventana = abrirContratos();
    auto* lista = control<QTreeView>(ventana, "lvw_Documentos");

    clicTipo(1);
    QCOMPARE(lista->model()->rowCount(), 0);
    QCOMPARE(botones(), SoloNuevo);

    // A double click loads the list twice, with the same result as one click.
    clicTipo(0, true);
    QCOMPARE(columna(lista, 1), QStringList({"Uno", "Dos"}));
    QCOMPARE(columna(lista, 2), QStringList({"/a/Uno.doc", ""}));
    QCOMPARE(columna(lista, 3), QStringList({PlantillaNO, ""}));
    QCOMPARE(lista->model()->index(1, 0).data(modFunciones::RolClave).toString(),
             QStringLiteral("K") + lista->model()->index(1, 0).data().toString());
    QCOMPARE(botones(), SoloNuevo);
    QCOMPARE(control<QTreeWidget>(ventana, "tre_1")->selectedItems().first()->text(0),
             QStringLiteral("Nota de encargo"));

    clicTipo(2);
    QCOMPARE(columna(lista, 1), QStringList({"Otro"}));
}

void TestContratos::clicEnFila()
{
    ScopedDialogs dialogos;
    m_entorno->insertarContrato(QStringLiteral("Uno"), QStringLiteral("1"), QStringLiteral("/a/Uno.doc"), PlantillaNO,
                                false);
    abrirContratos();
    clicTipo(0);
    clicFila(0);
    QCOMPARE(botones(), Documento);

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
    QVERIFY(EntornoContratos::escribirFichero(ruta, "documento"));
    m_entorno->insertarContrato(QStringLiteral("Uno"), QStringLiteral("1"), ruta, PlantillaNO, false);
    abrirContratos();
    clicTipo(0);

    dialogos->expectOpenDocument(platform::ui::DocumentOpened, ruta);
    clicFila(0, true);
    QCOMPARE(dialogos->openedDocuments(), QStringList({ruta}));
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
    QVERIFY(EntornoContratos::escribirFichero(m_entorno->plantilla(1), QByteArray("plantilla\0NO\r\n", 15)));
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

    const QString destino = carpeta + QStringLiteral("ObradelacalleMayor.doc");
    dialogos->expectMessage(Button::Ok, QStringLiteral("Documento creado correctamente en: \n") + destino);
    dialogos->expectMessage(Button::No, PreguntaAbrir);
    pulsar(ventana, "cmd_Generar");
    QVERIFY(dialogos->verifyAllConsumed());

    QCOMPARE(EntornoContratos::leerFichero(destino), QByteArray("plantilla\0NO\r\n", 15));
    const platform::db::Rows filas = m_entorno->contratos();
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas.first().text(QStringLiteral("Nombre")), QStringLiteral("Obra de  la calle Mayor"));
    QCOMPARE(filas.first().text(QStringLiteral("TipoDocumento")), QStringLiteral("1"));
    QCOMPARE(filas.first().text(QStringLiteral("RutaDocumento")), destino);
    QCOMPARE(filas.first().text(QStringLiteral("PlantillaEmpleada")), PlantillaNO);
    QCOMPARE(filas.first().value(QStringLiteral("EsPlantilla")).toInt(), 1);
    QVERIFY(!dialogo());
    QCOMPARE(columna(control<QTreeView>(contratos(), "lvw_Documentos"), 1), QStringList({"Obra de  la calle Mayor"}));
    QCOMPARE(botones(), SoloNuevo);
}

void TestContratos::abrirDocumentoCreado_data()
{
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("registro");
    QTest::addColumn<bool>("refrescada");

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
    QVERIFY(EntornoContratos::escribirFichero(m_entorno->plantilla(1), "NO"));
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
    QCOMPARE(m_entorno->contratos().size(), 1);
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
    if (clavePlantilla.isEmpty())
        QVERIFY(modFunciones::escribirIni(modFunciones::claveIni::plantillasContratos.at(0), QString()));
    if (plantillaExiste)
        QVERIFY(EntornoContratos::escribirFichero(m_entorno->plantilla(1), "plantilla"));
    const QString destino = m_entorno->carpetaDocumentos() + QStringLiteral("Obra.doc");
    if (destinoExiste)
        QVERIFY(EntornoContratos::escribirFichero(destino, "rellenado por el usuario"));
    aviso.replace(QStringLiteral("%PLANTILLA%"), m_entorno->plantilla(1)).replace(QStringLiteral("%DESTINO%"), destino);

    QWidget* ventana = nuevoDocumento(dialogos, nombre, conCarpeta ? m_entorno->carpetaDocumentos() : QString());
    dialogos->expectMessage(Button::Ok, aviso);
    pulsar(ventana, "cmd_Generar");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().text, aviso);
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));

    QVERIFY(m_entorno->contratos().isEmpty());
    QCOMPARE(dialogo(), ventana);
    QCOMPARE(control<QLineEdit>(ventana, "txt_Nombre")->text(), nombre);
    if (destinoExiste)
        QCOMPARE(EntornoContratos::leerFichero(destino), QByteArray("rellenado por el usuario"));
    else
        QVERIFY(!QFile::exists(destino));
}

void TestContratos::rutaDe255Caracteres()
{
    ScopedDialogs dialogos;
    QVERIFY(EntornoContratos::escribirFichero(m_entorno->plantilla(1), "plantilla"));
    // A folder whose path with a name of 50 letters and ".doc" is 255 characters long.
    const QString base = m_entorno->carpetaDocumentos();
    const QString carpeta = base + QString(255 - 50 - 4 - base.size() - 1, u'c') + u'/';
    const QString nombre(50, u'n');
    QCOMPARE((carpeta + nombre + QStringLiteral(".doc")).size(), 255);

    QWidget* ventana = nuevoDocumento(dialogos, nombre + u'x', carpeta);
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("La ruta de creación es mayor de 255 caracteres.\nPor favor, "
                                           "seleccione otra ubicación para el fichero a crear"));
    pulsar(ventana, "cmd_Generar");
    QVERIFY(m_entorno->contratos().isEmpty());
    QCOMPARE(dialogo(), ventana);

    QTest::keyClick(control<QLineEdit>(ventana, "txt_Nombre"), Qt::Key_Backspace);
    dialogos->expectMessage(Button::Ok, QStringLiteral("Documento creado correctamente"));
    dialogos->expectMessage(Button::No, PreguntaAbrir);
    pulsar(ventana, "cmd_Generar");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->contratos().size(), 1);
    QVERIFY(QFile::exists(carpeta + nombre + QStringLiteral(".doc")));
}

void TestContratos::copiaFallida()
{
    ScopedDialogs dialogos;
    QVERIFY(EntornoContratos::escribirFichero(m_entorno->plantilla(1), "plantilla"));
    const QString carpeta = m_entorno->carpetaDocumentos() + QStringLiteral("desaparecida/");
    QWidget* ventana = nuevoDocumento(dialogos, QStringLiteral("Obra"), carpeta);
    QVERIFY(QDir(carpeta).removeRecursively());

    dialogos->expectMessage(Button::Ok, QStringLiteral("No se ha podido copiar la plantilla"));
    pulsar(ventana, "cmd_Generar");
    QVERIFY(dialogos->verifyAllConsumed());
    // No row names a document that was not made; the dialog closes after the failure.
    QVERIFY(m_entorno->contratos().isEmpty());
    QVERIFY(!dialogo());
    QVERIFY(m_entorno->log().contains(QStringLiteral("Procedimiento: cmd_Generar_Click")));
}

void TestContratos::plantillasPersonales()
{
    ScopedDialogs dialogos;
    const QString modelo = m_entorno->carpetaDocumentos() + QStringLiteral("Modelo.doc");
    QVERIFY(EntornoContratos::escribirFichero(modelo, "modelo rellenado"));
    m_entorno->insertarContrato(QStringLiteral("Modelo"), QStringLiteral("1"), modelo, PlantillaNO, true);
    m_entorno->insertarContrato(QStringLiteral("No ofrecido"), QStringLiteral("1"), modelo, PlantillaNO, false);
    m_entorno->insertarContrato(QStringLiteral("Sin marca"), QStringLiteral("1"), modelo, PlantillaNO, std::nullopt);
    m_entorno->insertarContrato(QStringLiteral("Otro tipo"), QStringLiteral("2"), modelo, PlantillaNO, true);
    const qint64 borrado
        = m_entorno->insertarContrato(QStringLiteral("Borrado"), QStringLiteral("1"), modelo, PlantillaNO, true);

    QWidget* ventana = nuevoDocumento(dialogos, QStringLiteral("Copia"), m_entorno->carpetaDocumentos());
    auto* plantilla = control<QComboBox>(ventana, "cbo_Plantilla");
    QCOMPARE(entradas(plantilla), QStringList({PlantillaNO, "[Personal] Modelo", "[Personal] Borrado"}));

    // A template whose row went away meanwhile names no file.
    m_entorno->ejecutar(QStringLiteral("DELETE FROM Contratos WHERE Clave = :Clave"),
                        {{QStringLiteral(":Clave"), borrado}});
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
    QCOMPARE(EntornoContratos::leerFichero(destino), QByteArray("modelo rellenado"));
    const platform::db::Row fila = m_entorno->contratos().last();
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
    QTest::newRow("accented letters and eñe are dropped") << QStringLiteral("Peñón ábside") << "Pen bside";
}

void TestContratos::teclasNombre()
{
    QFETCH(QString, tecleado);
    QFETCH(QString, escrito);

    ScopedDialogs dialogos;
    QWidget* ventana = nuevoDocumento(dialogos, tecleado, QString());
    QCOMPARE(control<QLineEdit>(ventana, "txt_Nombre")->text(), escrito);
    QCOMPARE(platform::ui::lengthLimit(control<QLineEdit>(ventana, "txt_Nombre")), 100);
}

void TestContratos::abrir_data()
{
    QTest::addColumn<QString>("fichero"); // "file", "folder", "none" or "null"
    QTest::addColumn<bool>("filaBorrada");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("registro");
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
    QTest::newRow("a folder is no document")
        << "folder" << false << 0
        << QStringLiteral("No se ha podido encontrar el fichero asociado al documento que está abriendo") << QString()
        << true;
    QTest::newRow("no path stored") << "null" << false << 0 << SinRuta << QString() << true;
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
        QVERIFY(EntornoContratos::escribirFichero(ruta, "uno"));
    else if (fichero == QStringLiteral("folder"))
        QVERIFY(QDir().mkpath(ruta));
    const qint64 clave = m_entorno->insertarContrato(
        QStringLiteral("Uno"), QStringLiteral("1"),
        fichero == QStringLiteral("null") ? std::nullopt : std::optional<QString>(ruta), PlantillaNO, false);
    abrirContratos();
    clicTipo(0);
    clicFila(0);
    if (filaBorrada)
        m_entorno->ejecutar(QStringLiteral("DELETE FROM Contratos WHERE Clave = :Clave"),
                            {{QStringLiteral(":Clave"), clave}});

    if (resultado != 0)
        dialogos->expectOpenDocument(resultado, ruta);
    if (!aviso.isEmpty())
        dialogos->expectMessage(Button::Ok, aviso);
    pulsar(contratos(), "cmd_Abrir");
    QVERIFY(dialogos->verifyAllConsumed());
    if (!aviso.isEmpty())
        QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    QCOMPARE(botones(), recargada ? SoloNuevo : Documento);
    QCOMPARE(control<QTreeView>(contratos(), "lvw_Documentos")->model()->rowCount(), filaBorrada && recargada ? 0 : 1);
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
    QVERIFY(EntornoContratos::escribirFichero(ruta, "uno"));
    QVERIFY(EntornoContratos::escribirFichero(otra, "otro"));
    m_entorno->insertarContrato(QStringLiteral("Uno"), QStringLiteral("1"), ruta, PlantillaNO, true);

    QWidget* ventana = editarPrimero(dialogos);
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), QStringLiteral("Editar documento"));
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
    nombre->selectAll();
    QTest::keyClicks(nombre, QStringLiteral(" Uno bis "));
    control<QCheckBox>(ventana, "chk_EsPlantilla")->setChecked(false);

    dialogos->expectMessage(Button::Ok, QStringLiteral("El documento se ha actualizado correctamente"));
    pulsar(ventana, "cmd_Actualizar");
    QVERIFY(dialogos->verifyAllConsumed());
    const platform::db::Row fila = m_entorno->contratos().first();
    QCOMPARE(fila.text(QStringLiteral("Nombre")), QStringLiteral("Uno bis"));
    QCOMPARE(fila.text(QStringLiteral("RutaDocumento")), otra);
    QCOMPARE(fila.value(QStringLiteral("EsPlantilla")).toInt(), 0);
    QCOMPARE(fila.text(QStringLiteral("PlantillaEmpleada")), PlantillaNO);
    QCOMPARE(fila.text(QStringLiteral("TipoDocumento")), QStringLiteral("1"));
    // No file is moved or renamed, the dialog stays open and the list shows the new name.
    QCOMPARE(EntornoContratos::leerFichero(ruta), QByteArray("uno"));
    QCOMPARE(dialogo(), ventana);
    QCOMPARE(columna(control<QTreeView>(contratos(), "lvw_Documentos"), 1), QStringList({"Uno bis"}));
    QCOMPARE(botones(), SoloNuevo);
}

void TestContratos::editarPlantilla_data()
{
    QTest::addColumn<QString>("empleada");
    QTest::addColumn<QStringList>("lista");

    QTest::newRow("an entry the list no longer offers is put first")
        << QStringLiteral("[Personal] Antiguo") << QStringList({"[Personal] Antiguo", PlantillaNO});
    QTest::newRow("an entry differing in case only is found")
        << QStringLiteral("[PLANTILLA] NOTA DE ENCARGO") << QStringList({PlantillaNO});
}

void TestContratos::editarPlantilla()
{
    QFETCH(QString, empleada);
    QFETCH(QStringList, lista);

    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("Uno.doc");
    QVERIFY(EntornoContratos::escribirFichero(ruta, "uno"));
    m_entorno->insertarContrato(QStringLiteral("Uno"), QStringLiteral("1"), ruta, empleada, false);
    QWidget* ventana = editarPrimero(dialogos);
    auto* plantilla = control<QComboBox>(ventana, "cbo_Plantilla");
    QCOMPARE(entradas(plantilla), lista);
    QCOMPARE(plantilla->currentIndex(), 0);

    // The template of a recorded document never changes.
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se puede cambiar el tipo de la plantilla"));
    plantilla->showPopup();
    QVERIFY(dialogos->verifyAllConsumed());
    plantilla->setFocus();
    QTest::keyClick(plantilla, Qt::Key_Down);
    QCOMPARE(plantilla->currentIndex(), 0);
}

void TestContratos::editarMarcaPlantilla_data()
{
    QTest::addColumn<std::optional<bool>>("esPlantilla");
    QTest::addColumn<bool>("marcada");

    QTest::newRow("True") << std::optional<bool>(true) << true;
    QTest::newRow("False") << std::optional<bool>(false) << false;
    QTest::newRow("Null") << std::optional<bool>() << true;
}

void TestContratos::editarMarcaPlantilla()
{
    QFETCH(std::optional<bool>, esPlantilla);
    QFETCH(bool, marcada);

    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("Uno.doc");
    QVERIFY(EntornoContratos::escribirFichero(ruta, "uno"));
    m_entorno->insertarContrato(QStringLiteral("Uno"), QStringLiteral("1"), ruta, PlantillaNO, esPlantilla);
    QCOMPARE(control<QCheckBox>(editarPrimero(dialogos), "chk_EsPlantilla")->isChecked(), marcada);
}

void TestContratos::editarFicheroAusente()
{
    ScopedDialogs dialogos;
    m_entorno->insertarContrato(QStringLiteral("Uno"), QStringLiteral("1"),
                                m_entorno->carpetaDocumentos() + QStringLiteral("Perdido.doc"), PlantillaNO, false);
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se ha podido encontrar el fichero asociado al documento que se está "
                                           "editando.\nDeberá establecerlo a continuación desde la pantalla de "
                                           "edición"));
    QWidget* ventana = editarPrimero(dialogos);
    QVERIFY(ventana);
    QCOMPARE(control<QPlainTextEdit>(ventana, "txt_Directorio")->toPlainText(), QString());
    QCOMPARE(control<QLineEdit>(ventana, "txt_Nombre")->text(), QStringLiteral("Uno"));

    dialogos->expectMessage(Button::Ok, QStringLiteral("El directorio donde se creará el documento es obligatorio."));
    pulsar(ventana, "cmd_Actualizar");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->contratos().first().text(QStringLiteral("RutaDocumento")),
             m_entorno->carpetaDocumentos() + QStringLiteral("Perdido.doc"));
}

void TestContratos::editarFilaBorrada()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("Uno.doc");
    QVERIFY(EntornoContratos::escribirFichero(ruta, "uno"));
    m_entorno->insertarContrato(QStringLiteral("Uno"), QStringLiteral("1"), ruta, PlantillaNO, false);
    QWidget* ventana = editarPrimero(dialogos);
    m_entorno->ejecutar(QStringLiteral("DELETE FROM Contratos"));

    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se ha podido hallar el contrato seleccionado para su modificación"));
    pulsar(ventana, "cmd_Actualizar");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogo(), ventana);
    QCOMPARE(control<QTreeView>(contratos(), "lvw_Documentos")->model()->rowCount(), 0);
}

void TestContratos::refrescoMuestraTipoResaltado()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("Uno.doc");
    QVERIFY(EntornoContratos::escribirFichero(ruta, "uno"));
    m_entorno->insertarContrato(QStringLiteral("Uno"), QStringLiteral("1"), ruta, PlantillaNO, false);
    m_entorno->insertarContrato(QStringLiteral("Edificio"), QStringLiteral("3"), ruta, PlantillaNO, false);
    QWidget* ventana = editarPrimero(dialogos);
    // The user moves to another type while the dialog stays open.
    clicTipo(2);

    dialogos->expectMessage(Button::Ok, QStringLiteral("El documento se ha actualizado correctamente"));
    pulsar(ventana, "cmd_Actualizar");
    auto* arbol = control<QTreeWidget>(contratos(), "tre_1");
    QCOMPARE(arbol->topLevelItemCount(), 5);
    QCOMPARE(arbol->selectedItems().size(), 1);
    QCOMPARE(arbol->selectedItems().first()->text(0), QStringLiteral("Nota de encargo"));
    QCOMPARE(columna(control<QTreeView>(contratos(), "lvw_Documentos"), 1), QStringList({"Uno"}));
}

void TestContratos::refrescoReabreVentana()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("Uno.doc");
    QVERIFY(EntornoContratos::escribirFichero(ruta, "uno"));
    m_entorno->insertarContrato(QStringLiteral("Uno"), QStringLiteral("1"), ruta, PlantillaNO, false);
    QWidget* ventana = editarPrimero(dialogos);
    qobject_cast<QMdiSubWindow*>(contratos()->parentWidget())->close();
    QVERIFY(!contratos());

    dialogos->expectMessage(Button::Ok, QStringLiteral("El documento se ha actualizado correctamente"));
    pulsar(ventana, "cmd_Actualizar");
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
    QVERIFY(EntornoContratos::escribirFichero(ruta, "uno"));
    m_entorno->insertarContrato(QStringLiteral("Uno"), QStringLiteral("1"), ruta, PlantillaNO, false);
    m_entorno->insertarContrato(QStringLiteral("Dos"), QStringLiteral("1"), ruta, PlantillaNO, false);
    abrirContratos();
    clicTipo(0);
    clicFila(0);

    dialogos->expectMessage(confirmar ? Button::Yes : Button::No, PreguntaBorrar);
    if (confirmar)
        dialogos->expectMessage(Button::Ok,
                                QStringLiteral("Referencia al documento eliminada correctamente de la base de datos"));
    pulsar(contratos(), "cmd_Borrar");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Pregunta"));

    const QStringList esperadas = confirmar ? QStringList({"Dos"}) : QStringList({"Uno", "Dos"});
    QStringList guardadas;
    for (const platform::db::Row& fila : m_entorno->contratos())
        guardadas.append(fila.text(QStringLiteral("Nombre")));
    QCOMPARE(guardadas, esperadas);
    QCOMPARE(columna(control<QTreeView>(contratos(), "lvw_Documentos"), 1), esperadas);
    QCOMPARE(botones(), confirmar ? SoloNuevo : Documento);
    QCOMPARE(control<QTreeWidget>(contratos(), "tre_1")->selectedItems().first()->text(0),
             QStringLiteral("Nota de encargo"));
    // The program never removes a document's file.
    QVERIFY(QFile::exists(ruta));
}

QTEST_MAIN(TestContratos)
#include "tst_contratos.moc"
