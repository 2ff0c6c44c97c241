#include "base/modFunciones.h"
#include "base/procedimiento.h"
#include "impresos/a1_b2/integracion.h"
#include "impresos/common/informeImpreso.h"
#include "impresos/common/ventanaImpreso.h"
#include "informes/frmVisorCrystal.h"
#include "lists/frmBuscar.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/modeloLista.h"
#include "platform/db/connection.h"
#include "projects/frmProyecto.h"
#include "shell/frmMenu.h"
#include "tests/support/formularios.h"
#include "tests/support/scripteddialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using namespace Qt::StringLiterals;
using platform::db::Params;
using platform::db::Row;
using platform::db::Rows;
using platform::ui::Button;
using testsupport::cerrarSinGuardar;
using testsupport::control;
using testsupport::imprimir;
using testsupport::ScopedDialogs;
using testsupport::textoDe;
using testsupport::mensajesImpreso::MensajeFallo;
using testsupport::mensajesImpreso::NoHallado;
using testsupport::mensajesImpreso::Pregunta;

namespace {

const QString SinArquitectos = u"El proyecto seleccionado no tiene arquitectos asignados."_s;
const QString ArquitectoPerdido = u"No se han podido cargar los datos del arquitecto seleccionado"_s;

// People and projects of the sheets. Architects 1 to 7 are persons, 5 a company of architects;
// 2 has no street; 20 is the practice's own company; 30 is no architect. Clients: 1 acts alone
// (esR Null), 2 acts alone (esR -1), 3 is represented. Projects: 1 with one architect, 3 with
// three, 4 with four and the own company stored between them (with a stale sheet number), 7 with
// seven rows (a company, a row without code, an architect deleted since, then four persons), 9
// with the own company alone.
const char* const Semilla = R"(
INSERT INTO Config (Municipio) VALUES ('Villanueva de la Sierra');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, Dirección_Cli, Municipio_Cli, Colegio, NumColegiado)
VALUES (1, 'Arquitecto', 0, 'Ana', 'Gil', 'C/ Sol 1', 'Toledo', 'COA Madrid', NULL),
       (2, 'ARQUITECTO', 0, 'Luis', 'Sanz', NULL, 'Cuenca', NULL, NULL),
       (3, 'ARQUITECTO', 0, 'Eva', 'Ruiz', ' C/ Luna 2 ', '  ', 'COA CLM', NULL),
       (4, 'ARQUITECTO', 0, 'Pablo', 'Mora', 'Av. Mar 5', 'Cádiz', NULL, NULL),
       (5, 'ARQUITECTO', 1, 'Estudio Norte SLP', '', 'C/ Norte 9', 'Ávila', NULL, 77),
       (6, 'ARQUITECTO', 0, 'Rosa', 'Vega', 'C/ Río 3', 'Soria', NULL, NULL),
       (7, 'ARQUITECTO', 0, 'Juan', 'Paz', 'C/ Paz 7', 'Teruel', NULL, NULL),
       (20, 'ARQUITECTO', 1, 'Arquitectos Asociados SLP', '', '  C/ Mayor 10  ', 'Toledo', NULL, 4321),
       (30, 'CONSTRUCTOR', 0, 'Obras', 'Sur', NULL, NULL, NULL, NULL);
INSERT INTO CLIENTES (Codigo_Cli, esR, Nombre_Cli, Ape_Cli, NIF, Dirección_Cli, Municipio_Cli, Provincia_Cli, cp,
    Tfno_Cli, Correo_Cli)
VALUES (1, NULL, 'Promociones', 'Sur SA', 'A45000001', 'C/ Sur 1', 'Toledo', 'Toledo', '45001', '925000000', NULL),
       (2, -1, 'Marta', 'López', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
       (3, 1, 'Inmobiliaria', 'Centro SL', 'B16000002', 'C/ Centro 4', 'Cuenca', 'Cuenca', '16001', NULL, 'c@c.es');
INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, Dirección_Cli, Representacion)
VALUES (1, 'Luis', 'Gómez', '12345678Z', 'C/ Olmo 8', 'Administrador'),
       (2, NULL, NULL, '87654321X', NULL, NULL);
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, PRYF1, PRYF2, PRYF3, PRYF4,
    Codigo_Cliente, Codigo_Representante, ARQREG, ARQSOC)
VALUES (1, 'Vivienda unifamiliar', 'C/ Alta 1', 'Toledo', 'Toledo', 1, 0, NULL, 1, 1, NULL, NULL, NULL),
       (3, 'Nave industrial', NULL, 'Cuenca', 'Cuenca', 0, 1, 0, 0, 3, 1, 20, 'Sociedad antigua'),
       (4, 'Local comercial', 'Plaza 2', NULL, NULL, NULL, NULL, NULL, NULL, 2, NULL, 99, NULL),
       (7, 'Edificio de viviendas', 'C/ Baja 7', 'Ávila', 'Ávila', 1, 1, 1, 1, 3, 2, 20, NULL),
       (9, 'Sin arquitectos', NULL, NULL, NULL, 0, 0, 0, 0, NULL, NULL, NULL, NULL);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, PerteneceSociedad, EsPropiaSociedad, NumImpreso)
