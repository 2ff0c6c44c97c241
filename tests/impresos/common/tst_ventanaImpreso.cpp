#include "base/comprobacionCambios.h"
#include "base/modFunciones.h"
#include "base/procedimiento.h"
#include "impresos/a2/integracion.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/descripcion.h"
#include "impresos/common/impresosEnBlanco.h"
#include "impresos/common/utilidadesImpreso.h"
#include "impresos/common/ventanaImpreso.h"
#include "informes/frmVisorCrystal.h"
#include "informes/modInformes.h"
#include "lists/aperturaVentanas.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/integracion.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogservice.h"
#include "shell/frmMenu.h"
#include "tests/support/formularios.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/writeduringmessages.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using platform::db::Connection;
using platform::db::Rows;
using platform::ui::Button;
using testsupport::ScopedDialogs;
using testsupport::mensajesImpreso::MensajeFallo;
using testsupport::mensajesImpreso::NoHallado;
using testsupport::mensajesImpreso::Pregunta;

namespace {

const QString NombreVentana = u"frmDatosImpreso_Prueba"_s;
const QString CambiosAjenos = u"Otro usuario ha modificado este registro desde que usted lo abrió.\n\n"
                              "¿Desea guardar los datos de esta ventana en su lugar? Los cambios del otro usuario se "
                              "perderán."_s;

// The least an impreso window is: a note stored in the A2 tables (PRYNOM of the history and print
// rows), the project band, the footer and the print button. Each step can be given extra work.
struct OpcionesPrueba
{
    Descripcion descripcion = Descripcion::de(u"A2"_s);
    bool conLugar = true;
};

class VentanaPrueba : public VentanaImpreso
{
public:
    using Opciones = OpcionesPrueba;

    explicit VentanaPrueba(Opciones opciones = {})
        : VentanaImpreso(conNombre(std::move(opciones.descripcion)), nullptr)
    {
        crearBandaProyecto(this, {u"SELECCIONAR_EN_IMPRESO_PRUEBA"_s, u"FRMDATOSIMPRESOPRUEBA_PROYECTO"_s});
        txt_Nota = procedimiento::nuevo<QLineEdit>(this, u"txt_Nota"_s);
        if (opciones.conLugar)
            crearPie(this, 50, 30);
        else
            crearPieFecha(this, 30);
        crearBotoneraImprimir(this);
        QStringList campos {u"txt_CodProyecto"_s, u"txt_Nota"_s, u"txt_Fecha"_s};
        if (txt_Lugar)
            campos.append(u"txt_Lugar"_s);
        terminarConstruccion(campos);
        resize(400, 200);
    }

    QLineEdit* txt_Nota = nullptr;

    // What the window's own steps do besides their usual work.
    bool cargaPermitida = true;
    QString edicionPendiente;
    std::function<void(Connection&)> trasHistorico;
    std::function<void()> antesDeMostrar;
    std::optional<modInformes::DatosImpreso> datosMostrados;
    int proyectosLimpiados = 0;

protected:
    bool prepararCarga(Connection&) override
    {
        if (!cargaPermitida)
            procedimiento::aviso(u"No se han podido cargar los valores"_s, this);
        return cargaPermitida;
    }

    bool cargarRegistro(Connection& conexion) override
    {
        const std::optional<platform::db::Row> fila = datosImpreso::leerHistorico(conexion, u"datosA2"_s, Clave);
        if (!fila)
            return false;
        txt_Nota->setText(fila->text(u"PRYNOM"_s));
        txt_Lugar->setText(fila->text(u"LUGAR"_s));
        txt_Fecha->setText(fila->text(u"FECHA"_s));
        return true;
    }

    void terminarEdicion() override
    {
        if (!edicionPendiente.isEmpty())
            txt_Nota->setText(std::exchange(edicionPendiente, {}));
    }

    bool comprobarDatos() override
    {
        if (estaVacia(txt_Nota))
            return rechazar(u"Escriba la nota"_s, txt_Nota);
        return true;
    }

    bool guardarDatosHistorico(Connection& conexion) override
    {
        const datosImpreso::Columnas columnas {{u"PRYNOM"_s, txt_Nota->text()},
                                               {u"LUGAR"_s, txt_Lugar ? txt_Lugar->text() : QString()},
                                               {u"FECHA"_s, txt_Fecha->text()}};
        bool hallado = true;
        if (esAlta())
            datosImpreso::insertar(conexion, u"datosA2"_s, columnas);
        else
            hallado = datosImpreso::actualizar(conexion, u"datosA2"_s, columnas, Clave);
        if (hallado && trasHistorico)
            trasHistorico(conexion);
        return hallado;
    }

    void guardarDatosTemporal(Connection& conexion) override
    {
        datosImpreso::insertar(conexion, u"A2"_s, {{u"PRYNOM"_s, txt_Nota->text()}});
    }

    void limpiarProyecto() override { ++proyectosLimpiados; }

