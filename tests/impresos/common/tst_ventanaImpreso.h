/*
 * Supplies a small but real impreso window and the fixture that runs it. VentanaPrueba fills in
 * the steps of VentanaImpreso with plain reads and writes on datosA2 and A2, and its public hooks
 * let a test refuse a load, change the note late or run code inside a step. The fixture builds a
 * new program environment before each test and drops it afterwards, so no rows or windows pass
 * from one test to the next. A test usually stores a row with guardarNota, opens it by its key
 * with abrir, then prints or closes the window and reads the tables back with notas.
 */
#pragma once

#include "base/gestorVentanas.h"
#include "base/vinculos.h"
#include "impresos/a2/integracion.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/descripcion.h"
#include "impresos/common/impresosEnBlanco.h"
#include "impresos/common/utilidadesImpreso.h"
#include "impresos/common/ventanaImpreso.h"
#include "informes/modInformes.h"
#include "informes/registroImpresos.h"
#include "lists/aperturaVentanas.h"
#include "lists/integracion.h"
#include "platform/ui/dialogservice.h"
#include "tests/support/pruebasImpreso.h"
#include "tests/support/writeduringmessages.h"

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QSignalSpy>

#include <functional>

using platform::db::Connection;

namespace pruebasVentanaImpreso {

const QString NombreVentana = u"frmDatosImpreso_Prueba"_s;
// Expected when the stored row was changed after the window loaded it. Answering No keeps the
// other user's row.
const QString CambiosAjenos = u"Otro usuario ha modificado este registro desde que usted lo abrió.\n\n"
                              "¿Desea guardar los datos de esta ventana en su lugar? Los cambios del otro usuario se "
                              "perderán."_s;

// The least an impreso window is: a note stored in the A2 tables (PRYNOM of the history and print
// rows), the project band, the footer and the print button. Each step can be given extra work.
struct OpcionesPrueba
{
    Descripcion descripcion = Descripcion::de(u"A2"_s);
    // False builds a footer with the date alone, for windows without a place box.
    bool conLugar = true;
};

// The base class calls the overrides; their bool results tell it whether the step succeeded. Box
// texts reach the saves through m_registro, not straight from the widgets.
class VentanaPrueba : public VentanaImpreso
{
public:
    using Opciones = OpcionesPrueba;

    // The description is moved out while the base is being built, so the body may read only
    // conLugar from opciones.
    explicit VentanaPrueba(const RegistroImpresos& informes, Opciones opciones = {})
        : VentanaImpreso(conNombre(std::move(opciones.descripcion)), informes, nullptr)
    {
        crearBandaProyecto(this, OrigenSeleccion::ImpresoA2Proyecto);
        txt_Nota = procedimiento::nuevo<QLineEdit>(this, u"txt_Nota"_s);
        if (opciones.conLugar)
            pieImpreso()->crear(this, 50, 30);
        else
            pieImpreso()->crearFecha(this, 30);
        pieImpreso()->crearBotonera(this);
        vinculos().texto(txt_Nota, m_registro.nota);
        // Without a place box there is nothing to bind, but lugar is still loaded from the row and
        // written back unchanged by a save.
        if (pieImpreso()->txt_Lugar)
            vinculos().texto(pieImpreso()->txt_Lugar, m_registro.lugar);
        vinculos().texto(pieImpreso()->txt_Fecha, m_registro.fecha);
        terminarConstruccion();
        resize(400, 200);
    }

    QLineEdit* txt_Nota = nullptr;
    using VentanaImpreso::formatoFecha;

    // What the window's own steps do besides their usual work.
    bool cargaPermitida = true;
    // Text that terminarEdicion puts in the note box, as an edit still unfinished when the user
    // acts. It is used once.
    QString edicionPendiente;
    // Runs on the connection that has just saved the history row, so a statement that fails here
    // makes the whole save fail.
    std::function<void(Connection&)> trasHistorico;
    // Runs after datosMostrados is filled and before the preview opens, the moment to change A2
    // behind the print's back.
    std::function<void()> antesDeMostrar;
    // Empty until a print gets as far as mostrarInforme.
    std::optional<modInformes::DatosImpreso> datosMostrados;

protected:
    bool prepararCarga(Connection&) override
    {
        if (!cargaPermitida)
            procedimiento::aviso(u"No se han podido cargar los valores"_s, this);
        return cargaPermitida;
    }

    // A missing row returns false and leaves m_registro and the boxes as they were. Otherwise the
    // record is filled first, because mostrar displays what it holds.
    bool cargarRegistro(Connection& conexion) override
    {
        const std::optional<platform::db::Row> fila = datosImpreso::leerHistorico(conexion, u"datosA2"_s, Clave);
        if (!fila)
            return false;
        m_registro = {fila->text(u"PRYNOM"_s), fila->text(u"LUGAR"_s), fila->text(u"FECHA"_s)};
        vinculos().mostrar();
        return true;
    }

    void terminarEdicion() override
    {
        // The exchange empties edicionPendiente before the text is set, so a second call does not
        // overwrite later typing.
        if (!edicionPendiente.isEmpty())
            txt_Nota->setText(std::exchange(edicionPendiente, {}));
    }