VALUES (1, 1, '1001', '100,00', 0, 0, NULL),
       (3, 2, '1002', '50,00', 1, 0, NULL),
       (3, 3, NULL, '25,00', NULL, 0, NULL),
       (3, 5, 'S-77', '25,00', 0, 0, NULL),
       (4, 1, '1001', '25,00', 0, 0, NULL),
       (4, 20, NULL, NULL, NULL, 1, 1),
       (4, 2, '1002', '25,00', 0, 0, NULL),
       (4, 3, '1003', '25,00', 0, 0, NULL),
       (4, 4, '1004', '25,00', 0, 0, NULL),
       (7, 5, 'S-77', '10,00', 0, 0, NULL),
       (7, NULL, '0000', '10,00', 0, 0, NULL),
       (7, 99, '9999', '10,00', 0, 0, NULL),
       (7, 2, '1002', '10,00', 1, 0, NULL),
       (7, 6, '1006', '20,00', 1, 0, NULL),
       (7, 7, '1007', '20,00', 0, 0, NULL),
       (7, 1, '1001', '20,00', 0, 0, NULL),
       (9, 20, NULL, NULL, NULL, 1, NULL);
INSERT INTO datosA1B2 (Clave, PRYCOD, PRYNOM, OBS1SI, OBS1NO, OBS2SI, OBS2NO, CONDICIONES, LUGAR_A1, FECHA_A1,
    LUGAR_B2, FECHA_B2, TIPODOC)
VALUES (1, 3, 'Nave industrial', 'X', '', '', 'X', 'Pago a 30 días', 'Toledo', '2 de enero de 2025', '', '', 'A1'),
       (2, 4, 'Local comercial', 'X', '', 'X', '', 'De un A1 migrado', '', '', 'Cuenca', '3 de enero de 2025', 'B2');
)";

} // namespace

class TestImpresosA1B2 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void alta_valoresPropuestos_data();
    void alta_valoresPropuestos();
    void validacion_data();
    void validacion();
    void limites_data();
    void limites();

    void imprimir_hojas_data();
    void imprimir_hojas();
    void imprimir_bloques_data();
    void imprimir_bloques();
    void imprimir_proyectoBorrado();
    void reabrirYReimprimir_data();
    void reabrirYReimprimir();
    void cargar_filaBorrada_data();
    void cargar_filaBorrada();
    void imprimir_filaBorradaSigueImprimiendo();
    void fallo_noCambiaNada_data();
    void fallo_noCambiaNada();

    void cierre_cambios_data();
    void cierre_cambios();
    void cierre_siConFalloQuedaAbierta();

    void listas_separanA1yB2();
    void listas_borranUnaFila();
    void seleccionarProyecto_data();
    void seleccionarProyecto();
    void proyectoNuevo_devuelto_data();
    void proyectoNuevo_devuelto();
    void devolucion_ventanaCerradaNoHaceNada();
    void ventanaConservadaPorCancelar_data();
    void ventanaConservadaPorCancelar();

    void modelos_data();
    void modelos();

private:
    VentanaImpreso* nuevaCon(const QString& formulario, const QString& proyecto);
    void compararConReferencia(const QString& nombre, const QString& obtenido);

    std::unique_ptr<testsupport::EntornoFormularios> m_entorno;
};

void TestImpresosA1B2::init()
{
    m_entorno = std::make_unique<testsupport::EntornoFormularios>(Semilla, integrarImpresosA1B2);
}

void TestImpresosA1B2::cleanup()
{
    m_entorno.reset();
}

// A new impreso of the form with a project as the pick list hands it back.
VentanaImpreso* TestImpresosA1B2::nuevaCon(const QString& formulario, const QString& proyecto)
{
    VentanaImpreso* ventana = m_entorno->abrir(formulario);
    if (!ventana)
        return nullptr;
    const Rows filas = m_entorno->baseDatos.query(u"SELECT Trabajo FROM Proyectos_A WHERE PryCod = :Codigo"_s,
                                                  {{u":Codigo"_s, proyecto.toInt()}});
    control<QLineEdit>(ventana, u"txt_CodProyecto"_s)->setText(proyecto);
    control<QLineEdit>(ventana, u"txt_Proyecto"_s)
        ->setText(filas.isEmpty() ? u"Borrado"_s : filas.first().text(u"Trabajo"_s));
    return ventana;
}

void TestImpresosA1B2::compararConReferencia(const QString& nombre, const QString& obtenido)
{
    testsupport::compararConReferencia(QStringLiteral(A1B2_REFERENCIAS), QStringLiteral(A1B2_SALIDAS), nombre,
                                       obtenido);
}