    void mostrarInforme(const catalogoImpresos::Impresion& impresion, const modInformes::DatosImpreso& datos) override
    {
        datosMostrados = datos;
        if (antesDeMostrar)
            antesDeMostrar();
        VentanaImpreso::mostrarInforme(impresion, datos);
    }

private:
    static Descripcion conNombre(Descripcion descripcion)
    {
        descripcion.formulario = NombreVentana;
        return descripcion;
    }
};

} // namespace

// The impreso environment with form A2 (its tables and layout) wired in and the list requests
// recorded; the test window stores its note in the A2 tables.
class Entorno : public testsupport::EntornoFormularios
{
public:
    Entorno()
        : EntornoFormularios("INSERT INTO Config (Municipio) VALUES ('Villanueva de la Sierra');"
                             "INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (1, 'Vivienda');",
                             integrarImpresoA2)
    {
        registrarPeticionesLista();
    }

    QString notas(const QString& tabla) const
    {
        QStringList textos;
        for (const platform::db::Row& fila : consultar(u"SELECT PRYNOM FROM %1 ORDER BY 1"_s.arg(tabla)))
            textos.append(fila.text(u"PRYNOM"_s));
        return textos.join(u'|');
    }

    // Opens the test window the way the maintenance list does: contract, then TipoImpreso, then shown.
    VentanaPrueba* abrir(ModoVentana modo, qint32 clave = 0, VentanaPrueba::Opciones opciones = {},
                         const QString& tipoImpreso = {})
    {
        return static_cast<VentanaPrueba*>(
            mostrar(std::make_unique<VentanaPrueba>(std::move(opciones)), modo, clave, tipoImpreso));
    }

    qint32 guardado(const QString& nota)
    {
        ejecutar(
            u"INSERT INTO datosA2 (PRYNOM, LUGAR, FECHA) VALUES ('%1', 'Toledo', '1 de mayo de 2025')"_s.arg(nota));
        return consultar(u"SELECT MAX(Clave) AS Clave FROM datosA2"_s).first().value(u"Clave"_s).toInt();
    }
};

class TestVentanaImpreso : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_entorno = std::make_unique<Entorno>(); }
    void cleanup() { m_entorno.reset(); }

    void catalogo_listas_data();
    void catalogo_listas();
    void catalogo_registroVigilado();
    void descripcion_impresionPorTipo_data();
    void descripcion_impresionPorTipo();
    void variantes_imprimeLaDeSuTipo_data();
    void variantes_imprimeLaDeSuTipo();

    void fechaLarga_data();
    void fechaLarga();
    void carga_pasoPrevioYPieSinLugar_data();
    void carga_pasoPrevioYPieSinLugar();
    void carga_filaBorrada();
    void carga_unaSolaVez();
    void terminarEdicion_antesDeValidar_data();
    void terminarEdicion_antesDeValidar();
    void banda_buscarYBorrar();
    void banda_devolucionAVentanaCerrada();

    void comprobacion_opcionesListasYValores_data();
    void comprobacion_opcionesListasYValores();

    void cierre_respuestas_data();
    void cierre_respuestas();
    void si_validacionRechazada();
    void si_guardaTodoONada_data();
    void si_guardaTodoONada();
    void si_filaBorradaMantieneLaVentana();
    void imprimir_filaBorradaSigueImprimiendo();
    void imprimir_falloForzadoNoCambiaNada();
    void imprimir_otraEstacionNoAlcanzaLaVista();
    void leerImpreso_subinformes();
    void mensajes_sinBloqueoDeEscritura_data();
    void mensajes_sinBloqueoDeEscritura();

private:
    // Closes a window with unsaved changes, answering No to its question.
    static void cerrarSinGuardar(ScopedDialogs& dialogos, QWidget* ventana)
    {
        dialogos->expectMessage(Button::No, Pregunta);
        QVERIFY(procedimiento::cerrarVentana(ventana));
        QVERIFY(dialogos->verifyAllConsumed());
    }

    std::unique_ptr<Entorno> m_entorno;
};

