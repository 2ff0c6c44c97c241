#include "informes/frmVisorCrystal.h"
#include "lists/frmBuscarSeleccionar.h"
#include "platform/ui/textlimit.h"
#include "settings/integracion.h"
#include "shell/frmInicio.h"
#include "shell/frmMenu.h"
#include "tests/settings/entorno.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using platform::ui::Button;
using platform::ui::Buttons;
using testsupport::ScopedDialogs;

namespace {

const QString Guardada = QStringLiteral("La configuración se ha guardado correctamente");
const QString PreguntaCambios = QStringLiteral("¿Desea guardar los cambios antes de salir?");
const QString PreguntaBD = QStringLiteral("Si cambia la ubicación de la base de datos");
const QString VentanasAbiertas = QStringLiteral("La operación no se puede llevar a cabo porque tiene ventanas");
const QString BDCambiada = QStringLiteral("La ubicación de la base de datos se ha cambiado satisfactoriamente.\n"
                                          "A continuación se cerrará el programa para que los cambios tengan efecto.");
const QString NoEscrito = QStringLiteral("No se ha podido escribir en el fichero de configuración");
const QString ErrorRegistrado = QStringLiteral("Se ha producido el siguiente error: ");

const QString InsertarConfig = QStringLiteral(
    "INSERT INTO Config (CodArq1, CodArq2, CodArq3, CodArq4, Arq1Nom, Arq2Nom, Arq3Nom, Arq4Nom, Arq1Col, Arq2Col, "
    "Arq3Col, Arq4Col, CodSoc, SocNom, SocReg, NIF, Domicilio, CP, Municipio, Provincia, Telefono, Fax, TfnMovil, "
    "CorreoElectronico, PaginaWeb, Modulo, IVA, IRPF, AgenciaTributaria) VALUES (1, 2, NULL, NULL, :Arq1Nom, "
    "'Eva Ruiz', NULL, NULL, '1234', '567', NULL, NULL, 9, 'Estudio SLP', '88', 'B22000000', 'C/ Sociedad 1', '22001', "
    "'Huesca', 'Huesca', '974000000', '974000001', '600000000', 'estudio@correo.es', 'www.estudio.es', 485.5, 16, 15, "
    "'Huesca')");

template<typename Control = QLineEdit> Control* control(const QWidget* ventana, const QString& nombre)
{
    auto* encontrado = ventana ? ventana->findChild<Control*>(nombre) : nullptr;
    if (!encontrado)
        qWarning().noquote() << "No control named" << nombre;
    return encontrado;
}

QString texto(const QWidget* ventana, const QString& nombre)
{
    if (auto* linea = ventana->findChild<QLineEdit*>(nombre))
        return linea->text();
    if (auto* plano = ventana->findChild<QPlainTextEdit*>(nombre))
        return plano->toPlainText();
    qWarning().noquote() << "No box named" << nombre;
    return QStringLiteral("<no box>");
}

int pestana(const QWidget* ventana)
{
    return control<QTabWidget>(ventana, QStringLiteral("mst_1"))->currentIndex();
}

// Clicks a button the way the user does, bringing its tab forward first.
void pulsar(QAbstractButton* boton)
{
    for (QWidget* w = boton; w; w = w->parentWidget()) {
        if (auto* pestanas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            pestanas && qobject_cast<QStackedWidget*>(w->parentWidget())) {
            pestanas->setCurrentWidget(w);
            break;
        }
    }
    QTest::mouseClick(boton, Qt::LeftButton);
}

void pulsar(const QWidget* ventana, const QString& nombre)
{
    QAbstractButton* boton = control<QAbstractButton>(ventana, nombre);
    QVERIFY(boton);
    pulsar(boton);
}

void reemplazar(const QWidget* ventana, const QString& nombre, const QString& nuevo)
{
    QLineEdit* caja = control(ventana, nombre);
    caja->selectAll();
    if (nuevo.isEmpty())
        QTest::keyClick(caja, Qt::Key_Backspace);
    else
        QTest::keyClicks(caja, nuevo);
}

void salirDe(QWidget* caja)
{
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(caja, &salida);
}

QString focoDe(const QWidget* ventana)
{
    const QWidget* foco = ventana->window()->focusWidget();
    return foco ? foco->objectName() : QString();
}

} // namespace

class TestConfiguracion : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void carga();
    void cargaSinFila();
    void moduloMostrado_data();
    void moduloMostrado();
    void menuNoRecarga();
    void arranqueAbreParametros();

    void guardarCadaPestana();
    void guardarVacios();
    void guardarFallido();
    void guardarSinPoderEscribirIni();
    void guardarTrasCambiosDeOtroPuesto_data();
    void guardarTrasCambiosDeOtroPuesto();
    void validacion_data();
    void validacion();
    void teclas_data();
    void teclas();
    void pistaNIF();
    void cierre_data();
    void cierre();

    void buscarRechazado_data();
    void buscarRechazado();
    void buscarYDevolver_data();
    void buscarYDevolver();
    void borrar_data();
    void borrar();

    void carpetaExportacion_data();
    void carpetaExportacion();
    void carpetaExportacionSinEscribir();
    void cambioBaseDatos_data();
    void cambioBaseDatos();
    void cambioBaseDatosConVentanas_data();
    void cambioBaseDatosConVentanas();
    void cambioBaseDatosSinEscribir();

private:
    void sembrarConfig(const QString& arq1Nom = QStringLiteral("Luis Pérez"));
    QVariant columna(const QString& nombre);

    std::unique_ptr<EntornoConfiguracion> m_entorno;
};

void TestConfiguracion::init()
{
    m_entorno = std::make_unique<EntornoConfiguracion>();
    QVERIFY(m_entorno->esValido());
}

void TestConfiguracion::cleanup()
{
    frmVisorCrystal::cerrarAbierto();
    m_entorno.reset();
}

void TestConfiguracion::sembrarConfig(const QString& arq1Nom)
{
    m_entorno->ejecutar(InsertarConfig, {{QStringLiteral(":Arq1Nom"), arq1Nom}});
}

QVariant TestConfiguracion::columna(const QString& nombre)
{
    const platform::db::Rows filas = m_entorno->consultar(QStringLiteral("SELECT * FROM Config"));
    if (filas.size() != 1) {
        qWarning() << "Config holds" << filas.size() << "rows";
        return QStringLiteral("<%1 rows>").arg(filas.size());
    }
    return filas.first().value(nombre);
}