void TestImpresosA1B2::alta_valoresPropuestos_data()
{
    QTest::addColumn<QString>("formulario");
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
    if (!config.isEmpty())
        m_entorno->baseDatos.run(config);
    ScopedDialogs dialogos;
    QPointer<VentanaImpreso> ventana = m_entorno->abrir(formulario);
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(),
             formulario == u"A1"_s ? u"Nuevo impreso 'Comunicación de encargo profesional'"_s
                                   : u"Nuevo impreso 'Compromiso de aportar licencia municipal de obras'"_s);
    QCOMPARE(ventana->txt_Lugar->text(), lugar);
    QVERIFY(!ventana->txt_Fecha->text().isEmpty());
    QCOMPARE(ventana->txt_CodProyecto->text(), QString());
    if (formulario == u"A1"_s) {
        QVERIFY(control<QRadioButton>(ventana, u"opt_Si_GestionCobro"_s)->isChecked());
        QVERIFY(control<QRadioButton>(ventana, u"opt_Si_AutorizaEntrega"_s)->isChecked());
        QCOMPARE(control<QPlainTextEdit>(ventana, u"txt_Condiciones"_s)->toPlainText(), QString());
    }
    // The proposed values are the unchanged state: closing asks nothing.
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QTRY_VERIFY(ventana.isNull());
    QCOMPARE(dialogos->shown().size(), 0);
}

void TestImpresosA1B2::validacion_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    for (const QString& formulario : {u"A1"_s, u"B2"_s}) {
        const QByteArray f = formulario.toLatin1();
        QTest::newRow(f + ", no project") << formulario << QString() << u"Toledo"_s << u"1 de mayo"_s
                                          << u"Por favor, seleccione un proyecto"_s << u"txt_Proyecto"_s;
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
    ventana->txt_CodProyecto->setText(codigo);
    ventana->txt_Lugar->setText(lugar);
    ventana->txt_Fecha->setText(fecha);
    dialogos->expectMessage(Button::Ok, mensaje);
    imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(ventana->window()->focusWidget() ? ventana->window()->focusWidget()->objectName() : QString(), foco);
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
    vaciar();
    caja->setFocus();
    QTest::keyClicks(caja, QString(limite + 5, u'a'));
    QCOMPARE(texto().size(), limite);

    vaciar();
    QGuiApplication::clipboard()->setText(QString(limite + 5, u'b'));
    QTest::keySequence(caja, QKeySequence::Paste);
    QCOMPARE(texto(), QString(limite, u'b'));
    if (qobject_cast<QPlainTextEdit*>(caja)) {
        // The limit counts whole characters, an emoji one, and never keeps half of one; line
        // breaks stay.
        vaciar();
        const QString principio = u"a\n"_s + QString(limite - 3, u'b') + u"😀"_s;
        QGuiApplication::clipboard()->setText(principio + u"😀cc"_s);
        QTest::keySequence(caja, QKeySequence::Paste);
        QCOMPARE(texto(), principio);
    }
    cerrarSinGuardar(dialogos, ventana);
}

void TestImpresosA1B2::imprimir_hojas_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("proyecto");
    QTest::addColumn<QStringList>("hojas");
    QTest::addColumn<QStringList>("domicilios");
    QTest::addColumn<QString>("numeros");
    QTest::addColumn<QStringList>("avisos");
    // Each sheet as "slot 1 | slot 2 | slot 3"; NumImpreso of the project's rows in saving order.
    QTest::newRow("A1, one architect") << u"A1"_s << u"1"_s << QStringList {u"Ana Gil|<Null>|<Null>"_s}
                                       << QStringList {u"C/ Sol 1, Toledo"_s} << u"1"_s << QStringList();
    QTest::newRow("B2, three architects, the first without street")
        << u"B2"_s << u"3"_s << QStringList {u"Luis Sanz|Eva Ruiz|Estudio Norte SLP"_s}
        << QStringList {u" C/ Luna 2 "_s} << u"1,1,1"_s << QStringList();
    QTest::newRow("A1, four architects and the own company")
        << u"A1"_s << u"4"_s << QStringList {u"Ana Gil|Luis Sanz|Eva Ruiz"_s, u"Pablo Mora|<Null>|<Null>"_s}
        << QStringList {u"C/ Sol 1, Toledo"_s, u"C/ Sol 1, Toledo"_s} << u"1,1,1,2"_s << QStringList();
    QTest::newRow("B2, seven rows with a company, no code and a deleted architect")
        << u"B2"_s << u"7"_s
        << QStringList {u"Estudio Norte SLP|<Null>|<Null>"_s, u"Luis Sanz|Rosa Vega|Juan Paz"_s,
                        u"Ana Gil|<Null>|<Null>"_s}
        << QStringList {u"<Null>"_s, u"C/ Río 3, Soria"_s, u"C/ Río 3, Soria"_s} << u"1,1,1,2,2,2,3"_s
        << QStringList {ArquitectoPerdido};
    QTest::newRow("A1, the own company alone")
        << u"A1"_s << u"9"_s << QStringList() << QStringList() << QString() << QStringList {SinArquitectos};
}