void TestVentanaImpreso::catalogo_listas_data()
{
    QTest::addColumn<QString>("tipoLista");
    QTest::addColumn<QString>("subtipo");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("tituloAlta");
    QTest::addColumn<bool>("recibeTipo");
    QTest::addColumn<int>("enBlanco");
    QTest::newRow("one impreso, sub-type given") << u"DATOSA2"_s << u"A2"_s << u"frmDatosImpreso_A2"_s
                                                 << u"Nuevo impreso 'Presentación de documentos'"_s << false << 3;
    QTest::newRow("one impreso, no sub-type") << u"DATOSCERTIFICADO"_s << QString() << u"frmDatosImpreso_Certificado"_s
                                              << u"Nuevo certificado"_s << false << 12;
    QTest::newRow("shared history, chosen by sub-type")
        << u"DATOSA4A5"_s << u"A5"_s << u"frmDatosImpreso_A5"_s
        << u"Nuevo impreso 'Hoja resumen de características urbanísticas'"_s << false << 6;
    QTest::newRow("shared history, unknown sub-type")
        << u"DATOSB4"_s << QString() << QString() << QString() << false << -1;
    QTest::newRow("own certificate") << u"DATOSB4"_s << u"B4_P"_s << u"frmDatosImpreso_B4_Propio"_s
                                     << u"Nuevo impreso 'Certificado de retenciones a cuenta del I.R.P.F. (propio)'"_s
                                     << false << 11;
    QTest::newRow("fee invoice printed as B3") << u"DATOSB1B3B4"_s << u"B3"_s << u"frmDatosImpreso_B1_B3_B4"_s
                                               << u"Nuevo impreso 'Retención a cuenta del I.R.P.F.'"_s << true << 10;
    QTest::newRow("end-of-works certificate, variant chosen later")
        << u"DATOSFINOBRA"_s << u"FINOBRA"_s << u"frmDatosImpreso_CertificadoFinObra"_s
        << u"Nuevo impreso 'Certificado Fin de obra'"_s << false << 8;
    QTest::newRow("coordinator appointment, captions worded apart")
        << u"DATOSCOORDINADOR_SEGURIDAD_Y_SALUD"_s << u"CSS"_s << u"frmDatosImpreso_CSS"_s
        << u"Nuevo impreso 'Comunicación nombramiento de coordinador de Seg. y Salud'"_s << false << 7;
    QTest::newRow("record list") << u"CLIENTES"_s << QString() << u"frmCliente"_s << u"Nuevo cliente"_s << false << -1;
}

// What the maintenance list opens and prints blank for each list, all read from the one catalogue.
void TestVentanaImpreso::catalogo_listas()
{
    QFETCH(QString, tipoLista);
    QFETCH(QString, subtipo);
    QFETCH(QString, ventana);
    QFETCH(QString, tituloAlta);
    QFETCH(bool, recibeTipo);
    QFETCH(int, enBlanco);
    const std::optional<aperturaVentanas::VentanaDeLista> abierta
        = aperturaVentanas::ventanaDeLista(tipoLista, subtipo);
    QCOMPARE(abierta ? abierta->nombre : QString(), ventana);
    if (abierta) {
        QCOMPARE(abierta->tituloAlta, tituloAlta);
        QCOMPARE(abierta->recibeTipoImpreso, recibeTipo);
    }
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
    for (const catalogoImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        QVERIFY2(columnas(impreso.tablaHistorico).contains(u"Clave"_s), qPrintable(impreso.codigo));
        QCOMPARE(impreso.claveTablasPropias.isEmpty(), impreso.tablasPropias.isEmpty());
        for (const QString& tabla : impreso.tablasPropias)
            QVERIFY2(columnas(tabla).contains(impreso.claveTablasPropias), qPrintable(tabla));
    }
}

void TestVentanaImpreso::descripcion_impresionPorTipo_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("informe");
    QTest::newRow("a single print, whatever the type") << u"A2"_s << u"B1"_s << u"crImpresoA2"_s;
    QTest::newRow("invoice as B1") << u"B1B3"_s << u"B1"_s << u"crImpresoB1"_s;
    QTest::newRow("invoice as B3") << u"B1B3"_s << u"B3"_s << u"crImpresoB3"_s;
    QTest::newRow("invoice, no type") << u"B1B3"_s << QString() << QString();
    QTest::newRow("invoice, type in small letters") << u"B1B3"_s << u"b3"_s << QString();
    QTest::newRow("end of works, legalisation") << u"CFO"_s << u"2"_s << u"crImpresoCFO_4"_s;
}

void TestVentanaImpreso::descripcion_impresionPorTipo()
{
    QFETCH(QString, codigo);
    QFETCH(QString, tipo);
    QFETCH(QString, informe);
    const Descripcion descripcion = Descripcion::de(codigo);
    const catalogoImpresos::Impresion* impresion = descripcion.impresion(tipo);
    QCOMPARE(impresion ? impresion->informe : QString(), informe);
}

void TestVentanaImpreso::variantes_imprimeLaDeSuTipo_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("the second variant") << u"Y"_s << u"Vista Y"_s;
    QTest::newRow("the first variant") << u"X"_s << u"Vista X"_s;
    QTest::newRow("no variant known") << QString() << QString();
}

void TestVentanaImpreso::variantes_imprimeLaDeSuTipo()
{
    QFETCH(QString, tipo);
    QFETCH(QString, titulo);
    VentanaPrueba::Opciones opciones;
    catalogoImpresos::Impresion x = opciones.descripcion.impresiones.first();
    x.tipoImpreso = u"X"_s;
    x.tituloVista = u"Vista X"_s;
    x.lista.tipoImpreso = u"X"_s;
    catalogoImpresos::Impresion y = x;
    y.tipoImpreso = u"Y"_s;
    y.tituloVista = u"Vista Y"_s;
    y.lista.tipoImpreso = u"Y"_s;
    opciones.descripcion.impresiones = {x, y};

    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = m_entorno->abrir(ModoVentana::Alta, 0, opciones, tipo);
    ventana->txt_Nota->setText(u"Nota"_s);
    if (titulo.isEmpty())
        dialogos->expectMessage(Button::Ok, u"No se conoce el impreso que se debe imprimir"_s);
    ventana->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    if (titulo.isEmpty()) {
        // Nothing stored, nothing printed, the refusal logged; the window waits as it was.
        QCOMPARE(m_entorno->notas(u"datosA2"_s), QString());
        QCOMPARE(m_entorno->notas(u"A2"_s), QString());
        QVERIFY(!frmVisorCrystal::abierto());
        QVERIFY(m_entorno->log().contains(u"Procedimiento: tlb_BotoneraImprimir_ButtonClick"_s));
        QVERIFY(ventana);
        cerrarSinGuardar(dialogos, ventana);
        return;
    }
    QCOMPARE(m_entorno->notas(u"datosA2"_s), u"Nota"_s);
    QVERIFY(frmVisorCrystal::abierto());
    QCOMPARE(frmVisorCrystal::abierto()->windowTitle(), titulo);
    QTRY_VERIFY(ventana.isNull());
    QCOMPARE(m_entorno->listas.size(), 1);
    QCOMPARE(m_entorno->listas.first().tipoImpreso, tipo);
}