// ---- loading and opening ----

void TestConfiguracion::carga()
{
    const QString largo = QString(120, QLatin1Char('x'));
    sembrarConfig(largo);
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), QStringLiteral("Configuración"));
    QCOMPARE(pestana(ventana), 0);

    const std::pair<const char*, QString> esperados[] = {
        {"txt_CodArq_1", "1"},
        {"txt_CodArq_2", "2"},
        {"txt_CodArq_3", ""},
        {"txt_CodArq_4", ""},
        {"txt_Arquitecto_1", largo},
        {"txt_Arquitecto_2", "Eva Ruiz"},
        {"txt_Arquitecto_3", ""},
        {"txt_NumColegiado_1", "1234"},
        {"txt_NumColegiado_2", "567"},
        {"txt_CodSoc", "9"},
        {"txt_Sociedad", "Estudio SLP"},
        {"txt_NumRegistro", "88"},
        {"txt_NIF", "B22000000"},
        {"txt_Domicilio", "C/ Sociedad 1"},
        {"txt_CodigoPostal", "22001"},
        {"txt_Municipio", "Huesca"},
        {"txt_Provincia", "Huesca"},
        {"txt_Telefono", "974000000"},
        {"txt_Fax", "974000001"},
        {"txt_Movil", "600000000"},
        {"txt_CorreoElectronico", "estudio@correo.es"},
        {"txt_PaginaWeb", "www.estudio.es"},
        {"txt_ModuloM", "485,5"},
        {"txt_Iva", "16"},
        {"txt_Irpf", "15"},
        {"txt_UbicacionAgenciaTributaria", "Huesca"},
        {"txt_RutaBD", m_entorno->carpetaBD()},
        {"txt_RutaExcel", "/exportar/excel/"},
        {"txt_RutaPdf", "/exportar/pdf/"},
    };
    for (const auto& [nombre, valor] : esperados)
        QCOMPARE(texto(ventana, QString::fromLatin1(nombre)), valor);

    for (const char* oculta : {"txt_CodArq_1", "txt_CodArq_2", "txt_CodArq_3", "txt_CodArq_4", "txt_CodSoc",
                               "txt_PaginaWeb", "img_Validar", "lbl_Aviso", "img_Aviso"})
        QVERIFY2(control<QWidget>(ventana, QString::fromLatin1(oculta))->isHidden(), oculta);
    // Tab "Usuarios" is filled only by the pickers.
    for (const char* bloqueada : {"txt_Arquitecto_1", "txt_NumColegiado_4", "txt_Sociedad", "txt_NumRegistro",
                                  "txt_NIF", "txt_CorreoElectronico"})
        QVERIFY2(control(ventana, QString::fromLatin1(bloqueada))->isReadOnly(), bloqueada);
    QVERIFY(!control(ventana, QStringLiteral("txt_ModuloM"))->isReadOnly());
    QCOMPARE(platform::ui::lengthLimit(control(ventana, QStringLiteral("txt_UbicacionAgenciaTributaria"))), 50);
}

void TestConfiguracion::cargaSinFila()
{
    // No settings row, no spreadsheet folder: the other folders and the costs still load.
    QVERIFY(m_entorno->programa().writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_entorno->carpetaBD().toUtf8()
                                           + "\r\n[EXPORTACION]\r\nrutaPdf=/pdf/\r\n"));
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('1.1', 'VIVIENDA', 'Unifamiliar', 1.2, 0.9)"));
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se han podido cargar los datos de la configuración"));
    QWidget* ventana = m_entorno->abrirConfiguracion();
    QVERIFY(ventana);
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Aviso"));
    QCOMPARE(texto(ventana, QStringLiteral("txt_RutaBD")), m_entorno->carpetaBD());
    QCOMPARE(texto(ventana, QStringLiteral("txt_RutaExcel")), QString());
    QCOMPARE(texto(ventana, QStringLiteral("txt_RutaPdf")), QStringLiteral("/pdf/"));
    QCOMPARE(texto(ventana, QStringLiteral("txt_Iva")), QString());
    QCOMPARE(control<QTreeView>(ventana, QStringLiteral("lvw_CostesDeReferencia"))->model()->rowCount(), 1);

    // The user fills the parameters and the save creates the row.
    reemplazar(ventana, QStringLiteral("txt_ModuloM"), QStringLiteral("485"));
    reemplazar(ventana, QStringLiteral("txt_Iva"), QStringLiteral("21"));
    reemplazar(ventana, QStringLiteral("txt_Irpf"), QStringLiteral("15"));
    dialogos->expectMessage(Button::Ok, Guardada);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QCOMPARE(columna(QStringLiteral("IVA")).toInt(), 21);
    QCOMPARE(m_entorno->leerIni(QStringLiteral("BD"), QStringLiteral("ruta")), m_entorno->carpetaBD());
}

void TestConfiguracion::moduloMostrado_data()
{
    QTest::addColumn<double>("modulo");
    QTest::addColumn<QString>("mostrado");

    QTest::newRow("entero") << 485.0 << "485";
    QTest::newRow("con decimales") << 485.5 << "485,5";
    QTest::newRow("menor que uno") << 0.75 << "0,75";
}

void TestConfiguracion::moduloMostrado()
{
    QFETCH(double, modulo);
    QFETCH(QString, mostrado);
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Config (Modulo, IVA, IRPF) VALUES (:Modulo, 16, 15)"),
                        {{QStringLiteral(":Modulo"), modulo}});
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();
    QCOMPARE(texto(ventana, QStringLiteral("txt_ModuloM")), mostrado);
}

void TestConfiguracion::menuNoRecarga()
{
    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();
    control<QTabWidget>(ventana, QStringLiteral("mst_1"))->setCurrentIndex(2);
    reemplazar(ventana, QStringLiteral("txt_Iva"), QStringLiteral("7"));

    // The menu only brings the open window forward, with its tab and its edits.
    QCOMPARE(m_entorno->abrirConfiguracion(), ventana);
    QCOMPARE(pestana(ventana), 2);
    QCOMPARE(texto(ventana, QStringLiteral("txt_Iva")), QStringLiteral("7"));

    // The start-up and the exports select "Parámetros" also on an open window.
    QCOMPARE(mostrarConfiguracion(m_entorno->menu(), 1), ventana);
    QCOMPARE(pestana(ventana), 1);
    QCOMPARE(texto(ventana, QStringLiteral("txt_Iva")), QStringLiteral("7"));
}