// Printing a new impreso: the history row, one print row per sheet of three architects and the
// sheet numbers, then the preview, the window closed and its list reopened.
void TestImpresosA1B2::imprimir_hojas()
{
    QFETCH(QString, formulario);
    QFETCH(QString, proyecto);
    QFETCH(QStringList, hojas);
    QFETCH(QStringList, domicilios);
    QFETCH(QString, numeros);
    QFETCH(QStringList, avisos);
    ScopedDialogs dialogos;
    QPointer<VentanaImpreso> ventana = nuevaCon(formulario, proyecto);
    QVERIFY(ventana);
    for (const QString& aviso : avisos)
        dialogos->expectMessage(Button::Ok, aviso);
    imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), avisos.size());

    const Rows historico = m_entorno->baseDatos.query(u"SELECT * FROM datosA1B2 WHERE Clave > 2"_s);
    QCOMPARE(historico.size(), 1);
    QCOMPARE(historico.first().text(u"TIPODOC"_s), formulario);
    QCOMPARE(historico.first().value(u"PRYCOD"_s).toInt(), proyecto.toInt());

    const Rows filas = m_entorno->baseDatos.query(u"SELECT * FROM A1B2"_s);
    QStringList obtenidas;
    QStringList domiciliosObtenidos;
    for (const Row& fila : filas) {
        obtenidas.append(textoDe(fila.value(u"ARQ1NOM"_s)) + u'|' + textoDe(fila.value(u"ARQ2NOM"_s)) + u'|'
                         + textoDe(fila.value(u"ARQ3NOM"_s)));
        domiciliosObtenidos.append(textoDe(fila.value(u"ARQ1DOM"_s)));
    }
    QCOMPARE(obtenidas, hojas);
    QCOMPARE(domiciliosObtenidos, domicilios);
    QStringList numerosObtenidos;
    for (const Row& fila : m_entorno->baseDatos.query(
             u"SELECT NumImpreso FROM Arquitectos_Proyecto WHERE PryCod = :P AND EsPropiaSociedad = 0 ORDER BY Id"_s,
             {{u":P"_s, proyecto.toInt()}}))
        numerosObtenidos.append(textoDe(fila.value(u"NumImpreso"_s)));
    QCOMPARE(numerosObtenidos.join(u','), numeros);
    // The own company keeps what it held.
    const Rows propia = m_entorno->baseDatos.query(
        u"SELECT NumImpreso FROM Arquitectos_Proyecto WHERE PryCod = 4 AND EsPropiaSociedad = 1"_s);
    QCOMPARE(propia.first().value(u"NumImpreso"_s).toInt(), 1);

    // The preview shows this print's sheets; the window gives way to its list.
    frmVisorCrystal* vista = frmVisorCrystal::abierto();
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(),
             formulario == u"A1"_s ? u"Comunicación de encargo profesional"_s
                                   : u"Compromiso de aportar licencia municipal de obras"_s);
    QCOMPARE(vista->pageModel().pages.size(), std::max<qsizetype>(1, hojas.size()));
    QTRY_VERIFY(ventana.isNull());
    frmBuscar* lista = m_entorno->lista();
    QVERIFY(lista);
    QCOMPARE(lista->TipoImpreso, formulario);
    QVERIFY(!modFunciones::conexion().isOpen());
}

void TestImpresosA1B2::imprimir_bloques_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("proyecto");
    QTest::addColumn<QStringList>("columnas");
    QTest::addColumn<QStringList>("valores");
    const QStringList bloques {u"CLINOM"_s,
                               u"CLIEMAIL"_s,
                               u"REPNOM"_s,
                               u"REPNIF"_s,
                               u"REPEMAIL"_s,
                               u"TIPOREP"_s,
                               u"REPRES"_s,
                               u"REPRESNO"_s,
                               u"HAYSOC"_s,
                               u"ARQSOC"_s,
                               u"ARQREG"_s,
                               u"SOCDOM"_s,
                               u"PRYF1"_s,
                               u"PRYF3"_s,
                               u"PRYDOM"_s,
                               u"ARQ1PERTENECE_SOC"_s,
                               u"ARQ2PERTENECE_SOC"_s,
                               u"ARQ2COL"_s};
    QTest::newRow("A1, a client alone, no company")
        << u"A1"_s << u"1"_s << bloques << QStringList {u"<Null>"_s,    u"<Null>"_s, u"Promociones Sur SA"_s,
                                                        u"A45000001"_s, QString(),   u"<Null>"_s,
                                                        QString(),      u"X"_s,      QString(),
                                                        u"<Null>"_s,    u"<Null>"_s, u"<Null>"_s,
                                                        u"X"_s,         QString(),   u"C/ Alta 1"_s,
                                                        QString(),      u"<Null>"_s, u"<Null>"_s};
    QTest::newRow("A1, a represented client, the company found") << u"A1"_s << u"3"_s << bloques
                                                                 << QStringList {u"Inmobiliaria Centro SL"_s,
                                                                                 u"c@c.es"_s,
                                                                                 u"Luis Gómez"_s,
                                                                                 u"12345678Z"_s,
                                                                                 QString(),
                                                                                 u"Administrador"_s,
                                                                                 u"X"_s,
                                                                                 QString(),
                                                                                 u"X"_s,
                                                                                 u"Arquitectos Asociados SLP"_s,
                                                                                 u"4321"_s,
                                                                                 u"C/ Mayor 10, Toledo"_s,
                                                                                 QString(),
                                                                                 QString(),
                                                                                 u"<Null>"_s,
                                                                                 u"X"_s,
                                                                                 u"<Null>"_s,
                                                                                 QString()};
    QTest::newRow("B2 keeps the project's ARQSOC")
        << u"B2"_s << u"3"_s << QStringList {u"ARQSOC"_s, u"HAYSOC"_s, u"ARQREG"_s, u"OBS1SI"_s, u"CONDICIONES"_s}
        << QStringList {u"Sociedad antigua"_s, u"X"_s, u"4321"_s, u"<Null>"_s, u"<Null>"_s};
    QTest::newRow("B2, a Null ARQSOC stays Null, a nameless representative")
        << u"B2"_s << u"7"_s
        << QStringList {u"ARQSOC"_s, u"REPNOM"_s, u"REPNIF"_s, u"REPRES"_s, u"REPRESNO"_s, u"TIPOREP"_s}
        << QStringList {u"<Null>"_s, QString(), u"87654321X"_s, QString(), u"X"_s, QString()};
    QTest::newRow("A1, a client with esR -1, a company that is gone")
        << u"A1"_s << u"4"_s
        << QStringList {u"REPNOM"_s, u"REPRESNO"_s, u"CLINOM"_s, u"HAYSOC"_s, u"ARQSOC"_s, u"SOCDOM"_s}
        << QStringList {u"Marta López"_s, u"X"_s, u"<Null>"_s, u"<Null>"_s, u"<Null>"_s, u"<Null>"_s};
}