    // Checks the record, not the box, so the bindings must have passed the text on by now. A note
    // of blanks alone is trimmed to nothing and refused, with the focus sent to txt_Nota.
    bool comprobarDatos() override
    {
        if (datosImpreso::recortar(m_registro.nota).isEmpty())
            return rechazar(u"Escriba la nota"_s, txt_Nota);
        return true;
    }

    bool guardarDatosHistorico(Connection& conexion) override
    {
        const datosImpreso::Columnas columnas {
            {u"PRYNOM"_s, m_registro.nota}, {u"LUGAR"_s, m_registro.lugar}, {u"FECHA"_s, m_registro.fecha}};
        // Stays true for an insert; only an update that finds no row with Clave turns it false. In
        // that case trasHistorico is skipped too, so nothing is written alongside a row that no
        // longer exists.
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
        // Only the note goes to the print table; place and date are kept in the history row alone.
        datosImpreso::insertar(conexion, u"A2"_s, {{u"PRYNOM"_s, m_registro.nota}});
    }

    void mostrarInforme(const declaracionImpresos::Impresion& impresion, const modInformes::DatosImpreso& datos,
                        const informeImpreso::Identidad& identidad) override
    {
        datosMostrados = datos;
        if (antesDeMostrar)
            antesDeMostrar();
        VentanaImpreso::mostrarInforme(impresion, datos, identidad);
    }

private:
    // cargarRegistro fills this by position, so the order of the fields must match the order of
    // its values.
    struct Registro
    {
        QString nota;
        QString lugar;
        QString fecha;
    };
    Registro m_registro;

    // Static because the constructor calls it for the base class's argument, before this object's
    // own members exist.
    static Descripcion conNombre(Descripcion descripcion)
    {
        descripcion.formulario = NombreVentana;
        return descripcion;
    }
};

} // namespace pruebasVentanaImpreso

// TestVentanaImpreso's slots are defined by theme in tst_ventanaImpreso.cpp and tst_ventanaImpreso_cierre.cpp.
class TestVentanaImpreso : public QObject
{
    Q_OBJECT

private slots:
    // The impreso program with form A2 (its tables and layout) wired in and the list requests
    // recorded; the test window stores its note in the A2 tables.
    void init()
    {
        testsupport::OpcionesEntorno opciones
            = testsupport::opcionesFormularios({u"municipio.sql"_s, u"ventanaImpreso.sql"_s}, integrarImpresoA2);
        // Lets a test check through m_entorno->listas that no list was asked for.
        opciones.registrarPeticionesLista = true;
        m_entorno = std::make_unique<testsupport::EntornoPrograma>(std::move(opciones));
    }
    // Qt Test runs this after a failed test as well, so a window left open does not reach the next
    // one.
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

    void vinculos_cambios_data();
    void vinculos_cambios();
    void vinculosDescartados_noEscribenElRegistro();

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
    // The notes of a table as one sorted text: rows "B" and "A" give "A|B". An empty table gives
    // an empty string, which tests compare with QString().
    QString notas(const QString& tabla) const
    {
        QStringList textos;
        for (const platform::db::Row& fila : m_entorno->consultar(u"SELECT PRYNOM FROM %1 ORDER BY 1"_s.arg(tabla)))
            textos.append(fila.text(u"PRYNOM"_s));
        return textos.join(u'|');
    }

    // Opens the test window the way the maintenance list does: contract, then TipoImpreso, then shown.
    pruebasVentanaImpreso::VentanaPrueba* abrir(ModoVentana modo, qint32 clave = 0,
                                                pruebasVentanaImpreso::VentanaPrueba::Opciones opciones = {},
                                                TipoImpreso tipoImpreso = TipoImpreso::Ninguno)
    {
        // The environment takes over the window, so callers keep a QPointer or a plain pointer
        // without deleting it. The cast relies on mostrar returning the window it was given.
        return static_cast<pruebasVentanaImpreso::VentanaPrueba*>(
            m_entorno->mostrar(std::make_unique<pruebasVentanaImpreso::VentanaPrueba>(informes(), std::move(opciones)),
                               modo, clave, tipoImpreso));
    }

    // What the session's report of each impreso code reads, as the impresos' wiring provided it.
    const RegistroImpresos& informes() const { return *RegistroImpresos::requerido(m_entorno->sesion.partes()); }

    // A stored impreso of the test window with that note; returns its key.
    qint32 guardarNota(const QString& nota)
    {
        m_entorno->ejecutar(
            u"INSERT INTO datosA2 (PRYNOM, LUGAR, FECHA) VALUES ('%1', 'Toledo', '1 de mayo de 2025')"_s.arg(nota));
        // Read straight after the insert, when the highest key is that of the new row.
        return m_entorno->consultar(u"SELECT MAX(Clave) AS Clave FROM datosA2"_s).first().value(u"Clave"_s).toInt();
    }

    // Closes a window with unsaved changes, answering No to its question.
    static void cerrarSinGuardar(ScopedDialogs& dialogos, QWidget* ventana)
    {
        // The answer is queued before closing, because the question appears during cerrarVentana.
        // The window must have unsaved changes, or the queued answer stays unused and the last
        // check fails.
        dialogos->expectMessage(Button::No, Pregunta);
        QVERIFY(procedimiento::cerrarVentana(ventana));
        QVERIFY(dialogos->verifyAllConsumed());
    }

    std::unique_ptr<testsupport::EntornoPrograma> m_entorno;
};