void TestConfiguracion::arranqueAbreParametros()
{
    // An empty Config: the start-up stores the default rates and asks whether to change them.
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Yes, QStringLiteral("¿Desea cambiar estos valores asignados por defecto?"));
    frmInicio inicio;
    inicio.otraCopiaEnEjecucion = [] {
        return false;
    };
    inicio.mostrarMenu = [this] {
        m_entorno->menu();
    };
    inicio.mostrarParametros = [this] {
        mostrarConfiguracion(m_entorno->menu(), 1);
    };
    inicio.Form_Load();

    QTRY_VERIFY(m_entorno->configuracion());
    QWidget* ventana = m_entorno->configuracion();
    QCOMPARE(pestana(ventana), 1);
    QCOMPARE(texto(ventana, QStringLiteral("txt_Iva")), QStringLiteral("16"));
    QCOMPARE(texto(ventana, QStringLiteral("txt_Irpf")), QStringLiteral("15"));
}

// ---- save ----

void TestConfiguracion::guardarCadaPestana()
{
    sembrarConfig();
    m_entorno->ejecutar(QStringLiteral(
        "INSERT INTO OTROS (Categoria, esS, NumColegiado, Nombre_Cli, Ape_Cli, NIF, \"Dirección_Cli\", cp, "
        "Municipio_Cli, Provincia_Cli, Tfno_Cli, Fax_Cli, TelMovil, Correo_Cli) VALUES ('ARQUITECTO', 0, 1234, "
        "'Luis', 'Pérez', '12345678Z', 'C/ Arquitecto 1', '22002', 'Jaca', 'Huesca', '974111111', NULL, "
        "'611111111', 'luis@correo.es')"));
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();

    // Tab "Usuarios": architect 2 handed back by the pick list, the company cleared, which brings
    // architect 1's contact data back.
    control(ventana, QStringLiteral("txt_CodArq_2"))->setText(QStringLiteral("7"));
    control(ventana, QStringLiteral("txt_Arquitecto_2"))->setText(QStringLiteral("Ana Gómez"));
    control(ventana, QStringLiteral("txt_NumColegiado_2"))->setText(QStringLiteral("321"));
    pulsar(ventana, QStringLiteral("img_Borrar_4"));
    QCOMPARE(texto(ventana, QStringLiteral("txt_Domicilio")), QStringLiteral("C/ Arquitecto 1"));
    // Tab "Parámetros".
    reemplazar(ventana, QStringLiteral("txt_ModuloM"), QStringLiteral("512.25"));
    reemplazar(ventana, QStringLiteral("txt_Iva"), QStringLiteral("21"));
    reemplazar(ventana, QStringLiteral("txt_Irpf"), QStringLiteral("7"));
    reemplazar(ventana, QStringLiteral("txt_UbicacionAgenciaTributaria"), QStringLiteral("Jaca"));

    dialogos->expectMessage(Button::Ok, Guardada);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Información"));
    QVERIFY(!m_entorno->configuracion());

    const platform::db::Rows filas = m_entorno->consultar(QStringLiteral("SELECT * FROM Config"));
    QCOMPARE(filas.size(), 1);
    const platform::db::Row& fila = filas.first();
    const std::pair<const char*, QVariant> esperados[] = {
        {"CodArq1", 1},
        {"CodArq2", 7},
        {"CodArq3", QVariant()},
        {"CodArq4", QVariant()},
        {"Arq1Nom", "Luis Pérez"},
        {"Arq2Nom", "Ana Gómez"},
        {"Arq3Nom", ""},
        {"Arq4Nom", ""},
        {"Arq1Col", "1234"},
        {"Arq2Col", "321"},
        {"Arq3Col", ""},
        {"Arq4Col", ""},
        {"CodSoc", QVariant()},
        {"SocNom", ""},
        {"SocReg", ""},
        {"NIF", "12345678Z"},
        {"Domicilio", "C/ Arquitecto 1"},
        {"CP", "22002"},
        {"Municipio", "Jaca"},
        {"Provincia", "Huesca"},
        {"Telefono", "974111111"},
        {"Fax", ""},
        {"TfnMovil", "611111111"},
        {"CorreoElectronico", "luis@correo.es"},
        {"PaginaWeb", "www.estudio.es"},
        {"Modulo", 512.25},
        {"IVA", 21},
        {"IRPF", 7},
        {"AgenciaTributaria", "Jaca"},
    };
    QCOMPARE(fila.count(), int(std::size(esperados)));
    for (const auto& [nombre, valor] : esperados) {
        const QVariant guardado = fila.value(QString::fromLatin1(nombre));
        QVERIFY2(guardado.isValid() == valor.isValid(), nombre);
        if (valor.isValid())
            QCOMPARE(guardado.toString(), valor.toString());
    }
    QCOMPARE(m_entorno->leerIni(QStringLiteral("BD"), QStringLiteral("ruta")), m_entorno->carpetaBD());

    // The next opening shows what was stored.
    ventana = m_entorno->abrirConfiguracion();
    QCOMPARE(texto(ventana, QStringLiteral("txt_ModuloM")), QStringLiteral("512,25"));
    QCOMPARE(texto(ventana, QStringLiteral("txt_Arquitecto_2")), QStringLiteral("Ana Gómez"));
    QCOMPARE(texto(ventana, QStringLiteral("txt_CodSoc")), QString());
}

void TestConfiguracion::guardarTrasCambiosDeOtroPuesto_data()
{
    QTest::addColumn<Button>("respuesta");

    QTest::newRow("Sí: the window's values replace the other's") << Button::Yes;
    QTest::newRow("No: nothing stored, the window keeps what was typed") << Button::No;
}