void TestVentanaImpreso::carga_pasoPrevioYPieSinLugar_data()
{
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
    auto ventana = std::make_unique<VentanaPrueba>(opciones);
    ventana->cargaPermitida = cargaPermitida;
    ventana->iniciar({ModoVentana::Alta, {}, {}, {}});
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(ventana->txt_Lugar != nullptr, conLugar);
    if (ventana->txt_Lugar)
        QCOMPARE(ventana->txt_Lugar->text(), lugar);
    QCOMPARE(ventana->txt_Fecha->text(), fechaPropuesta ? impresos::fechaLarga(QDate::currentDate()) : QString());
    QCOMPARE(ventana->txt_CodProyecto->text(), QString());
    QCOMPARE(ventana->tag(), ModoVentana::Alta);
    QVERIFY(!modFunciones::conexion().isOpen());
    // Untouched, the window asks nothing on closing, with or without a snapshot.
    QVERIFY(!ventana->PreguntarGuardarCambios());
}

void TestVentanaImpreso::fechaLarga_data()
{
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
    QPointer<VentanaPrueba> ventana = m_entorno->abrir(ModoVentana::Modificar, 41);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(ventana->txt_Lugar->text(), QString());
    QCOMPARE(ventana->txt_Fecha->text(), QString());
    QVERIFY(!modFunciones::conexion().isOpen());
    // The snapshot was taken after the message: closing asks nothing.
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QCOMPARE(dialogos->shown().size(), 1);
}

// A list that could not close the window (Cancel on its question) hands it another contract:
// nothing changes.
void TestVentanaImpreso::carga_unaSolaVez()
{
    const qint32 clave = m_entorno->guardado(u"Primera"_s);
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = m_entorno->abrir(ModoVentana::Modificar, clave);
    ventana->txt_Lugar->setText(u"Cuenca"_s);
    ventana->iniciar({ModoVentana::Alta, {}, {}, {}});
    ventana->iniciar({ModoVentana::Modificar, {}, QString::number(clave + 5), {}});
    QCOMPARE(ventana->Clave, clave);
    QCOMPARE(ventana->tag(), ModoVentana::Modificar);
    QCOMPARE(ventana->txt_Lugar->text(), u"Cuenca"_s);
    QCOMPARE(ventana->txt_Nota->text(), u"Primera"_s);
    cerrarSinGuardar(dialogos, ventana);
}

void TestVentanaImpreso::cierre_respuestas_data()
{
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<bool>("cerrada");
    QTest::addColumn<QString>("guardado");
    QTest::newRow("Sí stores the history row and closes") << Button::Yes << true << u"Después"_s;
    QTest::newRow("No closes without storing") << Button::No << true << u"Antes"_s;
    QTest::newRow("Cancelar keeps the window open") << Button::Cancel << false << u"Antes"_s;
}

void TestVentanaImpreso::cierre_respuestas()
{
    QFETCH(Button, respuesta);
    QFETCH(bool, cerrada);
    QFETCH(QString, guardado);
    const qint32 clave = m_entorno->guardado(u"Antes"_s);
    QWidget* lista
        = m_entorno->menu.gestorVentanas().abrirOActivar(u"frmBuscar"_s, [] { return std::make_unique<QWidget>(); });
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = m_entorno->abrir(ModoVentana::Modificar, clave);
    ventana->txt_Nota->setText(u"Después"_s);
    dialogos->expectMessage(respuesta, Pregunta);
    QCOMPARE(procedimiento::cerrarVentana(ventana), cerrada);
    QVERIFY(dialogos->verifyAllConsumed());
    const platform::ui::Message& pregunta = dialogos->shown().first();
    QCOMPARE(pregunta.title, u"Pregunta"_s);
    QCOMPARE(pregunta.buttons, platform::ui::Buttons::YesNoCancel);
    QCOMPARE(pregunta.icon, platform::ui::Icon::Question);
    QCOMPARE(pregunta.defaultButton, Button::Yes);
    QCOMPARE(m_entorno->notas(u"datosA2"_s), guardado);
    // Closing stores the history alone: no print row, no preview, no refresh, no list.
    QCOMPARE(m_entorno->notas(u"A2"_s), QString());
    QVERIFY(!frmVisorCrystal::abierto());
    QVERIFY(!lista->property("Actualizar").toBool());
    QVERIFY(m_entorno->listas.isEmpty());
    QVERIFY(!modFunciones::conexion().isOpen());
    if (cerrada) {
        QTRY_VERIFY(ventana.isNull());
        return;
    }
    QCOMPARE(ventana->txt_Nota->text(), u"Después"_s);
    // Asked again on the next closing.
    cerrarSinGuardar(dialogos, ventana);
}