// The shared blocks of the first sheet as each form prints them: Null where a block is left
// unset, empty text where a value is missing.
void TestImpresosA1B2::imprimir_bloques()
{
    QFETCH(QString, formulario);
    QFETCH(QString, proyecto);
    QFETCH(QStringList, columnas);
    QFETCH(QStringList, valores);
    ScopedDialogs dialogos;
    if (proyecto == u"7"_s)
        dialogos->expectMessage(Button::Ok, ArquitectoPerdido);
    VentanaImpreso* ventana = nuevaCon(formulario, proyecto);
    QVERIFY(ventana);
    imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    const Rows filas = m_entorno->baseDatos.query(u"SELECT * FROM A1B2"_s);
    QVERIFY(!filas.isEmpty());
    QStringList obtenidos;
    for (const QString& columna : columnas)
        obtenidos.append(textoDe(filas.first().value(columna)));
    QCOMPARE(obtenidos, valores);
    // Every sheet carries the same blocks; only the architects differ.
    for (const Row& fila : filas) {
        for (const QString& columna : columnas) {
            if (!columna.startsWith(u"ARQ"_s) || columna == u"ARQSOC"_s || columna == u"ARQREG"_s)
                QCOMPARE(textoDe(fila.value(columna)), textoDe(filas.first().value(columna)));
        }
    }
}

void TestImpresosA1B2::imprimir_proyectoBorrado()
{
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = nuevaCon(u"A1"_s, u"4"_s);
    QVERIFY(ventana);
    // Deleted from another workstation after the pick: a warning per sheet, the history row kept.
    m_entorno->baseDatos.run(u"DELETE FROM Proyectos_A WHERE PryCod = 4"_s);
    dialogos->expectMessage(Button::Ok, u"No se han podido cargar los datos del proyecto asociado al impreso"_s);
    dialogos->expectMessage(Button::Ok, u"No se han podido cargar los datos del proyecto asociado al impreso"_s);
    imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM A1B2"_s).size(), 0);
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM datosA1B2 WHERE Clave > 2"_s).size(), 1);
    QVERIFY(frmVisorCrystal::abierto());
}

void TestImpresosA1B2::reabrirYReimprimir_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<qint32>("clave");
    QTest::newRow("A1") << u"A1"_s << 1;
    QTest::newRow("B2 keeps its A1 columns") << u"B2"_s << 2;
}

void TestImpresosA1B2::reabrirYReimprimir()
{
    QFETCH(QString, formulario);
    QFETCH(qint32, clave);
    ScopedDialogs dialogos;
    QPointer<VentanaImpreso> ventana = m_entorno->abrir(formulario, clave);
    QVERIFY(ventana);
    QCOMPARE(ventana->Clave, clave);
    if (formulario == u"A1"_s) {
        QVERIFY(control<QRadioButton>(ventana, u"opt_Si_GestionCobro"_s)->isChecked());
        QVERIFY(control<QRadioButton>(ventana, u"opt_No_AutorizaEntrega"_s)->isChecked());
        QCOMPARE(control<QPlainTextEdit>(ventana, u"txt_Condiciones"_s)->toPlainText(), u"Pago a 30 días"_s);
    }
    ventana->txt_Lugar->setText(u" Cuenca "_s);
    for (int vez = 1; vez <= 2; ++vez) {
        imprimir(ventana);
        QVERIFY(dialogos->verifyAllConsumed());
        QCOMPARE(m_entorno->abierta(formulario), ventana.data());
        const Rows historico
            = m_entorno->baseDatos.query(u"SELECT * FROM datosA1B2 WHERE TIPODOC = :T"_s, {{u":T"_s, formulario}});
        QCOMPARE(historico.size(), 1);
        QCOMPARE(historico.first().value(u"Clave"_s).toInt(), clave);
        QCOMPARE(historico.first().text(formulario == u"A1"_s ? u"LUGAR_A1"_s : u"LUGAR_B2"_s), u"Cuenca"_s);
        if (formulario == u"B2"_s) {
            QCOMPARE(historico.first().text(u"CONDICIONES"_s), u"De un A1 migrado"_s);
            QCOMPARE(historico.first().text(u"OBS1SI"_s), u"X"_s);
        }
    }
    QVERIFY(frmVisorCrystal::abierto());
    // Printed means unchanged: closing asks nothing.
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QTRY_VERIFY(ventana.isNull());
}