void TestConfiguracion::guardarTrasCambiosDeOtroPuesto()
{
    QFETCH(Button, respuesta);
    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();
    const QString fax = texto(ventana, QStringLiteral("txt_Fax"));
    // Another workstation stores a new fax number while this window is open.
    m_entorno->ejecutar(QStringLiteral("UPDATE Config SET Fax = 'otro fax'"));
    reemplazar(ventana, QStringLiteral("txt_ModuloM"), QStringLiteral("500"));

    dialogos->expectMessage(respuesta, QStringLiteral("Otro usuario ha modificado este registro"));
    if (respuesta == Button::Yes)
        dialogos->expectMessage(Button::Ok, Guardada);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().first().defaultButton, Button::No);
    if (respuesta == Button::Yes) {
        QCOMPARE(columna(QStringLiteral("Modulo")).toDouble(), 500.0);
        QCOMPARE(columna(QStringLiteral("Fax")).toString(), fax);
        QVERIFY(!m_entorno->configuracion());
    } else {
        QCOMPARE(columna(QStringLiteral("Modulo")).toDouble(), 485.5);
        QCOMPARE(columna(QStringLiteral("Fax")).toString(), QStringLiteral("otro fax"));
        QCOMPARE(m_entorno->configuracion(), ventana);
        QCOMPARE(texto(ventana, QStringLiteral("txt_ModuloM")), QStringLiteral("500"));
    }
}

void TestConfiguracion::guardarVacios()
{
    // No database folder in "inicio.ini": the save must not write an empty one.
    QVERIFY(m_entorno->programa().writeIni("[Opciones]\r\ninicio=1\r\n"));
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (16, 15)"));
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();
    reemplazar(ventana, QStringLiteral("txt_ModuloM"), QStringLiteral("485"));
    dialogos->expectMessage(Button::Ok, Guardada);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));

    for (const char* codigo : {"CodArq1", "CodArq2", "CodArq3", "CodArq4", "CodSoc"})
        QVERIFY2(!columna(QString::fromLatin1(codigo)).isValid(), codigo);
    for (const char* textoVacio : {"Arq1Nom", "Arq4Col", "SocNom", "NIF", "PaginaWeb", "AgenciaTributaria"}) {
        const QVariant valor = columna(QString::fromLatin1(textoVacio));
        QVERIFY2(valor.isValid(), textoVacio);
        QCOMPARE(valor.toString(), QString());
    }
    QCOMPARE(columna(QStringLiteral("Modulo")).toDouble(), 485.0);
    QFile ini(m_entorno->programa().iniPath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(!ini.readAll().contains("ruta"));
}

void TestConfiguracion::guardarFallido()
{
    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();
    // The new row is refused after the old one has been deleted inside the transaction.
    m_entorno->ejecutar(
        QStringLiteral("CREATE TRIGGER rechazar BEFORE INSERT ON Config BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
    reemplazar(ventana, QStringLiteral("txt_Iva"), QStringLiteral("21"));
    const QString ruta = m_entorno->leerIni(QStringLiteral("BD"), QStringLiteral("ruta"));

    dialogos->expectMessage(Button::Ok, ErrorRegistrado);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->shown().last().text.contains(QStringLiteral("Procedimiento: cmd_Guardar_Click")));
    QCOMPARE(columna(QStringLiteral("IVA")).toInt(), 16);
    QCOMPARE(columna(QStringLiteral("SocNom")).toString(), QStringLiteral("Estudio SLP"));
    QCOMPARE(m_entorno->leerIni(QStringLiteral("BD"), QStringLiteral("ruta")), ruta);
    // The window stays open with what the user typed.
    QCOMPARE(m_entorno->configuracion(), ventana);
    QCOMPARE(texto(ventana, QStringLiteral("txt_Iva")), QStringLiteral("21"));

    dialogos->expectMessage(Button::No, PreguntaCambios);
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QVERIFY(!m_entorno->configuracion());
}

void TestConfiguracion::guardarSinPoderEscribirIni()
{
    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();
    // A folder where "inicio.ini" was cannot be written over.
    QVERIFY(QFile::remove(m_entorno->programa().iniPath()));
    QVERIFY(QDir().mkdir(m_entorno->programa().iniPath()));
    reemplazar(ventana, QStringLiteral("txt_Iva"), QStringLiteral("21"));

    dialogos->expectMessage(Button::Ok, NoEscrito);
    dialogos->expectMessage(Button::Ok, Guardada);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Aviso"));
    QCOMPARE(columna(QStringLiteral("IVA")).toInt(), 21);
    QVERIFY(!m_entorno->configuracion());
    QCOMPARE(m_entorno->terminaciones(), 0);
}

void TestConfiguracion::validacion_data()
{
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("nombres");
    QTest::addColumn<QStringList>("parametros");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<int>("pestanaEsperada");
    QTest::addColumn<QString>("foco");

    const QStringList sinCodigos {"", "", "", ""};
    const QStringList sinNombres {"", "", "", ""};
    const QStringList parametros {"485", "16", "15"};
    const QString repetido = QStringLiteral("No se puede incluir dos veces al arquitecto %1.\n"
                                            "Por favor, elimine los arquitectos repetidos");
    QTest::newRow("arquitecto 1 repetido en el 3")
        << QStringList {"5", "", "5", ""} << QStringList {" Ana Gil ", "", "Ana Gil", ""} << parametros
        << repetido.arg(QStringLiteral("Ana Gil")) << 0 << "";
    QTest::newRow("2 y 4 iguales con el 1 vacío")
        << QStringList {"", "6", "", " 6"} << QStringList {"", "Luis", "", "Pablo"} << parametros
        << repetido.arg(QStringLiteral("Luis")) << 0 << "";
    QTest::newRow("3 y 4 iguales") << QStringList {"1", "2", "3", "3"} << QStringList {"A", "B", "C", "D"} << parametros
                                   << repetido.arg(QStringLiteral("C")) << 0 << "";
    QTest::newRow("huecos vacíos no se repiten y falta el módulo")
        << sinCodigos << sinNombres << QStringList {"", "16", "15"}
        << "El módulo M es obligatorio.\nPor favor, escriba un valor" << 1 << "txt_ModuloM";
    QTest::newRow("módulo e IVA vacíos: sólo el módulo")
        << sinCodigos << sinNombres << QStringList {"  ", "", "15"}
        << "El módulo M es obligatorio.\nPor favor, escriba un valor" << 1 << "txt_ModuloM";
    QTest::newRow("IVA vacío") << sinCodigos << sinNombres << QStringList {"485", "", "15"}
                               << "El porcentaje de IVA es obligatorio.\nPor favor, escriba un valor" << 1 << "txt_Iva";
    QTest::newRow("IRPF vacío") << sinCodigos << sinNombres << QStringList {"485", "16", ""}
                                << "El porcentaje de IRPF es obligatorio.\nPor favor, escriba un valor" << 1
                                << "txt_Irpf";
    const QString noEsNumero = QStringLiteral("El valor '%1' no es un número válido.\n"
                                              "Por favor, escriba un número con la coma como separador decimal");
    QTest::newRow("módulo con varias comas") << sinCodigos << sinNombres << QStringList {"1,2,3", "16", "15"}
                                             << noEsNumero.arg(QStringLiteral("1,2,3")) << 1 << "txt_ModuloM";
    QTest::newRow("IRPF que no es un número") << sinCodigos << sinNombres << QStringList {"485", "16", ","}
                                              << noEsNumero.arg(QStringLiteral(",")) << 1 << "txt_Irpf";
}

void TestConfiguracion::validacion()
{
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, nombres);
    QFETCH(QStringList, parametros);
    QFETCH(QString, mensaje);
    QFETCH(int, pestanaEsperada);
    QFETCH(QString, foco);

    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();
    for (int i = 0; i < 4; ++i) {
        control(ventana, QStringLiteral("txt_CodArq_%1").arg(i + 1))->setText(codigos.at(i));
        control(ventana, QStringLiteral("txt_Arquitecto_%1").arg(i + 1))->setText(nombres.at(i));
    }
    const char* cajas[] = {"txt_ModuloM", "txt_Iva", "txt_Irpf"};
    for (int i = 0; i < 3; ++i)
        control(ventana, QString::fromLatin1(cajas[i]))->setText(parametros.at(i));
    control<QTabWidget>(ventana, QStringLiteral("mst_1"))->setCurrentIndex(2);

    dialogos->expectMessage(Button::Ok);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(dialogos->shown().first().text, mensaje);
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Aviso"));
    QCOMPARE(dialogos->shown().first().icon, platform::ui::Icon::Exclamation);
    QCOMPARE(pestana(ventana), pestanaEsperada);
    if (!foco.isEmpty())
        QCOMPARE(focoDe(ventana), foco);
    QCOMPARE(m_entorno->configuracion(), ventana);
    QCOMPARE(columna(QStringLiteral("CodArq2")).toInt(), 2);
    QCOMPARE(columna(QStringLiteral("Modulo")).toDouble(), 485.5);
}