void TestVentanaImpreso::si_validacionRechazada()
{
    const qint32 clave = m_entorno->guardado(u"Antes"_s);
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = m_entorno->abrir(ModoVentana::Modificar, clave);
    ventana->txt_Nota->setText(u"  "_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, u"Escriba la nota"_s);
    QVERIFY(!procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(ventana);
    QCOMPARE(ventana->focusWidget(), ventana->txt_Nota);
    QCOMPARE(m_entorno->notas(u"datosA2"_s), u"Antes"_s);
    cerrarSinGuardar(dialogos, ventana);
}

// A stored impreso deleted before its print: the warning, then the print goes on over the window's
// values.
void TestVentanaImpreso::imprimir_filaBorradaSigueImprimiendo()
{
    const qint32 clave = m_entorno->guardado(u"Antes"_s);
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = m_entorno->abrir(ModoVentana::Modificar, clave);
    m_entorno->ejecutar(u"DELETE FROM datosA2"_s);
    dialogos->expectMessage(Button::Ok, NoHallado);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->notas(u"datosA2"_s), QString());
    QCOMPARE(m_entorno->notas(u"A2"_s), u"Antes"_s);
    QVERIFY(frmVisorCrystal::abierto());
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
    const qint32 clave = m_entorno->guardado(u"Antes"_s);
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = m_entorno->abrir(ModoVentana::Modificar, clave);
    ventana->txt_Nota->clear();
    ventana->edicionPendiente = u"Aplicada"_s;
    if (alCerrar) {
        dialogos->expectMessage(Button::Yes, Pregunta);
        QVERIFY(procedimiento::cerrarVentana(ventana));
    } else {
        ventana->tlb_BotoneraImprimir_ButtonClick();
        QCOMPARE(m_entorno->notas(u"A2"_s), u"Aplicada"_s);
    }
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->notas(u"datosA2"_s), u"Aplicada"_s);
}

void TestVentanaImpreso::banda_buscarYBorrar()
{
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = m_entorno->abrir(ModoVentana::Alta);
    QVERIFY(ventana->txt_Proyecto->isReadOnly());
    QVERIFY(ventana->txt_CodProyecto->isHidden());
    QCOMPARE(ventana->img_Buscar->toolTip(), u"Seleccionar proyecto"_s);
    QCOMPARE(ventana->img_Borrar->toolTip(), u"Limpiar datos proyecto"_s);

    QTest::mouseClick(ventana->img_Buscar, Qt::LeftButton);
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(ventana);
    QVERIFY(lista);
    QCOMPARE(lista->TipoLista, u"PROYECTOS_A"_s);
    QCOMPARE(lista->Tag, u"SELECCIONAR_EN_IMPRESO_PRUEBA"_s);
    QCOMPARE(lista->Origen, u"FRMDATOSIMPRESOPRUEBA_PROYECTO"_s);
    QCOMPARE(lista->windowTitle(), u"Buscar proyecto"_s);
    procedimiento::cerrarVentana(lista);

    ventana->txt_CodProyecto->setText(u"1"_s);
    ventana->txt_Proyecto->setText(u"Vivienda"_s);
    ventana->txt_Nota->setText(u"Se queda"_s);
    QTest::mouseClick(ventana->img_Borrar, Qt::LeftButton);
    QCOMPARE(ventana->txt_CodProyecto->text(), QString());
    QCOMPARE(ventana->txt_Proyecto->text(), QString());
    QCOMPARE(ventana->txt_Nota->text(), u"Se queda"_s);
    QCOMPARE(ventana->proyectosLimpiados, 1);
    cerrarSinGuardar(dialogos, ventana);
}