void TestImpresosA1B2::cargar_filaBorrada_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::newRow("A1") << u"A1"_s;
    QTest::newRow("B2") << u"B2"_s;
}

void TestImpresosA1B2::cargar_filaBorrada()
{
    QFETCH(QString, formulario);
    ScopedDialogs dialogos;
    frmBuscar* lista = m_entorno->abrirLista(formulario);
    QVERIFY(lista);
    const qint32 clave = formulario == u"A1"_s ? 1 : 2;
    lista->lvw_Resultados->setCurrentIndex(
        lista->lvw_Resultados->model()->index(lista->modelo().posicion(u"K"_s + QString::number(clave)), 0));
    m_entorno->baseDatos.run(u"DELETE FROM datosA1B2"_s);
    dialogos->expectMessage(Button::Ok, u"No se han podido cargar los datos del impreso seleccionado"_s);
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    QPointer<VentanaImpreso> ventana = m_entorno->abierta(formulario);
    QVERIFY(ventana);
    QCOMPARE(ventana->txt_Lugar->text(), QString());
    QCOMPARE(ventana->txt_CodProyecto->text(), QString());
    if (formulario == u"A1"_s) {
        QVERIFY(!control<QRadioButton>(ventana, u"opt_Si_GestionCobro"_s)->isChecked());
        QVERIFY(!control<QRadioButton>(ventana, u"opt_No_GestionCobro"_s)->isChecked());
        QVERIFY(!control<QRadioButton>(ventana, u"opt_Si_AutorizaEntrega"_s)->isChecked());
    }
    // Taken as unchanged: closing asks nothing.
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QCOMPARE(dialogos->shown().size(), 1);
}

void TestImpresosA1B2::imprimir_filaBorradaSigueImprimiendo()
{
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = m_entorno->abrir(u"A1"_s, 1);
    QVERIFY(ventana);
    m_entorno->baseDatos.run(u"DELETE FROM datosA1B2"_s);
    dialogos->expectMessage(Button::Ok, NoHallado);
    imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM datosA1B2"_s).size(), 0);
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM A1B2"_s).size(), 1);
    QVERIFY(frmVisorCrystal::abierto());
}

void TestImpresosA1B2::fallo_noCambiaNada_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("disparador");
    QTest::addColumn<QString>("procedimiento");
    QTest::newRow("A1, history row refused") << u"A1"_s << u"INSERT ON datosA1B2"_s << u"guardarDatosHistorico"_s;
    QTest::newRow("B2, history row refused") << u"B2"_s << u"INSERT ON datosA1B2"_s << u"guardarDatosHistorico"_s;
    QTest::newRow("A1, sheet 2 refused") << u"A1"_s << u"INSERT ON A1B2 WHEN (SELECT COUNT(*) FROM A1B2) >= 1"_s
                                         << u"guardarDatosTemporal"_s;
    QTest::newRow("B2, sheet 2 refused") << u"B2"_s << u"INSERT ON A1B2 WHEN (SELECT COUNT(*) FROM A1B2) >= 1"_s
                                         << u"guardarDatosTemporal"_s;
}

// A real failure anywhere in a print leaves the database as it was, sheet numbers included, and
// the window open with what the user typed.
void TestImpresosA1B2::fallo_noCambiaNada()
{
    QFETCH(QString, formulario);
    QFETCH(QString, disparador);
    QFETCH(QString, procedimiento);
    m_entorno->baseDatos.run(
        u"INSERT INTO A1B2 (PRYNOM) VALUES ('Impreso anterior');"
        "CREATE TRIGGER rechazo BEFORE %1 BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END;"_s.arg(disparador));
    ScopedDialogs dialogos;
    QPointer<VentanaImpreso> ventana = nuevaCon(formulario, u"4"_s);
    QVERIFY(ventana);
    dialogos->expectMessage(Button::Ok, u"Procedimiento: "_s + procedimiento);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM datosA1B2"_s).size(), 2);
    const Rows impresion = m_entorno->baseDatos.query(u"SELECT PRYNOM FROM A1B2"_s);
    QCOMPARE(impresion.size(), 1);
    QCOMPARE(impresion.first().text(u"PRYNOM"_s), u"Impreso anterior"_s);
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM Arquitectos_Proyecto WHERE NumImpreso IS NOT NULL"_s).size(),
             1);
    QVERIFY(!frmVisorCrystal::abierto());
    QCOMPARE(m_entorno->abierta(formulario), ventana.data());
    QCOMPARE(ventana->tag(), ModoVentana::Alta);
    QCOMPARE(ventana->txt_CodProyecto->text(), u"4"_s);
    cerrarSinGuardar(dialogos, ventana);
}