void TestConfiguracion::teclas_data()
{
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<bool>("seleccionarTodo");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<bool>("salir");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("el punto escribe una coma") << "txt_ModuloM"
                                               << "" << false << "12.5" << false << "12,5";
    QTest::newRow("una segunda coma no entra") << "txt_ModuloM"
                                               << "" << false << "1,2.3" << false << "1,23";
    QTest::newRow("una coma sustituye el texto entero") << "txt_ModuloM"
                                                        << "7,5" << true << "," << false << ",";
    QTest::newRow("coma inicial al salir") << "txt_ModuloM"
                                           << "" << false << ",75" << true << "0,75";
    QTest::newRow("un número completo no cambia al salir") << "txt_ModuloM"
                                                           << "" << false << "7,5" << true << "7,5";
    QTest::newRow("coma final se queda") << "txt_ModuloM"
                                         << "" << false << "12," << true << "12,";
    QTest::newRow("letras y signo fuera") << "txt_ModuloM"
                                          << "" << false << "a1-b2" << false << "12";
    QTest::newRow("módulo hasta 8 caracteres") << "txt_ModuloM"
                                               << "" << false << "123456789" << false << "12345678";
    QTest::newRow("IVA sólo cifras, dos") << "txt_Iva"
                                          << "" << false << "a1,b2c3" << false << "12";
    QTest::newRow("IRPF sin punto") << "txt_Irpf"
                                    << "" << false << "1.5" << false << "15";
}

void TestConfiguracion::teclas()
{
    QFETCH(QString, caja);
    QFETCH(QString, inicial);
    QFETCH(bool, seleccionarTodo);
    QFETCH(QString, teclas);
    QFETCH(bool, salir);
    QFETCH(QString, esperado);

    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se han podido cargar"));
    QWidget* ventana = m_entorno->abrirConfiguracion();
    QLineEdit* linea = control(ventana, caja);
    linea->setText(inicial);
    if (seleccionarTodo)
        linea->selectAll();
    else
        linea->end(false);
    QTest::keyClicks(linea, teclas);
    if (salir)
        salirDe(linea);
    QCOMPARE(linea->text(), esperado);
}