void TestVentanaImpreso::banda_devolucionAVentanaCerrada()
{
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = m_entorno->abrir(ModoVentana::Alta);
    QTest::mouseClick(ventana->img_Buscar, Qt::LeftButton);
    QVERIFY(m_entorno->elegir(u"K1"_s));
    QCOMPARE(ventana->txt_Proyecto->text(), u"Vivienda"_s);
    QCOMPARE(ventana->txt_CodProyecto->text(), u"1"_s);

    // Cancel at the closing question keeps the window open, and the pick list still serves it.
    ventana->txt_CodProyecto->clear();
    ventana->txt_Nota->setText(u"Escrita"_s);
    QTest::mouseClick(ventana->img_Buscar, Qt::LeftButton);
    dialogos->expectMessage(Button::Cancel, Pregunta);
    QVERIFY(!procedimiento::cerrarVentana(ventana));
    QVERIFY(ventana);
    QCOMPARE(ventana->txt_CodProyecto->text(), QString());
    QCOMPARE(ventana->txt_Nota->text(), u"Escrita"_s);
    QVERIFY(m_entorno->elegir(u"K1"_s));
    QCOMPARE(ventana->txt_CodProyecto->text(), u"1"_s);

    // A window that has closed receives nothing, and the pick list has done its job.
    QTest::mouseClick(ventana->img_Buscar, Qt::LeftButton);
    frmBuscarSeleccionar* lista = m_entorno->seleccion();
    QVERIFY(lista);
    cerrarSinGuardar(dialogos, ventana);
    QTRY_VERIFY(ventana.isNull());
    QVERIFY(m_entorno->elegir(u"K1"_s));
    QVERIFY(!m_entorno->seleccion());
    QVERIFY(!m_entorno->ventana(NombreVentana));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestVentanaImpreso::comprobacion_opcionesListasYValores_data()
{
    QTest::addColumn<QString>("clase");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("despues");
    QTest::addColumn<bool>("cambio");
    // Options: "S" Sí chosen, "N" No chosen, "-" neither. Rows and values joined by ";", a row's
    // text and sub-item by "/".
    QTest::newRow("option kept") << u"opciones"_s << u"S"_s << u"S"_s << false;
    QTest::newRow("Sí to No") << u"opciones"_s << u"S"_s << u"N"_s << true;
    QTest::newRow("No to Sí") << u"opciones"_s << u"N"_s << u"S"_s << true;
    QTest::newRow("Sí to neither") << u"opciones"_s << u"S"_s << u"-"_s << true;
    QTest::newRow("No to neither") << u"opciones"_s << u"N"_s << u"-"_s << false;
    QTest::newRow("neither at the snapshot is never a change") << u"opciones"_s << u"-"_s << u"S"_s << false;
    QTest::newRow("rows in other capitals") << u"lista"_s << u"Ana/AR;Luis/AT"_s << u"ANA/ar;luis/at"_s << false;
    QTest::newRow("a row added") << u"lista"_s << u"Ana/AR"_s << u"Ana/AR;Luis/AT"_s << true;
    QTest::newRow("the last row removed") << u"lista"_s << u"Ana/AR"_s << QString() << true;
    QTest::newRow("a sub-item changed") << u"lista"_s << u"Ana/AR"_s << u"Ana/AT"_s << true;
    QTest::newRow("rows swapped") << u"lista"_s << u"Ana/AR;Luis/AT"_s << u"Luis/AT;Ana/AR"_s << true;
    QTest::newRow("an empty list stays empty") << u"lista"_s << QString() << QString() << false;
    QTest::newRow("own values in other capitals") << u"valores"_s << u"1,00;x"_s << u"1,00;X"_s << false;
    QTest::newRow("own value added") << u"valores"_s << u"1,00"_s << u"1,00;2,00"_s << true;
}

// The unsaved-changes check of option pairs, list views and a window's own values, on a small
// window: the snapshot is taken at antes and compared at despues.
void TestVentanaImpreso::comprobacion_opcionesListasYValores()
{
    QFETCH(QString, clase);
    QFETCH(QString, antes);
    QFETCH(QString, despues);
    QFETCH(bool, cambio);
    QWidget ventana;
    auto* si = new QRadioButton(&ventana);
    auto* no = new QRadioButton(&ventana);
    auto* lista = new QTreeWidget(&ventana);
    lista->setColumnCount(2);
    QStringList valores;
    ComprobacionCambios cambios(ventana, {});
    const bool sonOpciones = clase == u"opciones"_s;
    const bool sonValores = clase == u"valores"_s;
    if (sonOpciones)
        cambios.anadirOpciones(si, no);
    else if (sonValores)
        cambios.anadirValores([&valores] { return valores; });
    else
        cambios.anadirLista(lista);
    const auto poner = [&](const QString& estado) {
        if (sonOpciones) {
            // Radio buttons of one parent exclude each other; neither is set by lifting that.
            si->setAutoExclusive(false);
            no->setAutoExclusive(false);
            si->setChecked(estado == u"S"_s);
            no->setChecked(estado == u"N"_s);
        } else if (sonValores) {
            valores = estado.split(u';', Qt::SkipEmptyParts);
        } else {
            lista->clear();
            for (const QString& fila : estado.split(u';', Qt::SkipEmptyParts))
                lista->addTopLevelItem(new QTreeWidgetItem(fila.split(u'/')));
        }
    };
    poner(antes);
    cambios.tomarInstantanea();
    poner(despues);
    QCOMPARE(cambios.hayCambios(), cambio);
    // A snapshot taken with neither option chosen keeps the earlier one.
    if (sonOpciones && despues == u"-"_s) {
        cambios.tomarInstantanea();
        poner(antes);
        QCOMPARE(cambios.hayCambios(), false);
    }
}

void TestVentanaImpreso::si_guardaTodoONada_data()
{
    QTest::addColumn<QString>("fallo");
    QTest::addColumn<bool>("cerrada");
    QTest::newRow("history row and project write-back stored together") << QString() << true;
    QTest::newRow("the project write-back fails") << u"UPDATE ON Proyectos_A"_s << false;
    QTest::newRow("the history row fails") << u"UPDATE ON datosA2"_s << false;
}

// "Sí" on closing stores the history row and what goes with it in one transaction.
void TestVentanaImpreso::si_guardaTodoONada()
{
    QFETCH(QString, fallo);
    QFETCH(bool, cerrada);
    const qint32 clave = m_entorno->guardado(u"Antes"_s);
    if (!fallo.isEmpty())
        m_entorno->ejecutar(
            u"CREATE TRIGGER rechazo BEFORE %1 BEGIN SELECT RAISE(ABORT, 'rechazada'); END;"_s.arg(fallo));
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = m_entorno->abrir(ModoVentana::Modificar, clave);
    ventana->trasHistorico = [](Connection& conexion) {
        conexion.execute(u"UPDATE Proyectos_A SET EXPFV = '2025-05-01' WHERE PryCod = 1"_s);
    };
    ventana->txt_Nota->setText(u"Después"_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    if (!cerrada) {
        dialogos->expectMessage(Button::Ok, u"Procedimiento: guardarDatosHistorico"_s);
        dialogos->expectMessage(Button::Ok, MensajeFallo);
    }
    QCOMPARE(procedimiento::cerrarVentana(ventana), cerrada);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->notas(u"datosA2"_s), cerrada ? u"Después"_s : u"Antes"_s);
    QCOMPARE(m_entorno->consultar(u"SELECT EXPFV FROM Proyectos_A"_s).first().text(u"EXPFV"_s),
             cerrada ? u"2025-05-01"_s : QString());
    if (!cerrada) {
        QCOMPARE(ventana->txt_Nota->text(), u"Después"_s);
        cerrarSinGuardar(dialogos, ventana);
    }
}

void TestVentanaImpreso::si_filaBorradaMantieneLaVentana()
{
    const qint32 clave = m_entorno->guardado(u"Antes"_s);
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = m_entorno->abrir(ModoVentana::Modificar, clave);
    ventana->txt_Nota->setText(u"Después"_s);
    m_entorno->ejecutar(u"DELETE FROM datosA2"_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, NoHallado);
    QVERIFY(!procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(ventana);
    QCOMPARE(ventana->txt_Nota->text(), u"Después"_s);
    QCOMPARE(m_entorno->notas(u"datosA2"_s), QString());
    cerrarSinGuardar(dialogos, ventana);
}

void TestVentanaImpreso::imprimir_falloForzadoNoCambiaNada()
{
    const qint32 clave = m_entorno->guardado(u"Antes"_s);
    m_entorno->ejecutar(u"INSERT INTO A2 (PRYNOM) VALUES ('Impresión anterior');"
                        "CREATE TRIGGER rechazo BEFORE INSERT ON A2 BEGIN SELECT RAISE(ABORT, 'rechazada'); END;"_s);
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = m_entorno->abrir(ModoVentana::Modificar, clave);
    ventana->trasHistorico = [](Connection& conexion) {
        conexion.execute(u"UPDATE Proyectos_A SET EXPFV = '2025-05-01' WHERE PryCod = 1"_s);
    };
    ventana->txt_Nota->setText(u"Después"_s);
    dialogos->expectMessage(Button::Ok, u"Procedimiento: guardarDatosTemporal"_s);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->notas(u"datosA2"_s), u"Antes"_s);
    QCOMPARE(m_entorno->notas(u"A2"_s), u"Impresión anterior"_s);
    QCOMPARE(m_entorno->consultar(u"SELECT EXPFV FROM Proyectos_A"_s).first().text(u"EXPFV"_s), QString());
    QVERIFY(!frmVisorCrystal::abierto());
    QVERIFY(ventana);
    QCOMPARE(ventana->txt_Nota->text(), u"Después"_s);
    cerrarSinGuardar(dialogos, ventana);
}

// Another workstation prints the same form right after this print's commit: the preview still
// shows this print's rows, read inside its transaction.
void TestVentanaImpreso::imprimir_otraEstacionNoAlcanzaLaVista()
{
    const qint32 clave = m_entorno->guardado(u"Propia"_s);
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = m_entorno->abrir(ModoVentana::Modificar, clave);
    ventana->antesDeMostrar = [this] {
        m_entorno->ejecutar(u"DELETE FROM A2; INSERT INTO A2 (PRYNOM) VALUES ('Ajena');"_s);
    };
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->notas(u"A2"_s), u"Ajena"_s);
    QVERIFY(frmVisorCrystal::abierto());
    const Rows& filas = modInformes::informeActual()->dataSource();
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas.first().text(u"PRYNOM"_s), u"Propia"_s);
}