void TestImpresosA1B2::cierre_cambios_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("pregunta");
    for (const QString& formulario : {u"A1"_s, u"B2"_s}) {
        const QByteArray f = formulario.toLatin1();
        QTest::newRow(f + ", the place in small letters") << formulario << u"txt_Lugar"_s << u"<minusculas>"_s << false;
        QTest::newRow(f + ", a trailing blank") << formulario << u"txt_Lugar"_s << u"<blanco>"_s << true;
        QTest::newRow(f + ", the date") << formulario << u"txt_Fecha"_s << u"9 de mayo"_s << true;
        QTest::newRow(f + ", the project cleared") << formulario << u"img_Borrar"_s << QString() << true;
    }
    QTest::newRow("A1, question 1 to No") << u"A1"_s << u"opt_No_GestionCobro"_s << QString() << true;
    QTest::newRow("A1, question 2 to Sí") << u"A1"_s << u"opt_Si_AutorizaEntrega"_s << QString() << true;
    QTest::newRow("A1, question 1 to No and back")
        << u"A1"_s << u"opt_No_GestionCobro,opt_Si_GestionCobro"_s << QString() << false;
    QTest::newRow("A1, the conditions alone") << u"A1"_s << u"txt_Condiciones"_s << u"Pago al visar"_s << true;
    QTest::newRow("A1, the conditions in capitals") << u"A1"_s << u"txt_Condiciones"_s << u"PAGO A 30 DÍAS"_s << false;
}

void TestImpresosA1B2::cierre_cambios()
{
    QFETCH(QString, formulario);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(bool, pregunta);
    ScopedDialogs dialogos;
    QPointer<VentanaImpreso> ventana = m_entorno->abrir(formulario, formulario == u"A1"_s ? 1 : 2);
    QVERIFY(ventana);
    for (const QString& nombre : campo.split(u',')) {
        QWidget* objetivo = control<QWidget>(ventana, nombre);
        QVERIFY(objetivo);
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
    if (pregunta)
        dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), pregunta ? 1 : 0);
}

void TestImpresosA1B2::cierre_siConFalloQuedaAbierta()
{
    m_entorno->baseDatos.run(
        u"CREATE TRIGGER rechazo BEFORE UPDATE ON datosA1B2 BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END;"_s);
    ScopedDialogs dialogos;
    QPointer<VentanaImpreso> ventana = m_entorno->abrir(u"A1"_s, 1);
    QVERIFY(ventana);
    control<QPlainTextEdit>(ventana, u"txt_Condiciones"_s)->setPlainText(u"Pago al visar"_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, u"Procedimiento: guardarDatosHistorico"_s);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    QVERIFY(!procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->abierta(u"A1"_s), ventana.data());
    QCOMPARE(control<QPlainTextEdit>(ventana, u"txt_Condiciones"_s)->toPlainText(), u"Pago al visar"_s);
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT CONDICIONES FROM datosA1B2 WHERE Clave = 1"_s)
                 .first()
                 .text(u"CONDICIONES"_s),
             u"Pago a 30 días"_s);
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
    QCOMPARE(a1->modelo().posicion(u"K1"_s), 0);
    QCOMPARE(a1->modelo().posicion(u"K2"_s), -1);
    frmBuscar* b2 = m_entorno->abrirLista(u"B2"_s);
    QVERIFY(b2);
    QCOMPARE(b2->modelo().posicion(u"K2"_s), 0);
    QCOMPARE(b2->modelo().posicion(u"K1"_s), -1);
    // A printed impreso shows in its own list after the refresh.
    QPointer<VentanaImpreso> ventana = m_entorno->abrir(u"B2"_s, 2);
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), u"Modificar impreso 'Compromiso de aportar licencia municipal de obras'"_s);
    QCOMPARE(ventana->txt_Lugar->text(), u"Cuenca"_s);
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

void TestImpresosA1B2::listas_borranUnaFila()
{
    ScopedDialogs dialogos;
    frmBuscar* lista = m_entorno->abrirLista(u"B2"_s);
    QVERIFY(lista);
    m_entorno->baseDatos.run(u"INSERT INTO A1B2 (PRYNOM) VALUES ('Impreso anterior')"_s);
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
    QTest::newRow("A1") << u"A1"_s;
    QTest::newRow("B2") << u"B2"_s;
}

void TestImpresosA1B2::seleccionarProyecto()
{
    QFETCH(QString, formulario);
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = m_entorno->abrir(formulario);
    QVERIFY(ventana);
    QTest::mouseClick(ventana->img_Buscar, Qt::LeftButton);
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(ventana);
    QVERIFY(lista);
    QCOMPARE(lista->TipoLista, u"PROYECTOS_A"_s);
    QCOMPARE(lista->Tag, u"SELECCIONAR_EN_IMPRESO_"_s + formulario);
    QCOMPARE(lista->Origen, u"FRMDATOSIMPRESO"_s + formulario + u"_PROYECTO"_s);
    const int fila = lista->modelo().posicion(u"K3"_s);
    QVERIFY(fila >= 0);
    lista->lvw_Resultados->setCurrentIndex(lista->lvw_Resultados->model()->index(fila, 0));
    QTest::mouseClick(lista->cmd_Seleccionar, Qt::LeftButton);
    QCOMPARE(ventana->txt_CodProyecto->text(), u"3"_s);
    QCOMPARE(ventana->txt_Proyecto->text(), u"Nave industrial"_s);
    cerrarSinGuardar(dialogos, ventana);
}