void TestConfiguracion::pistaNIF()
{
    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();
    QLineEdit* nif = control(ventana, QStringLiteral("txt_NIF"));
    QLabel* aviso = control<QLabel>(ventana, QStringLiteral("lbl_Aviso"));

    QFocusEvent entrada(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(nif, &entrada);
    QVERIFY(!aviso->isHidden());
    QVERIFY(!control<QLabel>(ventana, QStringLiteral("img_Aviso"))->isHidden());
    QCOMPARE(aviso->text(), QStringLiteral("NIF del arquitecto 1 o CIF de la Sociedad (si se ha proporcionado)"));

    nif->setText(QStringLiteral("  b22000000x "));
    salirDe(nif);
    QVERIFY(aviso->isHidden());
    QCOMPARE(aviso->text(), QString());
    QCOMPARE(nif->text(), QStringLiteral("B22000000X"));
}

void TestConfiguracion::cierre_data()
{
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("nuevo");
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<bool>("cerrada");
    QTest::addColumn<QString>("municipioGuardado");

    const int sinPregunta = int(Button::None);
    QTest::newRow("sin cambios") << ""
                                 << "" << sinPregunta << true << "Huesca";
    QTest::newRow("sólo mayúsculas") << "txt_Municipio"
                                     << "HUESCA" << sinPregunta << true << "Huesca";
    QTest::newRow("código oculto no cuenta") << "txt_CodArq_3"
                                             << "44" << sinPregunta << true << "Huesca";
    QTest::newRow("blanco al final y No") << "txt_Municipio"
                                          << "Huesca " << int(Button::No) << true << "Huesca";
    QTest::newRow("devuelto por la lista y No") << "txt_Arquitecto_3"
                                                << "Pablo Sanz" << int(Button::No) << true << "Huesca";
    QTest::newRow("página web oculta cuenta") << "txt_PaginaWeb"
                                              << "otra.es" << int(Button::No) << true << "Huesca";
    QTest::newRow("cancelar") << "txt_Municipio"
                              << "Jaca" << int(Button::Cancel) << false << "Huesca";
    QTest::newRow("sí guarda y cierra") << "txt_Municipio"
                                        << "Jaca" << int(Button::Yes) << true << "Jaca";
    QTest::newRow("sí con IRPF vacío") << "txt_Irpf"
                                       << "" << int(Button::Yes) << false << "Huesca";
}

void TestConfiguracion::cierre()
{
    QFETCH(QString, caja);
    QFETCH(QString, nuevo);
    QFETCH(int, respuesta);
    QFETCH(bool, cerrada);
    QFETCH(QString, municipioGuardado);

    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();
    if (!caja.isEmpty())
        control(ventana, caja)->setText(nuevo);
    const auto contestada = Button(respuesta);
    if (contestada != Button::None)
        dialogos->expectMessage(contestada, PreguntaCambios);
    if (contestada == Button::Yes && cerrada)
        dialogos->expectMessage(Button::Ok, Guardada);
    if (contestada == Button::Yes && !cerrada)
        dialogos->expectMessage(Button::Ok, QStringLiteral("El porcentaje de IRPF es obligatorio."));
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));

    if (contestada != Button::None) {
        const platform::ui::Message& pregunta = dialogos->shown().first();
        QCOMPARE(pregunta.title, QStringLiteral("Pregunta"));
        QCOMPARE(pregunta.buttons, Buttons::YesNoCancel);
        QCOMPARE(pregunta.defaultButton, Button::Yes);
    }
    QCOMPARE(m_entorno->configuracion() == nullptr, cerrada);
    QCOMPARE(columna(QStringLiteral("Municipio")).toString(), municipioGuardado);
    if (!cerrada && contestada == Button::Yes) {
        QCOMPARE(pestana(ventana), 1);
        QCOMPARE(focoDe(ventana), QStringLiteral("txt_Irpf"));
    }
}

// ---- architects and company ----

void TestConfiguracion::buscarRechazado_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<QStringList>("nombres");

    QTest::newRow("arquitecto 2 sin el 1") << 1 << QStringList {" ", "", "", ""};
    QTest::newRow("arquitecto 3 sin el 2") << 2 << QStringList {"Ana", "", "Eva", ""};
    QTest::newRow("arquitecto 4 sin el 1") << 3 << QStringList {"", "Luis", "Eva", ""};
}

void TestConfiguracion::buscarRechazado()
{
    QFETCH(int, indice);
    QFETCH(QStringList, nombres);

    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();
    for (int i = 0; i < 4; ++i)
        control(ventana, QStringLiteral("txt_Arquitecto_%1").arg(i + 1))->setText(nombres.at(i));
    // A pick list still open from an earlier search is closed even when the search is refused.
    pulsar(ventana, QStringLiteral("img_Buscar_0"));
    QVERIFY(frmBuscarSeleccionar::abierta(ventana));

    dialogos->expectMessage(
        Button::Ok,
        QStringLiteral("Antes de incluir este arquitecto, debe completar primero los arquitectos anteriores"));
    pulsar(ventana, QStringLiteral("img_Buscar_%1").arg(indice));
    QVERIFY(!frmBuscarSeleccionar::abierta(ventana));
}

void TestConfiguracion::buscarYDevolver_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("tipoLista");
    QTest::addColumn<QString>("origen");
    QTest::addColumn<QStringList>("cajas");
    QTest::addColumn<QStringList>("esperados");

    QTest::newRow("arquitecto 1, sin sociedad")
        << 0 << "ARQUITECTOS_SIMPLE"
        << "FRMCONFIGURACION_ARQUITECTO_1"
        << QStringList {"txt_Arquitecto_1", "txt_NumColegiado_1", "txt_Domicilio", "txt_NIF"}
        << QStringList {"Luis Pérez", "1234", "C/ Arquitecto 1", "12345678Z"};
    QTest::newRow("sociedad") << 4 << "ARQUITECTOS_SOCIEDAD"
                              << "FRMCONFIGURACION_SOCIEDAD_PROFESIONAL"
                              << QStringList {"txt_Sociedad", "txt_NumRegistro", "txt_Domicilio", "txt_NIF"}
                              << QStringList {"Estudio", "88", "C/ Estudio 2", "B22111111"};
}

void TestConfiguracion::buscarYDevolver()
{
    QFETCH(int, indice);
    QFETCH(QString, tipoLista);
    QFETCH(QString, origen);
    QFETCH(QStringList, cajas);
    QFETCH(QStringList, esperados);

    m_entorno->ejecutar(QStringLiteral(
        "INSERT INTO OTROS (Categoria, esS, NumColegiado, Nombre_Cli, Ape_Cli, NIF, \"Dirección_Cli\") VALUES "
        "('ARQUITECTO', 0, 1234, 'Luis', 'Pérez', '12345678Z', 'C/ Arquitecto 1')"));
    m_entorno->ejecutar(QStringLiteral(
        "INSERT INTO OTROS (Categoria, esS, NumColegiado, Nombre_Cli, Ape_Cli, NIF, \"Dirección_Cli\") VALUES "
        "('ARQUITECTO', 1, 88, 'Estudio', NULL, 'B22111111', 'C/ Estudio 2')"));
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se han podido cargar"));
    QWidget* ventana = m_entorno->abrirConfiguracion();
    // Architect 1 and the company are never refused.
    pulsar(ventana, QStringLiteral("img_Buscar_%1").arg(indice));
    QCOMPARE(dialogos->shown().size(), 1);

    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(ventana);
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(), QStringLiteral("Buscar arquitecto"));
    QCOMPARE(lista->TipoLista, tipoLista);
    QCOMPARE(lista->Tag, QStringLiteral("SELECCIONAR_EN_CONFIGURACION"));
    QCOMPARE(lista->Origen, origen);
    QCOMPARE(int(lista->Indice), indice == 4 ? 0 : indice + 1);

    QCOMPARE(lista->lvw_Resultados->model()->rowCount(), 1);
    const QRect primera = lista->lvw_Resultados->visualRect(lista->lvw_Resultados->model()->index(0, 0));
    QTest::mouseClick(lista->lvw_Resultados->viewport(), Qt::LeftButton, {}, primera.center());
    QTest::mouseClick(lista->cmd_Seleccionar, Qt::LeftButton);
    QVERIFY(!frmBuscarSeleccionar::abierta(ventana));
    for (qsizetype i = 0; i < cajas.size(); ++i)
        QCOMPARE(texto(ventana, cajas.at(i)), esperados.at(i));
    QVERIFY(!texto(ventana, indice == 4 ? QStringLiteral("txt_CodSoc") : QStringLiteral("txt_CodArq_1")).isEmpty());

    // What the pick list wrote is an unsaved change.
    dialogos->expectMessage(Button::No, PreguntaCambios);
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QVERIFY(!m_entorno->configuracion());
}