void TestVentanaImpreso::leerImpreso_subinformes()
{
    m_entorno->ejecutar(u"INSERT INTO B1B3B4 (Id_Factura) VALUES (7);"
                        "INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto) VALUES (7, 'Proyecto'), (8, "
                        "'Ajena'), (7, 'Obra');"
                        "INSERT INTO DirectoresObra_Tmp (DIROBRANOM) VALUES ('Ana'), ('Luis');"
                        "INSERT INTO CoordinadoresSS_Tmp (COORSSNOM) VALUES ('Eva');"_s);
    Connection conexion;
    conexion.open(platform::db::connectionStringFor(m_entorno->baseDatos.file()));
    platform::db::Transaction transaccion(conexion);
    const modInformes::DatosImpreso factura = modInformes::leerImpreso(conexion, u"B1"_s);
    QCOMPARE(factura.filas.size(), 1);
    QCOMPARE(factura.subinformes.size(), 1);
    QCOMPARE(factura.subinformes.first().first, u"Subreport1"_s);
    QStringList conceptos;
    for (const platform::db::Row& linea : factura.subinformes.first().second)
        conceptos.append(linea.text(u"Concepto"_s));
    QCOMPARE(conceptos, (QStringList {u"Proyecto"_s, u"Obra"_s}));

    const modInformes::DatosImpreso comunicado = modInformes::leerImpreso(conexion, u"CDC"_s);
    QCOMPARE(comunicado.subinformes.size(), 3);
    QCOMPARE(comunicado.subinformes.at(0).second.size(), 2);
    QCOMPARE(comunicado.subinformes.at(1).second.size(), 0);
    QCOMPARE(comunicado.subinformes.at(2).first, u"Subreport3"_s);
    QCOMPARE(comunicado.subinformes.at(2).second.size(), 1);
    QVERIFY_THROWS_EXCEPTION(platform::Error, modInformes::leerImpreso(conexion, u"a2"_s));
    transaccion.rollback();
    conexion.close();
}