void TestImpresosA1B2::proyectoNuevo_devuelto_data()
{
    seleccionarProyecto_data();
}

// A project created from the pick list comes back into the window that asked for it.
void TestImpresosA1B2::proyectoNuevo_devuelto()
{
    QFETCH(QString, formulario);
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = m_entorno->abrir(formulario);
    QVERIFY(ventana);
    ventana->txt_Lugar->setText(u"Cuenca"_s);
    QTest::mouseClick(ventana->img_Buscar, Qt::LeftButton);
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(ventana);
    QVERIFY(lista);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    auto* proyecto = qobject_cast<frmProyecto*>(m_entorno->menu.gestorVentanas().buscar(u"frmProyecto"_s));
    QVERIFY(proyecto);
    QCOMPARE(proyecto->Origen, u"FRMDATOSIMPRESO"_s + formulario + u"_PROYECTO"_s);
    proyecto->txt_Trabajo->setText(u" Torre nueva "_s);
    dialogos->expectMessage(Button::Ok, u"Proyecto dado de alta correctamente"_s);
    proyecto->cmd_Guardar_Click();
    QVERIFY(dialogos->verifyAllConsumed());
    const Rows nuevo = m_entorno->baseDatos.query(u"SELECT PryCod FROM Proyectos_A WHERE Trabajo = 'Torre nueva'"_s);
    QCOMPARE(nuevo.size(), 1);
    QCOMPARE(ventana->txt_CodProyecto->text(), nuevo.first().text(u"PryCod"_s));
    QCOMPARE(ventana->txt_Proyecto->text(), u"Torre nueva"_s);
    QCOMPARE(ventana->txt_Lugar->text(), u"Cuenca"_s);
    cerrarSinGuardar(dialogos, ventana);
}

void TestImpresosA1B2::devolucion_ventanaCerradaNoHaceNada()
{
    for (const QString& formulario : {u"A1"_s, u"B2"_s}) {
        ScopedDialogs dialogos;
        QPointer<VentanaImpreso> ventana = m_entorno->abrir(formulario);
        QVERIFY(ventana);
        QTest::mouseClick(ventana->img_Buscar, Qt::LeftButton);
        QPointer<frmBuscarSeleccionar> lista = frmBuscarSeleccionar::abierta(ventana);
        QVERIFY(lista);
        QVERIFY(procedimiento::cerrarVentana(ventana));
        QTRY_VERIFY(ventana.isNull());
        if (lista) {
            lista->lvw_Resultados->setCurrentIndex(lista->lvw_Resultados->model()->index(0, 0));
            QTest::mouseClick(lista->cmd_Seleccionar, Qt::LeftButton);
        }
        QVERIFY(!m_entorno->abierta(formulario));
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
    ventana->txt_Lugar->setText(u"Tarancón"_s);
    frmBuscar* lista = m_entorno->lista();
    QVERIFY(lista);
    dialogos->expectMessage(Button::Cancel, Pregunta);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->abierta(formulario), ventana.data());
    QCOMPARE(ventana->tag(), ModoVentana::Modificar);
    QCOMPARE(ventana->Clave, formulario == u"A1"_s ? 1 : 2);
    QCOMPARE(ventana->txt_Lugar->text(), u"Tarancón"_s);
    cerrarSinGuardar(dialogos, ventana);
}

void TestImpresosA1B2::modelos_data()
{
    QTest::addColumn<QString>("formulario");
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
    if (proyecto.isEmpty()) {
        m_entorno->baseDatos.run(u"INSERT INTO A1B2 (PRYNOM) VALUES ('Impreso anterior')"_s);
        frmBuscar* lista = m_entorno->abrirLista(formulario);
        QVERIFY(lista);
        lista->tlb_BotoneraExportar->actions().at(3)->trigger();
        QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM A1B2"_s).size(), 0);
    } else {
        if (proyecto == u"7"_s)
            dialogos->expectMessage(Button::Ok, ArquitectoPerdido);
        VentanaImpreso* ventana = nuevaCon(formulario, proyecto);
        QVERIFY(ventana);
        ventana->txt_Lugar->setText(u"Toledo"_s);
        ventana->txt_Fecha->setText(u"7 de mayo de 2025"_s);
        if (auto* condiciones = ventana->findChild<QPlainTextEdit*>(u"txt_Condiciones"_s))
            condiciones->setPlainText(u"Honorarios según presupuesto aceptado.\nPago a la entrega del visado."_s);
        imprimir(ventana);
    }
    QVERIFY(dialogos->verifyAllConsumed());
    frmVisorCrystal* vista = frmVisorCrystal::abierto();
    QVERIFY(vista);
    compararConReferencia(referencia, vista->pageModel().dump());
}

QTEST_MAIN(TestImpresosA1B2)
#include "tst_impresosA1B2.moc"