void TestConfiguracion::borrar_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<bool>("conSociedad");
    QTest::addColumn<bool>("arquitectoEnOtros");
    QTest::addColumn<QString>("arquitecto1");
    QTest::addColumn<QString>("domicilio");
    QTest::addColumn<QStringList>("nombresDespues");

    const QStringList todos {"Luis Pérez", "Eva Ruiz", "Pablo Sanz", "Rosa Gil"};
    QTest::newRow("arquitecto 1 con sociedad guarda el contacto")
        << 0 << true << true << "Luis Pérez"
        << "C/ Sociedad 1" << QStringList {"", "Eva Ruiz", "Pablo Sanz", "Rosa Gil"};
    QTest::newRow("arquitecto 1 sin sociedad vacía el contacto")
        << 0 << false << true << "Luis Pérez"
        << "" << QStringList {"", "Eva Ruiz", "Pablo Sanz", "Rosa Gil"};
    QTest::newRow("arquitecto 2 deja el 3 y el 4")
        << 1 << true << true << "Luis Pérez"
        << "C/ Sociedad 1" << QStringList {"Luis Pérez", "", "Pablo Sanz", "Rosa Gil"};
    QTest::newRow("sociedad trae el contacto del arquitecto 1") << 4 << true << true << "Luis Pérez"
                                                                << "C/ Arquitecto 1" << todos;
    QTest::newRow("sociedad con el arquitecto 1 ya borrado") << 4 << true << false << "Luis Pérez"
                                                             << "" << todos;
    QTest::newRow("sociedad sin arquitecto 1") << 4 << true << true << ""
                                               << "" << QStringList {"", "Eva Ruiz", "Pablo Sanz", "Rosa Gil"};
}

void TestConfiguracion::borrar()
{
    QFETCH(int, indice);
    QFETCH(bool, conSociedad);
    QFETCH(bool, arquitectoEnOtros);
    QFETCH(QString, arquitecto1);
    QFETCH(QString, domicilio);
    QFETCH(QStringList, nombresDespues);

    sembrarConfig();
    // A company with the same number must not be taken for architect 1.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO OTROS (Categoria, esS, NumColegiado, \"Dirección_Cli\") "
                                       "VALUES ('ARQUITECTO', 1, 1234, 'C/ Otra sociedad')"));
    if (arquitectoEnOtros)
        m_entorno->ejecutar(QStringLiteral("INSERT INTO OTROS (Categoria, esS, NumColegiado, \"Dirección_Cli\", NIF) "
                                           "VALUES ('Arquitecto', 0, 1234, 'C/ Arquitecto 1', NULL)"));
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();
    const QStringList antes {arquitecto1, "Eva Ruiz", "Pablo Sanz", "Rosa Gil"};
    for (int i = 0; i < 4; ++i) {
        control(ventana, QStringLiteral("txt_Arquitecto_%1").arg(i + 1))->setText(antes.at(i));
        control(ventana, QStringLiteral("txt_CodArq_%1").arg(i + 1))->setText(QString::number(i + 1));
    }
    if (!conSociedad)
        control(ventana, QStringLiteral("txt_Sociedad"))->clear();

    pulsar(ventana, QStringLiteral("img_Borrar_%1").arg(indice));
    QCOMPARE(texto(ventana, QStringLiteral("txt_Domicilio")), domicilio);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(texto(ventana, QStringLiteral("txt_Arquitecto_%1").arg(i + 1)), nombresDespues.at(i));
    if (indice < 4) {
        QCOMPARE(texto(ventana, QStringLiteral("txt_CodArq_%1").arg(indice + 1)), QString());
        QCOMPARE(texto(ventana, QStringLiteral("txt_NumColegiado_%1").arg(indice + 1)), QString());
    } else {
        for (const char* vacia : {"txt_Sociedad", "txt_NumRegistro", "txt_CodSoc"})
            QCOMPARE(texto(ventana, QString::fromLatin1(vacia)), QString());
        // A Null column of OTROS gives an empty box.
        QCOMPARE(texto(ventana, QStringLiteral("txt_NIF")), QString());
    }
    // Nothing is stored before the save.
    QCOMPARE(columna(QStringLiteral("Domicilio")).toString(), QStringLiteral("C/ Sociedad 1"));
}

// ---- folders ----

void TestConfiguracion::carpetaExportacion_data()
{
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("indicacion");

    QTest::newRow("hojas de cálculo")
        << "cmd_CambiarRutaExcel"
        << "txt_RutaExcel"
        << "rutaExcel"
        << "Por favor, seleccione el directorio en el que se exportarán los documentos Excel";
    QTest::newRow("PDF") << "cmd_CambiarRutaPDF"
                         << "txt_RutaPdf"
                         << "rutaPdf"
                         << "Por favor, seleccione el directorio en el que se exportarán los documentos PDF";
}

void TestConfiguracion::carpetaExportacion()
{
    QFETCH(QString, boton);
    QFETCH(QString, caja);
    QFETCH(QString, clave);
    QFETCH(QString, indicacion);

    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();
    const QString antes = texto(ventana, caja);

    dialogos->expectFolder(QString(), indicacion);
    pulsar(ventana, boton);
    QCOMPARE(texto(ventana, caja), antes);
    QCOMPARE(m_entorno->leerIni(QStringLiteral("EXPORTACION"), clave), antes);

    dialogos->expectFolder(QStringLiteral("/datos/listados"), indicacion);
    pulsar(ventana, boton);
    QCOMPARE(texto(ventana, caja), QStringLiteral("/datos/listados/"));
    QCOMPARE(m_entorno->leerIni(QStringLiteral("EXPORTACION"), clave), QStringLiteral("/datos/listados/"));
    QCOMPARE(dialogos->shown().size(), 0);

    // A folder is no unsaved change, and closing without saving keeps it.
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QVERIFY(!m_entorno->configuracion());
    QCOMPARE(m_entorno->leerIni(QStringLiteral("EXPORTACION"), clave), QStringLiteral("/datos/listados/"));
}