void TestVentanaImpreso::mensajes_sinBloqueoDeEscritura_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QStringList>("mensajes");
    QTest::newRow("print of a row deleted meanwhile") << u"imprimirBorrado"_s << QStringList {NoHallado};
    QTest::newRow("print that fails") << u"imprimirFallo"_s
                                      << QStringList {u"Procedimiento: guardarDatosTemporal"_s, MensajeFallo};
    QTest::newRow("Sí on a row deleted meanwhile") << u"siBorrado"_s << QStringList {Pregunta, NoHallado};
    QTest::newRow("Sí that fails") << u"siFallo"_s
                                   << QStringList {Pregunta, u"Procedimiento: guardarDatosHistorico"_s, MensajeFallo};
    QTest::newRow("print over another workstation's change") << u"imprimirAjeno"_s << QStringList {CambiosAjenos};
    QTest::newRow("Sí over another workstation's change") << u"siAjeno"_s << QStringList {Pregunta, CambiosAjenos};
}

// Every box of a print or a save comes after its transaction: another workstation can write
// while the user reads it.
void TestVentanaImpreso::mensajes_sinBloqueoDeEscritura()
{
    QFETCH(QString, caso);
    QFETCH(QStringList, mensajes);
    const qint32 clave = m_entorno->guardado(u"Antes"_s);
    ScopedDialogs dialogos;
    std::optional<testsupport::WriteDuringMessages::Installation> escritura(
        std::in_place, dialogos.service(), m_entorno->baseDatos.file(), u"UPDATE Config SET Municipio = Municipio"_s);

    QPointer<VentanaPrueba> ventana = m_entorno->abrir(ModoVentana::Modificar, clave);
    ventana->txt_Nota->setText(u"Después"_s);
    if (caso.endsWith(u"Borrado"_s))
        m_entorno->ejecutar(u"DELETE FROM datosA2"_s);
    else if (caso.endsWith(u"Ajeno"_s))
        m_entorno->ejecutar(u"UPDATE datosA2 SET FECHA = 'Otra fecha'"_s);
    else
        m_entorno->ejecutar(
            u"CREATE TRIGGER rechazo BEFORE UPDATE ON Proyectos_A BEGIN SELECT RAISE(ABORT, 'no'); END;"_s);
    ventana->trasHistorico = [](Connection& conexion) {
        conexion.execute(u"UPDATE Proyectos_A SET EXPFV = '2025-05-01'"_s);
    };
    if (caso == u"imprimirFallo"_s) {
        ventana->trasHistorico = {};
        m_entorno->ejecutar(u"CREATE TRIGGER rechazoA2 BEFORE INSERT ON A2 BEGIN SELECT RAISE(ABORT, 'no'); END;"_s);
    }
    // The other workstation's change is kept: the window stays open.
    for (const QString& mensaje : mensajes)
        dialogos->expectMessage(mensaje == Pregunta            ? Button::Yes
                                    : mensaje == CambiosAjenos ? Button::No
                                                               : Button::Ok,
                                mensaje);
    if (caso.startsWith(u"imprimir"_s))
        ventana->tlb_BotoneraImprimir_ButtonClick();
    else
        QVERIFY(!procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE((*escritura)->blocked(), QStringList());

    escritura.reset();
    if (ventana) {
        ventana->txt_Nota->setText(u"Otra"_s);
        cerrarSinGuardar(dialogos, ventana);
    }
}

QTEST_MAIN(TestVentanaImpreso)
#include "tst_ventanaImpreso.moc"