void TestConfiguracion::carpetaExportacionSinEscribir()
{
    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();
    QVERIFY(QFile::remove(m_entorno->programa().iniPath()));
    QVERIFY(QDir().mkdir(m_entorno->programa().iniPath()));

    dialogos->expectFolder(QStringLiteral("/datos/listados"));
    dialogos->expectMessage(Button::Ok, NoEscrito);
    pulsar(ventana, QStringLiteral("cmd_CambiarRutaExcel"));
    QCOMPARE(texto(ventana, QStringLiteral("txt_RutaExcel")), QStringLiteral("/exportar/excel/"));
}

void TestConfiguracion::cambioBaseDatos_data()
{
    QTest::addColumn<bool>("continuar");
    // "" cancels the picker; "vacia" is a folder without the database; "otra" one with it.
    QTest::addColumn<QString>("eleccion");
    QTest::addColumn<QString>("mensajeFinal");
    QTest::addColumn<bool>("cambiada");

    QTest::newRow("no continuar") << false << ""
                                  << "" << false;
    QTest::newRow("selector cancelado") << true << ""
                                        << "" << false;
    QTest::newRow("carpeta sin la base de datos")
        << true << "vacia"
        << "La carpeta seleccionada no contiene la base de datos del programa" << false;
    QTest::newRow("carpeta con la base de datos") << true << "otra" << BDCambiada << true;
}

void TestConfiguracion::cambioBaseDatos()
{
    QFETCH(bool, continuar);
    QFETCH(QString, eleccion);
    QFETCH(QString, mensajeFinal);
    QFETCH(bool, cambiada);

    sembrarConfig();
    QTemporaryDir otra;
    QVERIFY(otra.isValid());
    if (eleccion == QLatin1String("otra"))
        QVERIFY(QFile::copy(m_entorno->baseDatos(), otra.filePath(QStringLiteral("Usuarios.qst"))));
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();
    // Only the main window and this one are open.
    dialogos->expectMessage(continuar ? Button::Yes : Button::No, PreguntaBD);
    if (continuar)
        dialogos->expectFolder(eleccion.isEmpty() ? QString() : otra.path(),
                               QStringLiteral("Por favor, seleccione el directorio en el que se encuentra la base "
                                              "de datos a emplear"));
    if (!mensajeFinal.isEmpty())
        dialogos->expectMessage(Button::Ok, mensajeFinal);
    pulsar(ventana, QStringLiteral("cmd_Cambiar"));

    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Pregunta"));
    const QString nueva = otra.path() + QLatin1Char('/');
    const QString esperada = cambiada ? nueva : m_entorno->carpetaBD();
    QCOMPARE(m_entorno->leerIni(QStringLiteral("BD"), QStringLiteral("ruta")), esperada);
    QCOMPARE(texto(ventana, QStringLiteral("txt_RutaBD")), esperada);
    QCOMPARE(m_entorno->terminaciones(), cambiada ? 1 : 0);
    if (cambiada)
        QCOMPARE(dialogos->shown().last().title, QStringLiteral("Información"));
}

void TestConfiguracion::cambioBaseDatosConVentanas_data()
{
    QTest::addColumn<QString>("otraVentana");

    QTest::newRow("ventana hija") << "hija";
    QTest::newRow("ventana hija minimizada") << "minimizada";
    QTest::newRow("ventana propia aparte") << "aparte";
    QTest::newRow("vista previa del listado") << "vista previa";
}

void TestConfiguracion::cambioBaseDatosConVentanas()
{
    QFETCH(QString, otraVentana);

    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();
    std::unique_ptr<QWidget> aparte;
    if (otraVentana == QLatin1String("vista previa")) {
        QVERIFY(testsupport::triggerAction(ventana, QStringLiteral("tlb_BotoneraImprimir_1")));
        QVERIFY(frmVisorCrystal::abierto());
    } else if (otraVentana == QLatin1String("aparte")) {
        aparte = std::make_unique<QWidget>();
        aparte->show();
    } else {
        auto hija = std::make_unique<QWidget>();
        hija->setObjectName(QStringLiteral("frmBuscar"));
        QMdiSubWindow* marco = m_entorno->menu().gestorVentanas().mostrar(std::move(hija));
        if (otraVentana == QLatin1String("minimizada"))
            marco->showMinimized();
    }

    dialogos->expectMessage(Button::Yes, PreguntaBD);
    dialogos->expectMessage(Button::Ok, VentanasAbiertas);
    pulsar(ventana, QStringLiteral("cmd_Cambiar"));
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    QCOMPARE(m_entorno->terminaciones(), 0);
    QCOMPARE(m_entorno->leerIni(QStringLiteral("BD"), QStringLiteral("ruta")), m_entorno->carpetaBD());
}

void TestConfiguracion::cambioBaseDatosSinEscribir()
{
    sembrarConfig();
    QTemporaryDir otra;
    QVERIFY(QFile::copy(m_entorno->baseDatos(), otra.filePath(QStringLiteral("Usuarios.qst"))));
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirConfiguracion();
    QVERIFY(QFile::remove(m_entorno->programa().iniPath()));
    QVERIFY(QDir().mkdir(m_entorno->programa().iniPath()));

    dialogos->expectMessage(Button::Yes, PreguntaBD);
    dialogos->expectFolder(otra.path());
    dialogos->expectMessage(Button::Ok, NoEscrito);
    pulsar(ventana, QStringLiteral("cmd_Cambiar"));
    QCOMPARE(m_entorno->terminaciones(), 0);
    QCOMPARE(texto(ventana, QStringLiteral("txt_RutaBD")), m_entorno->carpetaBD());
}

QTEST_MAIN(TestConfiguracion)
#include "tst_configuracion.moc"
